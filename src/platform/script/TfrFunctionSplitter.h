#pragma once
// Collects the calls of listed functions in an expression text: every call of a function of
// the match list, as written (name and argument list), also when it stands inside the
// arguments of another call, inside a bracketed name, or inside the value of a variable of the
// variable list that the text names. A variable is never expanded again inside its own
// value, so variables that name one another end. A call found twice is collected twice.

#include <string>
#include <string_view>
#include <vector>

namespace fr {

class StringList;
class TfrVariables;

class TfrFunctionSplitter {
public:
    // Names in matchList compare without regard to case; the calls go to splitTo. Nothing is
    // owned; variables may be none.
    TfrFunctionSplitter(const StringList& matchList, StringList& splitTo,
                        const TfrVariables* variables);
    // The lists are kept by reference: a temporary one would be gone before Split.
    TfrFunctionSplitter(StringList&& matchList, StringList& splitTo,
                        const TfrVariables* variables) = delete;
    virtual ~TfrFunctionSplitter() = default;

    // Adds the calls found in text to the split-to list. Raises EParserError where the text
    // cannot be read: an unterminated string or bracket, an unbalanced parenthesis.
    void Split(std::string_view text);

private:
    void splitText(std::string_view text);
    void expand(const std::string& name);

    const StringList& matchList_;
    StringList& splitTo_;
    const TfrVariables* variables_;
    // Upper-cased names of the variables being expanded.
    std::vector<std::string> expanding_;
};

}  // namespace fr
