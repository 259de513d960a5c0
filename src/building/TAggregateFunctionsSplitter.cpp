/*
 * Collects aggregate calls by feeding expressions to the inherited function splitter. Memo lines
 * are cut into their outermost bracket groups and passed on one at a time, while scripts go
 * through an interpreter that extracts the expressions itself. Both routes add to the same
 * caller-owned list and use the same names and variables.
 */
#include "building/TAggregateFunctionsSplitter.h"

#include <string>

#include "building/TfrDataDictionary.h"
#include "document/CurrentState.h"
#include "document/TfrReport.h"
#include "platform/StringList.h"
#include "platform/script/TfrInterpretator.h"
#include "platform/script/TfrParser.h"

namespace fr {
namespace {

const StringList& aggregateNames() {
    static const StringList names{"AVG", "COUNT", "MAX", "MIN", "SUM"};
    return names;
}

const TfrVariables* dictionaryVariables() {
    if (!CurrentReport || !CurrentReport->Dictionary) return nullptr;
    return &CurrentReport->Dictionary->VariableList;
}

}  // namespace

// The dictionary is picked once, here: a later change of CurrentReport is not noticed, and the
// dictionary must outlive the splitter.
TAggregateFunctionsSplitter::TAggregateFunctionsSplitter(StringList& splitTo)
    : TAggregateFunctionsSplitter(splitTo, dictionaryVariables()) {}

TAggregateFunctionsSplitter::TAggregateFunctionsSplitter(StringList& splitTo,
                                                         const TfrVariables* variables)
    : TfrFunctionSplitter(aggregateNames(), splitTo, variables),
      splitTo_(splitTo),
      variables_(variables) {}

void TAggregateFunctionsSplitter::SplitMemo(const StringList& lines) {
    for (const std::string& line : lines.lines())
        SplitBrackets(line);
}

void TAggregateFunctionsSplitter::SplitBrackets(std::string_view line) {
    std::size_t position = 0;
    for (;;) {
        // Stops on the last character at the latest, so the index stays in range; writing the test
        // as position + 1 also keeps an empty line from underflowing.
        while (position + 1 < line.size() && line[position] != '[')
            ++position;
        const TfrParser::BracketGroup group = TfrParser::ScanBrackets(line, position);
        // Also where the line ends in "[": nothing follows it, so nothing is left to search.
        if (!group.found()) return;
        // For "a [SUM(x)] b" the scan starts at 2 and passes on "[SUM(x)]".
        Split("[" + std::string(group.inside) + "]");
        position = group.end + 1;
    }
}

void TAggregateFunctionsSplitter::SplitScript(const StringList& script) {
    if (script.empty()) return;
    // A plain interpreter: the search needs the script's expressions, not its names.
    TfrInterpretator interpreter;
    interpreter.SplitExpressions(script, aggregateNames(), splitTo_, variables_);
}

}  // namespace fr
