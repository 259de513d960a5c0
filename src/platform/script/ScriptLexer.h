#pragma once
// The words of expressions and scripts, shared by the parser, the function splitter and the
// interpreter. Text is bytes of the ANSI code page: a double-byte character is one letter,
// whatever its trail byte looks like, so it never opens a bracket or a string.
//
// Identifiers: a letter, "_" or a character above 127, then those, digits, "." and "#"
// (a final "." is not part of one). Numbers: digits with an optional fraction and exponent.
// Strings: single quotes, '' standing for a quote. Bracketed names: "[" to the bracket that
// closes it, brackets nesting and brackets inside quotes not counting. Symbols: + - * / = <>
// < > <= >= ( ) , ; := and ".". Scripts also have // and { } comments, which the lexer skips.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fr {

class CodePage;

// A lexical or syntax error at a byte offset of the text being read.
struct SyntaxError {
    std::size_t offset;
    std::string detail;
};

struct Token {
    enum class Kind { End, Number, String, Identifier, Bracketed, Symbol };
    Kind kind = Kind::End;
    std::size_t start = 0;  // byte offsets of the token in the text
    std::size_t end = 0;
    // Number: as written; String: the value; Bracketed: the inside as written; Identifier and
    // Symbol: as written.
    std::string text;

    bool is(std::string_view symbol) const { return kind == Kind::Symbol && text == symbol; }
    // An identifier equal to word without regard to (ASCII) case.
    bool isWord(std::string_view word) const;
};

class ScriptLexer {
public:
    enum class Dialect {
        Expression,
        Script,  // with comments
        // An expression that may carry what is no expression (a display format after " #"):
        // a character that begins no token is a symbol of its own.
        Lenient,
    };
    ScriptLexer(std::string_view text, Dialect dialect);

    // The next token; raises SyntaxError on an unterminated string, bracket or comment and,
    // unless lenient, on a character that begins no token.
    Token next();
    // The next token, without taking it.
    const Token& peek();
    // After the opening parenthesis open: reads to the parenthesis that closes it, which close
    // receives, and returns the texts between the parentheses and the commas outside nested
    // ones, as written, blanks included. Raises SyntaxError at open when none closes it.
    std::vector<std::string_view> argumentTexts(const Token& open, Token& close);
    std::string_view text() const { return text_; }

    // Index of the "]" closing the bracket at start; npos when none closes it.
    static std::size_t closingBracket(std::string_view text, std::size_t start,
                                      const CodePage& codePage);
    // Index just after the quote that closes the string whose quote is at start; npos when none
    // does before the end of the line.
    static std::size_t stringEnd(std::string_view text, std::size_t start);

private:
    Token scan();
    void skipBlanksAndComments();

    std::string_view text_;
    Dialect dialect_;
    const CodePage& codePage_;
    std::size_t position_ = 0;
    Token peeked_;
    bool hasPeeked_ = false;
};

}  // namespace fr
