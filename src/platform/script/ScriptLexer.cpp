/*
 * Cuts a text into tokens on demand, moving one position forward through it. Both next and peek
 * rely on scan, which skips blanks and comments and then picks the token's kind from its first
 * character; peek keeps the result until next hands it out. Errors are thrown as SyntaxError with
 * a byte offset from 0. The text is only viewed, so it must outlive the lexer and the argument
 * texts it returns.
 */
#include "platform/script/ScriptLexer.h"

#include <cstdint>

#include "platform/CodePage.h"

namespace fr {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isIdentifierStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
           static_cast<std::uint8_t>(c) >= 0x80;
}

// With "." allowed inside, a dotted path such as Memo1.Text arrives as one identifier.
bool isIdentifierPart(char c) {
    return isIdentifierStart(c) || isDigit(c) || c == '.' || c == '#';
}

char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

bool Token::isWord(std::string_view word) const {
    // The equal lengths let one index serve both texts. Bytes above 127 must match exactly.
    if (kind != Kind::Identifier || text.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (asciiUpper(text[i]) != asciiUpper(word[i])) return false;
    return true;
}

ScriptLexer::ScriptLexer(std::string_view text, Dialect dialect)
    : text_(text), dialect_(dialect), codePage_(CodePage::ansi()) {}

// Expects start to be at a "[", which brings depth to 1. In "[a[1]]" the bracket at 4 lowers depth
// from 2 to 1 and the one at 5 closes the first.
std::size_t ScriptLexer::closingBracket(std::string_view text, std::size_t start,
                                        const CodePage& codePage) {
    int depth = 0;
    char quote = 0;
    for (std::size_t i = start; i < text.size(); i += codePage.charLength(text, i)) {
        // The trail byte of a double-byte character may equal a bracket, so such characters are
        // stepped over whole.
        if (codePage.charLength(text, i) == 2) continue;
        char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '[') {
            ++depth;
        } else if (c == ']' && --depth == 0) {
            return i;
        }
    }
    return std::string_view::npos;
}

// For 'it''s' at 0 the pair at 3 and 4 is skipped and the quote at 6 ends the string, giving 7.
std::size_t ScriptLexer::stringEnd(std::string_view text, std::size_t start) {
    for (std::size_t i = start + 1; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') break;
        if (text[i] != '\'') continue;
        if (i + 1 < text.size() && text[i + 1] == '\'') {
            ++i;  // '' stands for a quote
            continue;
        }
        return i + 1;
    }
    return std::string_view::npos;
}

void ScriptLexer::skipBlanksAndComments() {
    while (position_ < text_.size()) {
        char c = text_[position_];
        if (static_cast<std::uint8_t>(c) <= ' ') {
            ++position_;
        } else if (dialect_ == Dialect::Script && c == '/' && position_ + 1 < text_.size() &&
                   text_[position_ + 1] == '/') {
            std::size_t end = text_.find('\n', position_);
            // The line break itself is left for the blank branch of the next round.
            position_ = end == std::string_view::npos ? text_.size() : end;
        } else if (dialect_ == Dialect::Script && c == '{') {
            // These comments do not nest: the first closing brace ends the comment.
            std::size_t end = text_.find('}', position_);
            if (end == std::string_view::npos) throw SyntaxError{position_, "'}' expected"};
            position_ = end + 1;
        } else {
            return;
        }
    }
}

// The reference is good only until the token is taken, since next moves its text out.
const Token& ScriptLexer::peek() {
    if (!hasPeeked_) {
        peeked_ = scan();
        hasPeeked_ = true;
    }
    return peeked_;
}

Token ScriptLexer::next() {
    if (hasPeeked_) {
        hasPeeked_ = false;
        return std::move(peeked_);
    }
    return scan();
}

