/*
 * Turns the print dialog's fields into checked PrintChoices and prints with them. AskPrintChoices
 * fills the dialog from the report, runs it if wanted, then reads and checks the fields.
 * PrintWithDialog starts the print only when choices came back, so a mistyped number raises its
 * error before printing begins.
 */
#include "preview/PrintWithDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <algorithm>
#include <memory>

#include "document/PageRanges.h"
#include "document/TfrReport.h"
#include "platform/CodePage.h"
#include "platform/FormatSettings.h"
#include "platform/QuotedText.h"
#include "platform/printing/PlatformPrinter.h"
#include "preview/TfrPrintForm.h"

namespace fr {

std::optional<PrintChoices> AskPrintChoices(TfrReport& report, std::int32_t currentPageNo,
                                            QWidget* parent) {
    if (Printer().printers().count() == 0) return std::nullopt;
    // On the heap: a parent that goes while the dialog is open takes the dialog along.
    std::unique_ptr<TfrPrintForm> owned = std::make_unique<TfrPrintForm>(parent);
    const QPointer<TfrPrintForm> alive(owned.get());
    TfrPrintForm& dialog = *owned;
    dialog.E1->setText(QString::number(report.DefaultCopies));
    dialog.CollateCB->setChecked(report.DefaultCollate);
    // With the dialog not shown, its fields still hold the defaults just set, and the code below
    // reads them the same way.
    if (report.ShowPrintDialog) {
        const int result = dialog.exec();
        if (!alive) {
            // The dialog is deleted already; release keeps owned from deleting it a second time.
            owned.release();
            return std::nullopt;
        }
        if (result != QDialog::Accepted) return std::nullopt;
    }

    const CodePage& codePage = CodePage::ansi();
    PrintChoices choices;
    if (dialog.RB2->isChecked()) {
        choices.pageList = std::to_string(currentPageNo);
    } else if (dialog.RB3->isChecked()) {
        choices.pageList = codePage.fromUnicode(dialog.E2->text());
    }
    // The fields' errors quote what was typed.
    DecodingQuotedText(codePage, [&] {
        // Copies are converted first, so their error comes before one in the page list.
        // ParsePageList runs for its errors alone: its result is dropped.
        choices.copies = StrToInt(codePage.fromUnicode(dialog.E1->text()));
        // Its errors do not depend on the page count.
        ParsePageList(choices.pageList, 1);
    });
    choices.collate = dialog.CollateCB->isChecked();
    // currentIndex is -1 when nothing is selected, which becomes 0, all pages.
    choices.filter = static_cast<std::uint8_t>(std::max(0, dialog.CB2->currentIndex()));
    return choices;
}

bool PrintWithDialog(TfrReport& report, std::int32_t currentPageNo, QWidget* parent) {
    const std::optional<PrintChoices> choices = AskPrintChoices(report, currentPageNo, parent);
    if (!choices) return false;
    report.PrintWithProgress(choices->pageList, choices->copies, choices->collate, choices->filter);
    return true;
}

}  // namespace fr
