#pragma once
// The report library's process-wide current state, through which drawing, printing, reading
// and building pass their context. One of each; everything runs on the UI thread.

#include <cstdint>
#include <string>

#include "platform/Variant.h"

namespace fr {

class TfrReport;
class TfrPage;
class TfrView;
class TfrBand;

// The report being loaded, saved, shown, printed or built; objects read without a name are
// named against its template pages.
inline TfrReport* CurrentReport = nullptr;
// The report that started the current show, print, export or build.
inline TfrReport* OuterReport = nullptr;
inline TfrPage* CurrentPage = nullptr;
inline TfrView* CurrentObject = nullptr;
inline TfrBand* CurrentBand = nullptr;
// 1 while prepared pages are shown, drawn, printed or built; 0 while a template is read.
inline std::uint8_t DocumentMode = 0;
// Background and frame painting are skipped (first pass of a two-pass build).
inline std::uint8_t DrawingSuppressed = 0;
// Version byte of the stream being read or written; selects string forms and fields.
inline std::uint8_t StreamVersion = 0;
// An add-in class was missing while reading, or a calculation failed while building.
inline std::uint8_t ErrorRecorded = 0;
// Missing class names each followed by CR, or the calculation-error message (code page).
inline std::string ErrorText;
inline std::int32_t BuildPageIndex = 0;
inline std::int32_t TotalPageCount = 0;
// Date and time taken when a build starts ("DATE", "TIME"): days since 30 December 1899.
inline double BuildDate = 0;
inline double BuildTime = 0;
// Text height of the last text layout, shared by painting and building.
inline std::int32_t LastTextHeight = 0;
// 1 once the printer unit has started; the template loader waits for it.
inline std::uint8_t PrinterReady = 0;

// Set while a page's aggregate calls are evaluated to register their accumulators in
// AggregateDataBand, the data band whose aggregates are being registered.
inline std::uint8_t AggregatePrepass = 0;
inline TfrBand* AggregateDataBand = nullptr;
// A dialog page of the build closed with Cancel, and the template page about to be built
// continues on the current prepared page.
inline std::uint8_t DialogCancelled = 0;
inline std::uint8_t ContinueOnPreviousPage = 0;
// Where the last template page's output ended: its print position and bottom limit, and
// whether it printed the page footer of its last page.
inline std::int32_t LastPagePositionY = 0;
inline std::int32_t LastPageBottom = 0;
inline std::uint8_t LastPageFooterPrinted = 0;

// The name the report's value callback is evaluating as an expression; empty when none.
inline std::string SymbolInEvaluation;
// The last bracketed expression formatted (without its format suffix) and its value.
inline std::string LastExpression;
inline Variant LastExpressionValue;

}  // namespace fr
