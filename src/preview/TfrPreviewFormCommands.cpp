// The preview window's commands: open, save, print, page setup, the what's-this help mode
// and page editing.

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QWhatsThis>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "building/TfrExportFilterBase.h"
#include "document/ControlHelpers.h"
#include "document/ReportUnits.h"
#include "document/TfrLocale.h"
#include "document/TfrPrinter.h"
#include "document/TfrReport.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/printing/PrinterError.h"
#include "platform/ui/TfrTBButton.h"
#include "preview/PrintWithDialog.h"
#include "preview/TfrPBox.h"
#include "preview/TfrPreviewForm.h"

namespace fr {
namespace {

QString text(std::int32_t id) {
    return CodePage::ansi().toUnicode(ResourceString(id));
}

QString reportFileFilter() {
    return text(55211) + QStringLiteral(" (*.frp)");
}

// The name with its extension (from the last dot of its file name) replaced by extension,
// or extension added when it has none.
std::string withExtension(const std::string& fileName, const std::string& extension) {
    const std::size_t nameStart = fileName.rfind('/') + 1;  // 0 without a folder
    const std::size_t dot = fileName.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot >= nameStart;
    return fileName.substr(0, hasExtension ? dot : fileName.size()) + extension;
}

std::string withPreparedExtension(const std::string& fileName) {
    return withExtension(fileName, ".frp");
}

// The held pages go to the shown report while a command works on them, and come back when
// it ends, also when it fails.
class PagesLent {
public:
    explicit PagesLent(TfrPreviewForm& window) : window_(&window) { window.ReturnPages(); }
    ~PagesLent() {
        // A window or report that went meanwhile took the pages along.
        if (window_ && window_->ShownReport) window_->TakePages(*window_->ShownReport);
    }
    PagesLent(const PagesLent&) = delete;
    PagesLent& operator=(const PagesLent&) = delete;

private:
    QPointer<TfrPreviewForm> window_;
};

// After a modal dialog, which lets every kind of event run: the window is still there and
// still shows that report's pages.
bool stillShows(const QPointer<TfrPreviewForm>& window, const TfrReport* report,
                const TfrEMFPages* pages) {
    return window && window->ShownReport == report && window->holdsPages() &&
           window->HeldPages.get() == pages;
}

}  // namespace

QWidget* TfrPreviewForm::dialogParent() const {
    return ScrollBox1->window();
}

void TfrPreviewForm::LoadBtnClick() {
    if (!holdsPages()) return;
    QFileDialog dialog(dialogParent());
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(reportFileFilter());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    LoadPreparedFile(dialog.selectedFiles().constFirst().toStdString());
}

void TfrPreviewForm::LoadPreparedFile(const std::string& fileName) {
    if (!ShownReport || !holdsPages()) return;
    TfrReport& report = *ShownReport;
    // The report reads into its own store while the window keeps showing the pages it
    // holds; they go only once the new ones are there.
    try {
        report.ReadPreparedFile(fileName);
    } catch (...) {
        // Pages read before the damage are not shown; the report keeps none, as before.
        report.EMFPages->ClearPages();
        throw;
    }
    if (report.EMFPages->PageCount() == 0) {
        throw Exception("The report file \"" + fileName + "\" holds no pages");
    }
    TakePages(report);
    PageNo = 1;
    LayoutPages();
    PaintEnabled = 0;
    UpdatePageLabel();
    ScrollToCurrentPage();
    PaintEnabled = 1;
    PageBox->repaint();
}

void TfrPreviewForm::SaveBtnClick() {
    if (!holdsPages() || !ShownReport) return;
    QFileDialog dialog(dialogParent());
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The prepared report file, then the export filters a host registered; the first
    // default filter is chosen at first.
    QStringList filters{reportFileFilter()};
    const CodePage& codePage = CodePage::ansi();
    const std::vector<TfrExportFilterInfo> offered(ExportFilters.begin(),
                                                   ExportFilters.begin() + ExportFilterCount);
    int chosen = 0;
    for (std::size_t i = 0; i < offered.size(); ++i) {
        filters.append(codePage.toUnicode(offered[i].Description) + QStringLiteral(" (") +
                       codePage.toUnicode(offered[i].ExtensionMask) + QStringLiteral(")"));
        if (chosen == 0 && offered[i].Filter && offered[i].Filter->IsDefault)
            chosen = static_cast<int>(i) + 1;
    }
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters[chosen]);
    // Replacing is confirmed below, for the name the pages are really written to.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const int kind = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    const TfrExportFilterInfo* exporting =
        kind > 0 ? &offered[static_cast<std::size_t>(kind - 1)] : nullptr;
    const std::string chosenName = dialog.selectedFiles().constFirst().toStdString();
    std::string fileName = withPreparedExtension(chosenName);
    if (exporting) {
        // The mask *.txt gives .txt.
        const std::string& mask = exporting->ExtensionMask;
        fileName = withExtension(chosenName, mask.empty() ? mask : mask.substr(1));
    }
    // A name that cannot be looked at is not asked about: its write says what is wrong.
    std::error_code unreachable;
    if (std::filesystem::exists(fileName, unreachable)) {
        const QString question =
            QStringLiteral("%1 already exists.\nDo you want to replace it?")
                .arg(QDir::toNativeSeparators(QString::fromStdString(fileName)));
        if (QMessageBox::question(dialogParent(), text(53026), question,
                                  QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::No) != QMessageBox::Yes)
            return;
    }
    if (!exporting) {
        SavePreparedFile(fileName);
        return;
    }
    // The filter may have gone while the dialogs were open.
    const bool registered = std::any_of(
        ExportFilters.begin(), ExportFilters.begin() + ExportFilterCount,
        [&](const TfrExportFilterInfo& info) { return info.Filter == exporting->Filter; });
    if (!registered || !exporting->Filter || !ShownReport || !holdsPages()) return;
    TfrExportFilterBase& filter = *exporting->Filter;
    const QPointer<TfrPreviewForm> alive(this);
    try {
        PagesLent lent(*this);
        ShownReport->ExportToFile(filter, fileName);
    } catch (...) {
        if (alive) ResetView(false);
        throw;
    }
    if (alive) ResetView(false);
}

