/*
 * Builds the calculation-error text from the shared CurrentObject and CurrentReport, either of
 * which may be absent, and leaves it in ErrorText along with the flags that mark the build as
 * failed.
 */
#include "building/CalculationError.h"

#include <string>

#include "document/CurrentState.h"
#include "document/TfrLocale.h"
#include "document/TfrReport.h"
#include "document/TfrView.h"
#include "platform/CodePage.h"

namespace fr {
namespace {

constexpr char kCR = '\r';
constexpr std::int32_t kCalculationErrorId = 55200;
constexpr std::int32_t kReportId = 55201;
constexpr std::int32_t kObjectId = 55202;

}  // namespace

void RecordCalculationError(const std::exception& error) {
    ErrorRecorded = 1;
    std::string text = ResourceString(kCalculationErrorId);
    std::string objectLine;
    if (CurrentObject) {
        for (const std::string& line : CurrentObject->Memo.lines())
            text.append(1, kCR).append(line);
        // The object line brings its own CR, so without a current object it drops out whole and
        // one empty line still separates the report's name from the error message.
        objectLine = ResourceString(kObjectId) + " " + CurrentObject->Name + kCR;
    }
    // Messages are UTF-8; the error text is shown from code page bytes like every text.
    text.append(2, kCR)
        .append(ResourceString(kReportId))
        .append(" ")
        .append(CurrentReport ? CurrentReport->Name : std::string())
        .append(1, kCR)
        .append(objectLine)
        .append(1, kCR)
        .append(CodePage::ansi().fromUtf8(error.what()));
    ErrorText = std::move(text);
    if (OuterReport) OuterReport->Terminated = 1;
}

}  // namespace fr
