#pragma once
// The expression parser: evaluates a text to a Variant.
//
// Operators, loosest first: or; and; not; = <> < > <= >=; + -; * / div mod; unary - and +.
// Literals: whole numbers, decimals (always with "."), 'strings' with '' for a quote.
// Its own functions: IF(c, a, b) (only the branch taken is evaluated), COPY(s, index, count),
// MOD(a, b), STR(x), NOT(x), AND(a, b), OR(a, b), ROUND(x), FRAC(x), INT(x), TRUE, FALSE.
// Every other name goes to the value callback: an identifier upper-cased (code page rules),
// a [bracketed] name as written between its brackets. Every other call goes to the function
// callback with its name upper-cased and up to three argument texts as written, unevaluated.
// A callback is used only when set; a name or call that no callback is set for raises
// EParserError "Undefined symbol".
//
// Evaluation is re-entrant: callbacks may evaluate again, on this parser or another; all of
// it together nests at most NestingGuard::kLimit deep. Compiled expressions are kept by text,
// so evaluating the same text again costs no parsing.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Variant.h"

namespace fr {

class TfrParser {
public:
    using ValueCallback = std::function<void(const std::string& name, Variant& value)>;
    // p1, p2 and p3 are strings: the argument texts, empty for an absent argument.
    using FunctionCallback =
        std::function<void(const std::string& name, const Variant& p1, const Variant& p2,
                           const Variant& p3, Variant& value)>;

    TfrParser();
    ~TfrParser();
    TfrParser(const TfrParser&) = delete;
    TfrParser& operator=(const TfrParser&) = delete;

    // The value of a name; value comes in Unassigned. Neither callback may be replaced while
    // it runs.
    ValueCallback OnGetValue;
    // The value of a call the parser does not know; value comes in Unassigned.
    FunctionCallback OnFunction;

    // The value of expression; a blank text is Unassigned. Raises EParserError on a syntax
    // error (naming the byte position, from 1), an undefined symbol or too deep nesting, and
    // passes on what the callbacks and the operators raise.
    Variant Evaluate(std::string_view expression);

    // The prepared form of expression: text that Evaluate takes again and that may be stored
    // in a template. Preparing compiles the expression ahead; it never raises: a text with a
    // syntax error stays as it is and raises when it is evaluated.
    std::string Prepare(std::string_view expression);
    // Compiles expression ahead, as Prepare does, but raises EParserError on a syntax error.
    void Compile(std::string_view expression);

    // The bracket group whose "[" is at start (0-based): brackets nest, brackets inside single
    // or double quotes do not count, and a double-byte character is never taken for one.
    struct BracketGroup {
        std::size_t start;
        std::size_t end;          // index of the closing bracket; start when there is no group
        std::string_view inside;  // the text between the brackets
        bool found() const { return end > start; }
    };
    // When no bracket closes the group, it ends at the last character, which counts as the
    // closing one.
    static BracketGroup ScanBrackets(std::string_view text, std::size_t start);

    struct Node;

private:
    struct Compiled;
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept {
            return std::hash<std::string_view>{}(text);
        }
    };
    const Compiled& compiled(std::string_view expression);
    Variant evaluate(const Node& node);
    Variant callBuiltIn(const Node& node);

    std::unordered_map<std::string, std::unique_ptr<Compiled>, TextHash, std::equal_to<>> cache_;
    // Evaluations running on this parser; the cache is trimmed only when none is.
    int running_ = 0;
};

}  // namespace fr
