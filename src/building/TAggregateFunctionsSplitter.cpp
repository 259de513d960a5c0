#include "building/TAggregateFunctionsSplitter.h"

#include "building/TfrDataDictionary.h"
#include "document/CurrentState.h"
#include "document/TfrReport.h"
#include "platform/script/TfrInterpretator.h"
#include "platform/script/TfrParser.h"

namespace fr {
namespace {

const TfrVariables* DictionaryVariables() {
    return CurrentReport && CurrentReport->Dictionary ? &CurrentReport->Dictionary->VariableList
                                                      : nullptr;
}

}  // namespace

const StringList& TAggregateFunctionsSplitter::AggregateNames() {
    static const StringList names{"AVG", "COUNT", "MAX", "MIN", "SUM"};
    return names;
}

TAggregateFunctionsSplitter::TAggregateFunctionsSplitter(StringList& splitTo)
    : TfrFunctionSplitter(AggregateNames(), splitTo, DictionaryVariables()), splitTo_(splitTo) {}

void TAggregateFunctionsSplitter::SplitMemo(const StringList& lines) {
    for (const std::string& line : lines.lines())
        SplitBrackets(line);
}

void TAggregateFunctionsSplitter::SplitBrackets(const std::string& line) {
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t open = line.find('[', at);
        const TfrParser::BracketGroup group =
            TfrParser::ScanBrackets(line, open == std::string::npos ? line.size() - 1 : open);
        if (!group.found()) return;
        Split("[" + std::string(group.inside) + "]");
        at = group.end + 1;
    }
}

void TAggregateFunctionsSplitter::SplitScript(const StringList& script) {
    if (script.empty()) return;
    TfrInterpretator interpreter;
    interpreter.SplitExpressions(script, AggregateNames(), splitTo_, DictionaryVariables());
}

}  // namespace fr
