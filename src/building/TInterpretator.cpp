/*
 * Connects the script interpreter to the report being built. Reads and function calls are
 * forwarded to the expression parser's callbacks, with the base class answering where none is
 * installed. Writes try a fixed series of targets and stop at the first that accepts the name. The
 * report, page, band and variables are globals looked up on every call, so one interpreter follows
 * whichever report is current.
 */
#include "building/TInterpretator.h"

#include <QCoreApplication>
#include <QDialog>
#include <memory>

#include "building/DataAccess.h"
#include "building/ScriptProperties.h"
#include "building/TfrBand.h"
#include "building/TfrDataDictionary.h"
#include "document/CurrentState.h"
#include "document/ReportProgressWindow.h"
#include "document/ScriptInterpreterFactory.h"
#include "document/TfrGlobals.h"
#include "document/TfrPage.h"
#include "document/TfrReport.h"
#include "platform/CodePage.h"
#include "platform/script/TfrParser.h"

namespace fr {
namespace {

constexpr std::uint8_t kDialogPage = 1;

bool isTerminated(const TfrReport* report) {
    return report && report->Terminated;
}

}  // namespace

TInterpretator::TInterpretator() {
    // Reads both globals at each check instead of capturing a report, so stopping the outer report
    // also ends a script running for another one.
    Terminated = [] { return isTerminated(CurrentReport) || isTerminated(OuterReport); };
}

void TInterpretator::ReadVariable(const std::string& name, Variant& value) {
    if (!ExpressionParser || !ExpressionParser->OnGetValue)
        return TfrInterpretator::ReadVariable(name, value);
    ExpressionParser->OnGetValue(name, value);
}

void TInterpretator::CallScriptFunction(const std::string& name, const Variant& p1,
                                        const Variant& p2, const Variant& p3, Variant& value) {
    if (!ExpressionParser || !ExpressionParser->OnFunction)
        return TfrInterpretator::CallScriptFunction(name, p1, p2, p3, value);
    ExpressionParser->OnFunction(name, p1, p2, p3, value);
}

void TInterpretator::WriteVariable(const std::string& name, const Variant& value) {
    // Tested before the special names, so a report variable called "CURY" takes the assignment and
    // the print position stays where it is.
    if (ReportVariables && ReportVariables->indexOf(name) >= 0) {
        ReportVariables->set(name, value);
        return;
    }
    TfrDataDictionary* dictionary = CurrentReport ? CurrentReport->Dictionary.get() : nullptr;
    if (dictionary && dictionary->IsDictionaryName(name, BandDataSet())) {
        dictionary->VariableList.set(name, value);
        return;
    }
    const CodePage& codePage = CodePage::ansi();
    if (codePage.sameText(name, "MODALRESULT")) {
        // Converted before the page is checked, so a value that is no integer raises even when no
        // dialog is open. Without a dialog the name is still consumed and creates no variable.
        const std::int32_t result = value.toInt();
        if (CurrentPage && CurrentPage->Type == kDialogPage && CurrentPage->PageForm)
            CurrentPage->PageForm->setResult(result);
        return;
    }
    if (codePage.sameText(name, "CURY")) {
        // Conversion comes first, so a failing value leaves both KeepPositionY and PositionY
        // untouched.
        const std::int32_t position = value.toInt();
        // Breaks the script asked for come first; the band goes on at this position after
        // them.
        if (CurrentBand && (CurrentBand->PendingPages > 0 || CurrentBand->PendingColumns > 0))
            CurrentBand->KeepPositionY = 1;
        if (CurrentPage) CurrentPage->PositionY = position;
        return;
    }
    if (codePage.sameText(name, "PROGRESS")) {
        if (ProgressWindow) ProgressWindow->SetLabel2(VarToStr(value));
        // So the text shows at once, and Cancel can be pressed.
        QCoreApplication::processEvents();
        return;
    }
    if (AssignNamedProperty(name, value)) return;
    // The first write to an unknown name such as "Total" creates it here; later writes find it in
    // the first test above.
    if (ReportVariables) ReportVariables->set(name, value);
}

std::unique_ptr<TfrInterpretator> CreateScriptInterpreter() {
    return std::make_unique<TInterpretator>();
}

}  // namespace fr