void TfrPreviewForm::SavePreparedFile(const std::string& fileName) {
    if (!ShownReport || !holdsPages()) return;
    const std::string target = withPreparedExtension(fileName);
    TfrReport& report = *ShownReport;
    PagesLent lent(*this);
    report.WritePreparedFile(target);
}

void TfrPreviewForm::PrintBtnClick() {
    if (!holdsPages() || !ShownReport) return;
    // The button is disabled then; a print asked for otherwise says why nothing prints.
    if (Printer().printers().count() == 0) throw PrinterError::noPrinter();
    TfrReport& report = *ShownReport;
    const QPointer<TfrPreviewForm> alive(this);
    // Copies or page numbers that are no numbers raise here, while the pages are held.
    const std::optional<PrintChoices> choices = AskPrintChoices(report, PageNo, dialogParent());
    if (!choices || !stillShows(alive, &report, HeldPages.get())) return;
    try {
        PagesLent lent(*this);
        report.PrintWithProgress(choices->pageList, choices->copies, choices->collate,
                                 choices->filter);
    } catch (...) {
        if (alive) ResetView(false);
        throw;
    }
    if (alive) ResetView(false);
}

void TfrPreviewForm::PageSetupBtnClick() {
    if (!holdsPages() || !ShownReport || !ReportPrinter) return;
    PlatformPrinter* platform = ReportPrinter->SystemPrinter();
    if (!platform) return;
    PlatformPrinter::Identity names;
    std::optional<DeviceSettings> deviceMode = platform->getPrinter(names);
    if (!deviceMode) return;
    const TfrPreparedPage& first = HeldPages->PreparedPageAt(0);
    QMargins margins(
        hundredthsMmFromUnits(first.LeftMargin), hundredthsMmFromUnits(first.TopMargin),
        hundredthsMmFromUnits(first.RightMargin), hundredthsMmFromUnits(first.BottomMargin));
    const QPointer<TfrPreviewForm> alive(this);
    const TfrReport* const report = ShownReport;
    const TfrEMFPages* const pages = HeldPages.get();
    if (!platform->editPageSetup(*deviceMode, margins, dialogParent())) return;
    if (!stillShows(alive, report, pages) || !ReportPrinter ||
        ReportPrinter->SystemPrinter() != platform)
        return;

    // The dialog ran on the platform's current printer; with the virtual printer current,
    // that printer becomes the report's too, so the settings land where they are read.
    TfrPrinter& printer = *ReportPrinter;
    if (printer.PrinterIndex() == printer.VirtualPrinterIndex() && platform->printerIndex() >= 0)
        printer.SelectPrinterByIndex(platform->printerIndex());
    ApplyDevNames(names, *deviceMode);
    printer.RefreshDeviceInfo();

    for (const auto& page : ShownReport->Pages->PageList) {
        if (page->Type != 0) continue;
        page->LeftMargin = unitsFromHundredthsMm(margins.left());
        page->TopMargin = unitsFromHundredthsMm(margins.top());
        page->RightMargin = unitsFromHundredthsMm(margins.right());
        page->BottomMargin = unitsFromHundredthsMm(margins.bottom());
        // With its size: a custom paper asked for without one becomes the default paper.
        page->ApplyPaper(printer.PaperSize(), printer.PaperWidth(), printer.PaperHeight(),
                         printer.Bin(), printer.Orientation());
    }
    // A report with a template is built anew on the new paper. Pages that came from a file
    // have no template to come from: a build that makes no page never replaces them.
    TfrReport& shown = *ShownReport;
    if (shown.Pages->PageCount() > 0) {
        // Drawing the pages shown would change the state the build runs in. The window may
        // go while the build processes events.
        const std::uint8_t painting = std::exchange(PaintEnabled, std::uint8_t{0});
        try {
            shown.BuildReport();
        } catch (...) {
            if (alive) PaintEnabled = painting;
            throw;
        }
        if (!alive) return;
        PaintEnabled = painting;
        if (ShownReport != &shown) return;
        if (shown.EMFPages->PageCount() > 0) TakePages(shown);
    }
    ResetView(true);
}