// Must follow directly on taking open, and close must be another object, as open is still read for
// the error. Commas in strings and bracketed names do not split, being inside single tokens. After
// the "(" of "f(a, g(b,c))" the texts are "a" and " g(b,c)"; "()" gives one empty text, not none.
std::vector<std::string_view> ScriptLexer::argumentTexts(const Token& open, Token& close) {
    std::vector<std::string_view> texts;
    std::size_t argumentStart = open.end;
    int depth = 0;
    for (;;) {
        close = next();
        if (close.kind == Token::Kind::End) throw SyntaxError{open.start, "')' expected"};
        if (close.is("(")) {
            ++depth;
        } else if (close.is(")") && depth > 0) {
            --depth;
        } else if (depth == 0 && (close.is(",") || close.is(")"))) {
            texts.push_back(text_.substr(argumentStart, close.start - argumentStart));
            argumentStart = close.end;
            if (close.is(")")) return texts;
        }
    }
}

// The position moves past the token only at the end, so a failed scan leaves it at the offending
// token. At the end of the text each call gives an End token again.
Token ScriptLexer::scan() {
    skipBlanksAndComments();
    Token token;
    token.start = position_;
    if (position_ >= text_.size()) {
        token.end = position_;
        return token;
    }
    const std::size_t start = position_;
    const char c = text_[start];
    std::size_t end = start;
    if (isDigit(c)) {
        token.kind = Token::Kind::Number;
        while (end < text_.size() && isDigit(text_[end]))
            ++end;
        // The point belongs to the number only when a digit follows: "1." is the number 1 and the
        // symbol ".".
        if (end + 1 < text_.size() && text_[end] == '.' && isDigit(text_[end + 1])) {
            end += 2;
            while (end < text_.size() && isDigit(text_[end]))
                ++end;
        }
        if (end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
            // Looks ahead without moving end, so that an "e" without digits is not taken: "2e+"
            // yields 2, then the identifier e, then "+".
            std::size_t digits = end + 1;
            if (digits < text_.size() && (text_[digits] == '+' || text_[digits] == '-')) ++digits;
            if (digits < text_.size() && isDigit(text_[digits])) {
                end = digits;
                while (end < text_.size() && isDigit(text_[end]))
                    ++end;
            }
        }
        token.text = text_.substr(start, end - start);
    } else if (isIdentifierStart(c)) {
        token.kind = Token::Kind::Identifier;
        while (end < text_.size() && isIdentifierPart(text_[end]))
            end += codePage_.charLength(text_, end);
        // Stops at the first character at the latest, since an identifier cannot start with a
        // point.
        while (text_[end - 1] == '.')
            --end;  // "end." ends a program; "Memo1." is no name
        token.text = text_.substr(start, end - start);
    } else if (c == '\'') {
        token.kind = Token::Kind::String;
        end = stringEnd(text_, start);
        if (end == std::string_view::npos) throw SyntaxError{start, "unterminated string"};
        // Runs between the outer quotes; of each doubled quote one is kept and its twin skipped.
        for (std::size_t i = start + 1; i + 1 < end; ++i) {
            token.text += text_[i];
            if (text_[i] == '\'') ++i;
        }
    } else if (c == '[') {
        token.kind = Token::Kind::Bracketed;
        std::size_t close = closingBracket(text_, start, codePage_);
        if (close == std::string_view::npos) throw SyntaxError{start, "']' expected"};
        token.text = text_.substr(start + 1, close - start - 1);
        end = close + 1;
    } else {
        token.kind = Token::Kind::Symbol;
        // Pairs are tried first, or "<=" would be read as "<" and "=". A ":" alone is no symbol
        // unless the dialect is lenient.
        std::string_view two = text_.substr(start, 2);
        if (two == "<>" || two == "<=" || two == ">=" || two == ":=") {
            end = start + 2;
        } else if (std::string_view("+-*/=<>(),;.").find(c) != std::string_view::npos) {
            end = start + 1;
        } else if (dialect_ == Dialect::Lenient) {
            end = start + 1;
        } else {
            throw SyntaxError{start, std::string("unexpected character '") + c + "'"};
        }
        token.text = text_.substr(start, end - start);
    }
    position_ = end;
    token.end = end;
    return token;
}

}  // namespace fr
