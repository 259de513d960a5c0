// Printing a report's prepared pages: the print with progress window and preview hand-over,
// and the print job with its page selection, copies and one job per run of one paper.

#include <QCoreApplication>
#include <QPointer>
#include <exception>
#include <optional>

#include "document/CurrentState.h"
#include "document/PageRanges.h"
#include "document/ReportPreviewPanel.h"
#include "document/ReportProgressWindow.h"
#include "document/TfrLocale.h"
#include "document/TfrPrinter.h"
#include "document/TfrReport.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/Rounding.h"
#include "platform/gdi/PainterCanvas.h"
#include "platform/printing/PlatformPrinter.h"
#include "platform/printing/PrinterError.h"

namespace fr {
namespace {

constexpr int kPreparingReportTextId = 55203;
constexpr int kPrintingPageTextId = 55208;
constexpr int kUntitledTextId = 55209;
constexpr int kInvalidPrinterTextId = 55210;

// round(a * b / c) in integers, halves to even.
std::int32_t scaled(std::int32_t a, std::int32_t b, std::int32_t c) {
    return roundHalfEven(static_cast<double>(static_cast<std::int64_t>(a) * b) / c);
}

// Where a page goes on the printer's canvas (origin at the printable area's corner): the
// whole paper for a page with the use-margins flag, else the printable area less the margins.
Rect printRect(const TfrPreparedPage& page) {
    using M = TfrPageMetrics;
    const TfrPageMetrics& m = page.Metrics;
    if (page.UseMargins) {
        return {-m[M::OffsetXPixels], -m[M::OffsetYPixels],
                m[M::PaperWidthPixels] - m[M::OffsetXPixels],
                m[M::PaperHeightPixels] - m[M::OffsetYPixels]};
    }
    // A printer that reports no printable area gets nothing drawn, not a division by zero.
    if (m[M::PrintableWidthUnits] == 0 || m[M::PrintableHeightUnits] == 0) return {};
    const std::int32_t width = m[M::PrintableWidthPixels];
    const std::int32_t height = m[M::PrintableHeightPixels];
    return {scaled(page.LeftMargin, width, m[M::PrintableWidthUnits]),
            scaled(page.TopMargin, height, m[M::PrintableHeightUnits]),
            width - scaled(page.RightMargin, width, m[M::PrintableWidthUnits]),
            height - scaled(page.BottomMargin, height, m[M::PrintableHeightUnits])};
}

bool filterAdmits(std::uint8_t filter, int pageNo) {
    switch (filter) {
        case 0:
            return true;
        case 1:
            return pageNo % 2 == 1;
        case 2:
            return pageNo % 2 == 0;
        default:
            return false;
    }
}

// One run of PrintJob: the open job on the platform printer, begun lazily at the first page
// that prints so no job is ever sent empty.
class PrintRun {
public:
    PrintRun(TfrReport& report, PlatformPrinter& printer, std::int32_t jobCopies)
        : report_(report), printer_(printer), jobCopies_(jobCopies) {}
    ~PrintRun() {
        canvas_.reset();
        if (printer_.printing()) printer_.abort();
    }
    PrintRun(const PrintRun&) = delete;
    PrintRun& operator=(const PrintRun&) = delete;

    void printPage(int index) {
        TfrPreparedPage& page = report_.EMFPages->PreparedPageAt(index);
        if (!printer_.printing()) {
            beginJob(page);
        } else if (!ReportPrinter->IsEqualPaper(page.PaperCode, page.PaperWidth, page.PaperHeight,
                                                page.Bin, page.Orientation)) {
            endJob();
            beginJob(page);
        } else {
            printer_.newPage();
        }
        ReportPrinter->FillPageMetrics(page.Metrics);
        draw(index, page);
        report_.NotifyProgress(index + 1);
        // Also without the progress window: the window stays alive and a Cancel posted to
        // it is seen after this page.
        QCoreApplication::processEvents();
    }

    void finish() {
        if (printer_.printing()) endJob();
    }

private:
    void beginJob(const TfrPreparedPage& page) {
        ReportPrinter->SetPaper(page.PaperCode, page.PaperWidth, page.PaperHeight, page.Bin,
                                page.Orientation, true);
        // Setting the paper gives the device one copy: every job gets the count again.
        printer_.setCopies(jobCopies_);
        printer_.setCollate(false);
        printer_.beginDoc();
        canvas_.emplace(printer_.canvas());
    }

    void endJob() {
        canvas_.reset();
        printer_.endDoc();
    }

    void draw(int index, TfrPreparedPage& page) {
        Canvas& canvas = *canvas_;
        page.Visible = 1;
        try {
            report_.EMFPages->DrawPage(index, canvas, printRect(page));
        } catch (...) {
            release(index, page, canvas);
            throw;
        }
        release(index, page, canvas);
    }

