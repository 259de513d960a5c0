#pragma once
// Finds the calls of the aggregate functions (AVG, COUNT, MAX, MIN, SUM) in the texts and
// scripts of a band's objects, so that their accumulators can be registered before the
// report is built. Each call is collected as written, so that evaluating it hands the
// function callback the same argument texts as the build will. Variables of the current
// report's dictionary that a text names are searched too.

#include <string_view>

#include "platform/script/TfrFunctionSplitter.h"

namespace fr {

class StringList;
class TfrVariables;

class TAggregateFunctionsSplitter : public TfrFunctionSplitter {
public:
    // The calls found go to splitTo, which the caller keeps.
    explicit TAggregateFunctionsSplitter(StringList& splitTo);

    // Every bracketed expression of every line; text outside brackets is no expression.
    void SplitMemo(const StringList& lines);
    // Every expression of a script in the interpreter's prepared form.
    void SplitScript(const StringList& script);
    // Every bracketed expression of line, nested brackets included. A bracket that nothing
    // closes runs to the end of the line.
    void SplitBrackets(std::string_view line);

private:
    TAggregateFunctionsSplitter(StringList& splitTo, const TfrVariables* variables);

    StringList& splitTo_;
    const TfrVariables* variables_;
};

}  // namespace fr
