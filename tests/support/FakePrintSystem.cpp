/*
 * Plays a print system whose printers are a list the test fills. apply turns requested settings
 * into metrics, falling back to the printer's default paper, and startJob goes through apply
 * before it sets up a PDF device, so a job and a plain query agree. A job is drawn into a ".part"
 * file that becomes the PDF at pdfPath only on submit. A printer name that is not in the list
 * gives an empty, null or false result, not an exception.
 */
#include "support/FakePrintSystem.h"

#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <algorithm>

#include "platform/Exception.h"

namespace fr::test {

namespace {

// Returns an invalid page size for an unknown paper code or a custom size with a side of zero or
// less; apply tests for that. Custom sides are tenths of a millimetre, so 1000 x 1500 becomes 100
// x 150 mm.
QPageSize pageSizeOf(const FakePrintSystem::Printer& printer, const DeviceSettings& settings) {
    if (settings.paperCode == kCustomPaperCode) {
        if (settings.customWidthTenthsMm() <= 0 || settings.customLengthTenthsMm() <= 0) return {};
        // ExactMatch keeps Qt from taking a nearby standard size in place of the custom one.
        return QPageSize(
            QSizeF(settings.customWidthTenthsMm() / 10.0, settings.customLengthTenthsMm() / 10.0),
            QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    }
    for (const PrinterPaper& paper : printer.papers) {
        if (paper.code == settings.paperCode) return paper.pageSize;
    }
    return {};
}

}  // namespace

FakePrintSystem::Printer FakePrintSystem::officePrinter(std::string name) {
    Printer printer;
    printer.name = std::move(name);
    // The custom paper is listed for callers to see, but pageSizeOf takes a custom size from the
    // settings, not from this entry.
    printer.papers = {{9, "A4", QPageSize(QPageSize::A4)},
                      {8, "A3", QPageSize(QPageSize::A3)},
                      {1, "Letter", QPageSize(QPageSize::Letter)},
                      {kCustomPaperCode, "Card 100 x 150 mm",
                       QPageSize(QSizeF(100, 150), QPageSize::Millimeter)}};
    printer.bins = {{7, "Automatic", "auto"}, {1, "Upper Tray", "top"}};
    printer.defaults.paperCode = 9;
    printer.defaults.defaultSource = 7;
    printer.borderPoints = 12;
    return printer;
}

// The pointer leads into printerList, so adding or removing printers can invalidate it.
FakePrintSystem::Printer* FakePrintSystem::find(const std::string& name) {
    for (Printer& printer : printerList) {
        if (printer.name == name) return &printer;
    }
    return nullptr;
}

std::vector<PrinterDescription> FakePrintSystem::printers() {
    // Counted before the failure, so failed queries show up too.
    ++listQueries;
    if (listFails) throw Exception("The printer list cannot be read");
    std::vector<PrinterDescription> result;
    for (const Printer& printer : printerList) {
        result.push_back({printer.name, "Test driver", printer.isDefault});
    }
    return result;
}

std::vector<PrinterPaper> FakePrintSystem::papers(const std::string& name) {
    Printer* printer = find(name);
    return printer ? printer->papers : std::vector<PrinterPaper>{};
}

std::vector<PrinterBin> FakePrintSystem::bins(const std::string& name) {
    Printer* printer = find(name);
    return printer ? printer->bins : std::vector<PrinterBin>{};
}

std::optional<DeviceSettings> FakePrintSystem::defaultSettings(const std::string& name) {
    Printer* printer = find(name);
    // An unreachable printer is still listed with its papers and bins; only its settings are
    // missing.
    if (!printer || printer->unreachable) return std::nullopt;
    return printer->defaults;
}

std::optional<DeviceState> FakePrintSystem::apply(const std::string& name,
                                                  const DeviceSettings& requested) {
    // Counted and recorded before the lookup, so requests for unknown printers and those made by
    // startJob are included.
    ++applyQueries;
    lastRequested = requested;
    Printer* printer = find(name);
    if (!printer || printer->unreachable) return std::nullopt;
    DeviceState state;
    state.settings = requested;
    QPageSize pageSize = pageSizeOf(*printer, requested);
    if (!pageSize.isValid()) {
        // If officePrinter is asked for a code it lacks, such as 5, the state comes back with code
        // 9 and the metrics of A4. The rest of the request, orientation included, stays as asked.
        state.settings.paperCode = printer->defaults.paperCode;
        pageSize = pageSizeOf(*printer, printer->defaults);
    }
    const QMarginsF border(printer->borderPoints, printer->borderPoints, printer->borderPoints,
                           printer->borderPoints);
    // The border serves as both the margins and the minimum margins. Its 12 points are 12 / 72
    // inch, or 100 device pixels at 600 dpi.
    QPageLayout layout(pageSize, requested.pageOrientation(), border, QPageLayout::Point, border);
    state.metrics = metricsOf(layout, printer->dpi);
    return state;
}

namespace {

// Draws into a ".part" file beside the target. The destructor removes that file, so a job dropped
// without submit leaves no PDF; after submit it has been renamed and there is nothing left to
// remove. The counter belongs to the print system, which must therefore still exist when submit is
// called.
class FakePrintJob : public PrintJob {
public:
    FakePrintJob(std::string pdfPath, int* submitted)
        : pdfPath_(std::move(pdfPath)), submitted_(submitted) {
        device_.setOutputFormat(QPrinter::PdfFormat);
        device_.setOutputFileName(QString::fromStdString(pdfPath_ + ".part"));
    }
    ~FakePrintJob() override { QFile::remove(QString::fromStdString(pdfPath_ + ".part")); }

    QPrinter& device() override { return device_; }
    void submit() override {
        // QFile::rename does not overwrite, so a PDF from an earlier job has to go first.
        QFile::remove(QString::fromStdString(pdfPath_));
        QFile::rename(QString::fromStdString(pdfPath_ + ".part"), QString::fromStdString(pdfPath_));
        ++*submitted_;
    }

private:
    std::string pdfPath_;
    int* submitted_;
    QPrinter device_{QPrinter::HighResolution};
};

}  // namespace

std::unique_ptr<PrintJob> FakePrintSystem::startJob(const std::string& name,
                                                    const DeviceSettings& settings,
                                                    const std::string& title) {
    std::optional<DeviceState> state = apply(name, settings);
    if (!state) return nullptr;
    // Records the settings as apply resolved them, so a replaced paper code shows here, while
    // lastRequested keeps what was asked.
    jobSettings.push_back(state->settings);
    auto job = std::make_unique<FakePrintJob>(pdfPath, &submittedJobs);
    QPrinter& device = job->device();
    // find can't return null here, as apply has just succeeded for the same name.
    device.setResolution(find(name)->dpi);
    device.setPageSize(pageSizeOf(*find(name), state->settings));
    device.setPageOrientation(state->settings.pageOrientation());
    // Puts the drawing origin at the corner of the paper, not of the printable area.
    device.setFullPage(true);
    device.setDocName(QString::fromStdString(title));
    return job;
}

bool FakePrintSystem::editSettings(const std::string& name, DeviceSettings& settings, QWidget*) {
    if (!find(name) || !onEdit) return false;
    // The callback edits the caller's settings directly, so its changes stay even when it returns
    // false.
    return onEdit(settings);
}

bool FakePrintSystem::editPageSetup(const std::string& name, DeviceSettings& settings,
                                    QMarginsF& marginsMm, QWidget*) {
    if (!find(name) || !onPageSetup) return false;
    return onPageSetup(settings, marginsMm);
}

}  // namespace fr::test
