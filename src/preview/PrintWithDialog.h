#pragma once
// Printing a report through the print dialog: what the dialog chose, checked before
// anything is handed over or printed, and the print itself.

#include <cstdint>
#include <optional>
#include <string>

class QWidget;

namespace fr {

class TfrReport;

struct PrintChoices {
    std::string pageList;  // a page list text (ParsePageList); empty for all pages
    std::int32_t copies = 1;
    bool collate = true;
    std::uint8_t filter = 0;  // 0 all, 1 odd, 2 even pages
};

// The print dialog with report's DefaultCopies and DefaultCollate, shown modally unless the
// report's ShowPrintDialog is off; currentPageNo is what the current-page choice prints.
// Nothing when the system has no printer or the dialog is cancelled; the chosen printer is
// then current in ReportPrinter. Copies or a page list that is not made of whole numbers
// raise ConvertError ("'abc' is not a valid integer value").
std::optional<PrintChoices> AskPrintChoices(TfrReport& report, std::int32_t currentPageNo,
                                            QWidget* parent = nullptr);

// AskPrintChoices, then PrintWithProgress with the choices; false when nothing was chosen.
// The report must hold its pages, or its Preview panel. Errors go on to the caller.
bool PrintWithDialog(TfrReport& report, std::int32_t currentPageNo, QWidget* parent = nullptr);

}  // namespace fr
