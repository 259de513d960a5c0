#pragma once
// Finds the calls of the aggregate functions AVG, COUNT, MAX, MIN and SUM in the texts and
// scripts of a band and its objects, so that their accumulators can be registered before a
// page is built. Texts are searched inside their bracketed expressions only; scripts (in
// prepared form) in every expression they hold. Dictionary variables the texts name are
// searched too.

#include <string>

#include "platform/StringList.h"
#include "platform/script/TfrFunctionSplitter.h"

namespace fr {

class TAggregateFunctionsSplitter : public TfrFunctionSplitter {
public:
    // The calls found go to splitTo, which the caller keeps.
    explicit TAggregateFunctionsSplitter(StringList& splitTo);

    // The bracketed expressions of each line of a text object.
    void SplitMemo(const StringList& lines);
    // Every expression of a prepared script.
    void SplitScript(const StringList& script);
    // Every bracketed expression of one line, nested brackets included.
    void SplitBrackets(const std::string& line);

private:
    static const StringList& AggregateNames();

    StringList& splitTo_;
};

}  // namespace fr