void TfrPreviewForm::ApplyDevNames(const PlatformPrinter::Identity& names,
                                   const DeviceSettings& deviceMode) {
    if (ReportPrinter && ReportPrinter->SystemPrinter())
        ReportPrinter->SystemPrinter()->setPrinter(names, deviceMode);
}

void TfrPreviewForm::HelpBtnClick() {
    if (helpMode_ || !isVisible()) return;
    helpMode_ = true;
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    grabMouse();
    HelpBtn->clearHighlight();
    HelpBtn->repaint();
}

void TfrPreviewForm::endHelpMode() {
    if (!helpMode_) return;
    helpMode_ = false;
    HelpBtn->setDown(false);
    releaseMouse();
    QApplication::restoreOverrideCursor();
}

void TfrPreviewForm::FormMouseDown(QPoint at) {
    if (!helpMode_) return;
    endHelpMode();
    QWidget* control = DeepestControlAt(this, at);
    if (!control || control == HelpBtn) return;
    // There is no help file: a control's help is its hint.
    const QString help = control->toolTip();
    if (!help.isEmpty()) QWhatsThis::showText(mapToGlobal(at), help, this);
}

void TfrPreviewForm::EditBtnClick() {
    if (!holdsPages() || !ShownReport || !ShownReport->ModifyPrepared) return;
    TfrReport& report = *ShownReport;
    const QPointer<TfrPreviewForm> alive(this);
    const std::int32_t index = PageNo - 1;
    {
        PagesLent lent(*this);
        report.EditPageInDesigner(index);
    }
    if (alive) ResetView(false);
}

void TfrPreviewForm::NewPageBtnClick() {
    if (!holdsPages() || !ShownReport || ShownReport->Pages->PageCount() == 0) return;
    HeldPages->InsertPage(PageNo - 1, ShownReport->Pages->PageAt(0));
    Search.Restart();
    ResetView(false);
}

void TfrPreviewForm::DelPageBtnClick() {
    if (!ShownReport || pageCount() < 2) return;
    const QPointer<TfrPreviewForm> alive(this);
    const TfrReport* const report = ShownReport;
    const TfrEMFPages* const pages = HeldPages.get();
    const std::int32_t pageNo = PageNo;
    // On the heap: a window that goes while the box is open takes it along.
    QPointer<QMessageBox> box = new QMessageBox(QMessageBox::Question, text(55006), text(55005),
                                                QMessageBox::Yes | QMessageBox::No, dialogParent());
    const int answer = box->exec();
    delete box;
    if (answer != QMessageBox::Yes || !stillShows(alive, report, pages) || pageCount() < 2 ||
        pageNo > pageCount())
        return;
    HeldPages->DeletePage(pageNo - 1);
    Search.Restart();
    ResetView(true);
}

}  // namespace fr