    // Frees the page's objects again: only pages on screen keep them.
    void release(int index, TfrPreparedPage& page, Canvas& canvas) {
        page.Visible = 0;
        report_.EMFPages->DrawPage(index, canvas, Rect{});
    }

    TfrReport& report_;
    PlatformPrinter& printer_;
    std::int32_t jobCopies_;
    // The job's canvas, as a device context lives through its job: the fonts and glyphs it
    // has worked out serve every page.
    std::optional<PainterCanvas> canvas_;
};

}  // namespace

void TfrReport::PrintWithProgress(const std::string& pageList, std::int32_t copies, bool collate,
                                  std::uint8_t filter) {
    CurrentReport = this;
    OuterReport = this;
    Terminated = 0;
    PrintPageList = pageList;
    PrintCopies = copies;
    PrintCollate = collate ? 1 : 0;
    PrintPageFilter = filter;

    // The panel may go while the print processes events; it is asked again afterwards.
    QPointer<QWidget> held;
    if (auto* panel = dynamic_cast<ReportPreviewPanel*>(Preview.data());
        panel && EMFPages->PageCount() == 0) {
        panel->DetachReport();
        held = Preview;
    }
    auto attachAgain = [&] {
        if (auto* panel = dynamic_cast<ReportPreviewPanel*>(held.data()))
            panel->AttachReport(*this);
    };

    try {
        if (OnProgress || !ShowProgress || !ProgressWindow) {
            const auto mouseOver = std::move(OnMouseOverObject);
            OnMouseOverObject = nullptr;
            try {
                PrintWorkHandler(nullptr);
            } catch (...) {
                OnMouseOverObject = mouseOver;
                throw;
            }
            OnMouseOverObject = mouseOver;
        } else {
            std::string caption = ResourceString(kPreparingReportTextId);
            if (!Title.empty()) caption.append(" - ").append(Title);
            ProgressWindow->SetCaption(caption);
            ProgressWindow->SetBaseCaption(ResourceString(kPrintingPageTextId));
            ProgressWindow->SetLabel1(ProgressWindow->BaseCaption());
            ProgressWindow->SetWorkHandler(
                [this](ReportProgressWindow& sender) { PrintWorkHandler(&sender); });
            ProgressWindow->RunModal(*this);
        }
    } catch (...) {
        // The print's error is the one the user must see; the pages come back regardless.
        try {
            attachAgain();
        } catch (const std::exception&) {
        }
        throw;
    }
    attachAgain();
}

void TfrReport::PrintWorkHandler(ReportProgressWindow* sender) {
    PrintJob(PrintPageList, PrintCopies, PrintCollate != 0, PrintPageFilter);
    if (sender) sender->SetModalResult(mrOk);
}

void TfrReport::PrintJob(const std::string& pageList, std::int32_t copies, bool collate,
                         std::uint8_t filter) {
    PlatformPrinter& printer = Printer();
    ReportPrinter->AssignPrinterList(printer);
    // The virtual printer lays pages out; it has no device to send a job to.
    if (ReportPrinter->PrinterIndex() == ReportPrinter->VirtualPrinterIndex()) {
        throw PrinterError(CodePage::ansi().toUtf8(ResourceString(kInvalidPrinterTextId)));
    }
    const PageRanges pages = ParsePageList(pageList, EMFPages->PageCount());
    if (copies <= 0) copies = 1;

    TfrPreparedPage& first = EMFPages->PreparedPageAt(0);
    ReportPrinter->SetPaper(first.PaperCode, first.PaperWidth, first.PaperHeight, first.Bin,
                            first.Orientation, true);
    ReportPrinter->FillPageMetrics(first.Metrics);

    auto selected = [&](int index) {
        return pages.contains(index + 1) && filterAdmits(filter, index + 1);
    };
    bool any = false;
    for (int i = 0; i < EMFPages->PageCount() && !any; ++i)
        any = selected(i);
    if (!any) throw Exception("The pages chosen name no page of the report");

    printer.setTitle(Title.empty() ? ResourceString(kUntitledTextId) : Title);
    if (OnPrintReport) OnPrintReport();

    // Collated copies are printed one after the other; otherwise the spooler makes them.
    PrintRun run(*this, printer, collate ? 1 : copies);
    const std::int32_t rounds = collate ? copies : 1;
    for (std::int32_t copy = 0; copy < rounds; ++copy) {
        for (int i = 0; i < EMFPages->PageCount(); ++i) {
            if (!pages.contains(i + 1)) continue;
            if (filterAdmits(filter, i + 1)) run.printPage(i);
            // Cancel: the run drops the open job.
            if (Terminated) return;
        }
    }
    run.finish();
}

}  // namespace fr
