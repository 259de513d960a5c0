// The report's answers to the expression parser while it is built: the values of names, the
// calls of functions and script procedures, bracketed expressions as text, and the events
// the band engine raises through the report.
#include <string>

#include "building/DataAccess.h"
#include "building/DisplayFormat.h"
#include "building/ScriptProperties.h"
#include "building/SpecialVariableNames.h"
#include "building/TfrBand.h"
#include "building/TfrDataDictionary.h"
#include "building/TfrFunctionLibrary.h"
#include "document/CurrentState.h"
#include "document/TfrGlobals.h"
#include "document/TfrLocale.h"
#include "document/TfrMemoView.h"
#include "document/TfrPage.h"
#include "document/TfrReport.h"
#include "document/TfrView.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/rtl/VariantArithmetic.h"
#include "platform/script/EParserError.h"
#include "platform/script/NestingGuard.h"
#include "platform/script/TfrInterpretator.h"
#include "platform/script/TfrParser.h"

namespace fr {
namespace {

constexpr std::int32_t kUndefinedSymbolId = 55439;

enum SpecialVariable {
    kPageNumber = 0,
    kDate = 2,
    kTime = 3,
    kLineNumber = 4,
    kLineThroughNumber = 5,
    kColumnNumber = 6,
    kRecordNumber = 7,
    kTotalPages = 8,
};

bool isSpecial(const std::string& name, SpecialVariable index) {
    return name == SpecialVariableNames[index];
}

// The value of an argument: its text evaluated.
Variant valueOf(const Variant& argument) {
    if (!ExpressionParser) throw Exception("No expression parser");
    return ExpressionParser->Evaluate(VarToStr(argument));
}

std::int32_t calculatedWidth() {
    if (!CurrentObject) return 0;
    auto* memo = dynamic_cast<TfrMemoView*>(CurrentObject);
    if (!memo) return CurrentObject->Width;
    memo->ExpandText();
    return memo->MeasureTextWidth(memo->WorkingText);
}

// The report variable an array element of a script lives in.
std::string arrayElementName(const Variant& arrayName, const Variant& index) {
    const Variant at = valueOf(index);
    const std::string atText = at.isString() ? at.toString() : std::to_string(at.toInt64());
    return "Arr_" + VarToStr(arrayName) + "_" + atText;
}

// SETARRAY and GETARRAY of an object's indexed property (a "." in the array name):
// InvokeMethod on the object; false when the name denotes no object.
bool invokeIndexMethod(const char* method, const Variant& arrayName, const Variant& index,
                       const Variant& element, Variant& value) {
    const ResolvedProperty resolved = ResolveObjectProperty(VarToStr(arrayName));
    if (!resolved.Object) return false;
    value = resolved.Object->InvokeMethod(method, CodePage::ansi().upper(resolved.PropertyName),
                                          valueOf(index), element);
    return true;
}

// INC and DEC: the name's value read as an expression reads it, then written as a script
// writes it.
void stepVariable(const Variant& nameText, std::int32_t step) {
    const std::string name = VarToStr(nameText);
    Variant value;
    if (ExpressionParser && ExpressionParser->OnGetValue) {
        ExpressionParser->OnGetValue(name, value);
    } else {
        throw EParserError::undefinedSymbol(name);
    }
    value = VarAdd(value, step);
    if (ScriptInterpreter) ScriptInterpreter->WriteVariable(name, value);
}

}  // namespace

TfrBand* LineCounterBand() {
    TfrBand* band = CurrentBand;
    if (!band || band->DataSet) return band;
    while (band->PriorBand)
        band = band->PriorBand;
    return band;
}

void TfrReport::GetVariableValue(const std::string& name, Variant& value) {
    // Names that stand for one another (a text object measuring itself through CALCWIDTH)
    // need not pass through the parser; the one nesting limit ends them all the same.
    NestingGuard guard;
    value = Variant();
    if (OnGetValue) {
        OnGetValue(name, value);
        if (!value.isUnassigned()) return;
    }
    if (Dictionary) {
        // Most names are fields resolved already.
        if (Dictionary->CachedFieldValue(name, value)) return;
        if (Dictionary->IsDictionaryName(name, BandDataSet())) {
            value = Dictionary->GetDictionaryValue(name);
            return;
        }
    }
    if (name == "VALUE") {
        value = LastExpressionValue;
        return;
    }
    if (isSpecial(name, kPageNumber)) {
        value = BuildPageIndex + 1;
        return;
    }
    if (isSpecial(name, kDate)) {
        value = Variant::date(BuildDate);
        return;
    }
    if (isSpecial(name, kTime)) {
        value = Variant::date(BuildTime);
        return;
    }
    if (isSpecial(name, kLineNumber) || isSpecial(name, kLineThroughNumber)) {
        const TfrBand* band = LineCounterBand();
        value = !band                          ? 0
                : isSpecial(name, kLineNumber) ? band->LineNumber
                                               : band->LineThroughNumber;
        return;
    }
    if (isSpecial(name, kColumnNumber)) {
        value = CurrentPage ? CurrentPage->ColumnNumber : 0;
        return;
    }
    if (isSpecial(name, kRecordNumber)) {
        value = CurrentPage ? CurrentPage->RecordNumber : 0;
        return;
    }
    if (isSpecial(name, kTotalPages)) {
        value = TotalPageCount;
        return;
    }
    if (name == "CALCWIDTH") {
        value = calculatedWidth();
        return;
    }
    if (ReportVariables) {
        const int variable = ReportVariables->indexOf(name);
        if (variable >= 0) {
            value = ReportVariables->valueAt(variable);
            return;
        }
    }
    GetSystemVariable(name, value);
    if (!value.isUnassigned()) return;
    if (name != SymbolInEvaluation) {
        // A text that is no known name is an expression: this is how every bracketed
        // expression is evaluated.
        SymbolInEvaluation = name;
        value = ExpressionParser ? ExpressionParser->Evaluate(name) : Variant();
        SymbolInEvaluation.clear();
        return;
    }
    // The parser, evaluating this very text, asked for it again: it means nothing.
    if (!AggregatePrepass) {
        throw EParserError(
            CodePage::ansi().toUtf8(ResourceString(kUndefinedSymbolId) + " \"" + name + '"'));
    }
}

void TfrReport::GetSystemVariable(const std::string& name, Variant& value) {
    TfrPage* page = CurrentPage;
    if (name == "CURY") {
        if (page) value = page->PositionY;
    } else if (name == "FREESPACE") {
        if (page) value = page->BottomLimit - page->PositionY;
    } else if (name == "FINALPASS") {
        if (OuterReport) value = OuterReport->FinalPass != 0;
    } else if (name == "PAGEHEIGHT") {
        if (page) value = page->BottomLimit;
    } else if (name == "PAGEWIDTH") {
        if (page) value = page->ContentRight();
    } else if (QueryNamedProperty(name, value)) {
        // An object's or a page's property.
    } else if (ScriptConstants) {
        const int constant = ScriptConstants->indexOf(name);
        if (constant >= 0) value = ScriptConstants->valueAt(constant);
    }
}

void TfrReport::CallFunction(const std::string& name, const Variant& p1, const Variant& p2,
                             const Variant& p3, Variant& value) {
    value = std::string("0");
    for (const auto& library : FunctionLibraries)
        if (library->CallByName(name, p1, p2, p3, value)) return;
    CallScriptProcedure(name, p1, p2, p3, value);
    if (OnUserFunction) OnUserFunction(name, p1, p2, p3, value);
}

void TfrReport::CallScriptProcedure(const std::string& name, const Variant& p1, const Variant& p2,
                                    const Variant& p3, Variant& value) {
    if (name == "STOPREPORT") {
        if (CurrentReport) CurrentReport->Terminated = 1;
    } else if (name == "NEWPAGE") {
        if (CurrentBand) ++CurrentBand->PendingPages;
    } else if (name == "NEWCOLUMN") {
        if (CurrentBand) ++CurrentBand->PendingColumns;
    } else if (name == "SHOWBAND") {
        if (CurrentPage) CurrentPage->ShowBandByName(VarToStr(p1));
    } else if (name == "INC") {
        stepVariable(p1, 1);
    } else if (name == "DEC") {
        stepVariable(p1, -1);
    } else if (name == "SETARRAY") {
        if (VarToStr(p1).find('.') != std::string::npos) {
            Variant ignored;
            invokeIndexMethod("SETINDEXPROPERTY", p1, p2, valueOf(p3), ignored);
        } else if (ReportVariables) {
            const std::string element = arrayElementName(p1, p2);
            ReportVariables->set(element, valueOf(p3));
        }
    } else if (name == "GETARRAY") {
        if (VarToStr(p1).find('.') != std::string::npos) {
            invokeIndexMethod("GETINDEXPROPERTY", p1, p2, Variant::null(), value);
        } else if (ReportVariables) {
            value = ReportVariables->value(arrayElementName(p1, p2));
        }
    } else {
        const ResolvedProperty method = ResolveObjectProperty(name);
        if (method.Object) value = method.Object->InvokeMethod(method.PropertyName, p1, p2, p3);
    }
}

std::string TfrReport::FormatExpression(const std::string& expression) {
    SymbolInEvaluation.clear();
    std::int32_t code = CurrentObject ? CurrentObject->FormatCode : 0;
    std::string pattern = CurrentObject ? CurrentObject->FormatText : std::string();
    std::string text = expression;
    SplitFormatSuffix(text, code, pattern);
    LastExpression = text;
    // Computed first: the expression may read "VALUE", the value of the one before it.
    Variant value;
    GetVariableValue(text, value);
    LastExpressionValue = std::move(value);
    if (CurrentObject) ApplyHideZeros(CurrentObject->Flags, LastExpressionValue);
    if (AggregatePrepass) return std::string();
    return FormatValue(LastExpressionValue, code, pattern);
}

void TfrReport::NotifyBeforePrint(StringList& lines, TfrView& view) {
    if (view.BlobDataSet) {
        const Field* field = view.BlobDataSet->findField(view.BlobFieldName);
        if (field && IsBlobType(field->dataType())) view.LoadFromBlobField(*field);
    }
    if (OnBeforePrint) OnBeforePrint(&lines, &view);
}

void TfrReport::NotifyBeginColumn(TfrBand& band) {
    if (OnBeginColumn) OnBeginColumn(&band);
}

void TfrReport::NotifyPrintColumn(std::int32_t columnNumber, std::int32_t& width) {
    if (OnPrintColumn) OnPrintColumn(columnNumber, width);
}

}  // namespace fr
