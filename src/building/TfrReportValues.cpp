// The report's answers to the expression parser while it is built: the values of names, the
// calls of functions, and bracketed expressions as text.
#include <string>

#include "building/DisplayFormat.h"
#include "building/TfrDataDictionary.h"
#include "building/TfrFunctionLibrary.h"
#include "document/CurrentState.h"
#include "document/TfrGlobals.h"
#include "document/TfrReport.h"
#include "document/TfrView.h"
#include "platform/script/EParserError.h"
#include "platform/script/TfrParser.h"

namespace fr {

void TfrReport::GetVariableValue(const std::string& name, Variant& value) {
    value = Variant();
    if (OnGetValue) {
        OnGetValue(name, value);
        if (!value.isUnassigned()) return;
    }
    if (Dictionary && Dictionary->IsDictionaryName(name, nullptr)) {
        value = Dictionary->GetDictionaryValue(name);
        return;
    }
    if (ReportVariables && ReportVariables->indexOf(name) >= 0) {
        value = ReportVariables->value(name);
        return;
    }
    if (!ExpressionParser) return;
    // A name that is no known name is taken as an expression once; the same name asked for
    // again inside it means nothing.
    if (SymbolInEvaluation == name) throw EParserError::undefinedSymbol(name);
    const std::string outer = SymbolInEvaluation;
    SymbolInEvaluation = name;
    value = ExpressionParser->Evaluate(name);
    SymbolInEvaluation = outer;
}

void TfrReport::CallFunction(const std::string& name, const Variant& p1, const Variant& p2,
                             const Variant& p3, Variant& value) {
    value = std::string("0");
    for (const auto& library : FunctionLibraries)
        if (library->CallByName(name, p1, p2, p3, value)) return;
    if (OnUserFunction) OnUserFunction(name, p1, p2, p3, value);
}

std::string TfrReport::FormatExpression(const std::string& expression) {
    SymbolInEvaluation.clear();
    std::int32_t code = CurrentObject ? CurrentObject->FormatCode : 0;
    std::string pattern = CurrentObject ? CurrentObject->FormatText : std::string();
    std::string text = expression;
    SplitFormatSuffix(text, code, pattern);
    LastExpression = text;
    GetVariableValue(text, LastExpressionValue);
    if (CurrentObject) ApplyHideZeros(CurrentObject->Flags, LastExpressionValue);
    if (AggregatePrepass) return std::string();
    return FormatValue(LastExpressionValue, code, pattern);
}

void TfrReport::NotifyBeforePrint(StringList& lines, TfrView& view) {
    if (OnBeforePrint) OnBeforePrint(&lines, &view);
}

}  // namespace fr
