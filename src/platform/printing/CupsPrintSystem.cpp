/*
 * Lists printers, answers questions about them and sends them jobs, with Qt for devices and
 * dialogs and CUPS for bins and submission. Nearly everything goes through find, which loads a
 * printer once and keeps it with its papers, bins, defaults and one QPrinter for measuring. apply
 * turns requested settings into those the device accepts and caches the result with its metrics.
 * startJob builds on apply, then draws into a temporary PDF that submit hands to the scheduler.
 */
#include "platform/printing/CupsPrintSystem.h"

#include <cups/cups.h>

#include <QFile>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>

#include "platform/printing/CupsDestination.h"
#include "platform/printing/CupsPrinterOptions.h"
#include "platform/printing/PrinterError.h"
#include "platform/printing/PrinterPropertiesDialog.h"
#include "platform/printing/WindowsCodes.h"

namespace fr {

namespace {

// Codes of a printer's own bins, after the platform's range.
constexpr int kFirstOwnBinCode = 256;

using StateKey = std::tuple<int, int, int, int>;

// The key holds what affects the page on the device: paper, orientation and, for a custom paper,
// its size. With a named paper the custom size is set to 0, so that leftover values do not split
// one state into several cache entries.
StateKey stateKey(const DeviceSettings& settings) {
    bool custom = settings.paperCode == kCustomPaperCode;
    return {settings.paperCode, custom ? settings.customWidthTenthsMm() : 0,
            custom ? settings.customLengthTenthsMm() : 0, static_cast<int>(settings.orientation)};
}

struct MediaSources {
    std::vector<PrinterBin> bins;
    // -1 means that no default bin is known.
    int defaultCode = -1;
};

// The scheduler's media-source-supported and -default of one printer.
MediaSources readMediaSources(const std::string& printer) {
    MediaSources result;
    // The keyword pointers read below point into data this object owns, so it has to live until
    // the function ends; the bins take copies.
    const CupsDestination destination(printer);
    ipp_attribute_t* supported = destination.supported("media-source");
    const int count = supported ? ippGetCount(supported) : 0;
    int ownCode = kFirstOwnBinCode;
    for (int i = 0; i < count; ++i) {
        const char* keyword = ippGetString(supported, i, nullptr);
        if (!keyword || !*keyword) continue;
        int code = windowsBinCode(keyword);
        // Bins without a Windows code are numbered in the order the printer lists them: the first
        // gets 256, the next 257. The numbers thus hold for this printer and this list, and mean
        // nothing for another one.
        if (code == 0) code = ownCode++;
        result.bins.push_back({code, destination.valueLabel("media-source", keyword), keyword});
    }
    // The default is media-source-default, or the source of media-col-default; PPD queues
    // often have neither, and then the device's own default applies.
    const char* keyword = nullptr;
    if (ipp_attribute_t* source = destination.defaultValue("media-source")) {
        keyword = ippGetString(source, 0, nullptr);
    } else if (ipp_attribute_t* media = destination.defaultValue("media-col")) {
        ipp_t* collection = ippGetCollection(media, 0);
        ipp_attribute_t* member =
            collection ? ippFindAttribute(collection, "media-source", IPP_TAG_ZERO) : nullptr;
        if (member) keyword = ippGetString(member, 0, nullptr);
    }
    for (const PrinterBin& bin : result.bins) {
        // A default that is not among the listed bins is ignored, and the code stays -1.
        if (keyword && bin.mediaSource == keyword) result.defaultCode = bin.code;
    }
    return result;
}

// Whether two sizes in millimetres are one within a tenth of a millimetre.
bool sameSize(const QSizeF& a, const QSizeF& b) {
    // The tolerance takes up the rounding between units: widths of 215.9 and 215.85 count as the
    // same, 215.9 and 215.7 do not.
    return std::abs(a.width() - b.width()) <= 0.1 && std::abs(a.height() - b.height()) <= 0.1;
}

}  // namespace

// What is kept of one loaded printer. The device is shared by apply and editPageSetup, which both
// change its layout, so its current page says nothing about the settings of a later caller;
// configure it first, then read it.
struct CupsPrintSystem::Printer {
    QPrinterInfo info;
    // The device context: metrics are read from it, never a job printed on it.
    std::unique_ptr<QPrinter> device;
    // Several papers may carry kCustomPaperCode, one for each size without a Windows code, so that
    // code alone does not identify a paper.
    std::vector<PrinterPaper> papers;
    std::vector<PrinterBin> bins;
    DeviceSettings defaults;
    // Filled by apply, one entry for each paper and orientation asked for.
    std::map<StateKey, DeviceState> states;

    // Unset until the options are first asked for; an empty list is an answer and is not fetched
    // again.
    std::optional<std::vector<PrinterOption>> options;

    // The printer's code for a page size: its paper's (a paper of its own is a custom
    // size), else the Windows one; 0 for none.
    int codeOf(const QPageSize& pageSize) const {
        for (const PrinterPaper& paper : papers) {
            if (paper.pageSize.isEquivalentTo(pageSize)) return paper.code;
        }
        return windowsPaperCode(pageSize);
    }

    // The page size of settings' paper; invalid for a code the printer cannot name. A custom
    // size of one of the printer's papers is that paper, so a job names it as the printer
    // does.
    QPageSize pageSizeOf(const DeviceSettings& settings) const {
        if (settings.paperCode == kCustomPaperCode) {
            const QPageSize custom = settings.customPageSize();
            // An invalid size is passed back as it is, and configure answers it with the default
            // paper.
            if (!custom.isValid()) return custom;
            const QSizeF mm = custom.size(QPageSize::Millimeter);
            for (const PrinterPaper& paper : papers) {
                if (sameSize(paper.pageSize.size(QPageSize::Millimeter), mm)) return paper.pageSize;
            }
            return custom;
        }
        for (const PrinterPaper& paper : papers) {
            if (paper.code == settings.paperCode) return paper.pageSize;
        }
        // A Windows code the printer does not list may still name a size; whether the device takes
        // it is settled in configure.
        return pageSizeOfPaperCode(settings.paperCode);
    }

    // Paper and orientation of settings on the device, or its default paper where it does
    // not take the paper; the settings as the device then holds them.
    DeviceSettings configure(QPrinter& printer, const DeviceSettings& settings) const {
        DeviceSettings accepted = settings;
        QPageSize pageSize = pageSizeOf(settings);
        // The device is tried only with a valid size, and its refusal is treated like an invalid
        // one.
        if (!pageSize.isValid() || !printer.setPageSize(pageSize)) {
            printer.setPageSize(pageSizeOf(defaults));
            accepted.paperCode = defaults.paperCode;
            // The default paper may itself be a custom one, so its size has to come along with its
            // code. The requested orientation is kept in either case.
            accepted.setCustomSize(defaults.customWidthTenthsMm(), defaults.customLengthTenthsMm());
        }
        printer.setPageOrientation(settings.pageOrientation());
        // What the device made of a custom size: the nearest it can take.
        if (accepted.paperCode == kCustomPaperCode) {
            accepted.setCustomSize(printer.pageLayout().pageSize());
        }
        return accepted;
    }

    // Paper and orientation of a layout into settings.
    void takeLayout(DeviceSettings& settings, const QPageLayout& layout) const {
        settings.paperCode = codeOf(layout.pageSize());
        // Code 0, a size without a name, and the custom code end the same way: the size itself is
        // stored, since the code alone would lose it.
        if (settings.paperCode == 0 || settings.paperCode == kCustomPaperCode) {
            settings.paperCode = kCustomPaperCode;
            settings.setCustomSize(layout.pageSize());
        }
        settings.setPageOrientation(layout.orientation());
    }

    // The first bin with the code, or null for a code not listed, such as the -1 of an unknown
    // default.
    const PrinterBin* bin(int code) const {
        for (const PrinterBin& b : bins) {
            if (b.code == code) return &b;
        }
        return nullptr;
    }
};

CupsPrintSystem::CupsPrintSystem() = default;
// Defined here because destroying the loaded printers needs the complete Printer type.
CupsPrintSystem::~CupsPrintSystem() = default;

std::vector<PrinterDescription> CupsPrintSystem::printers() {
    ++queryCount_;
    std::vector<PrinterDescription> result;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        const std::string name = info.printerName().toStdString();
        result.push_back({name, info.makeAndModel().toStdString(), info.isDefault()});
        // The info is kept so that find can use it without another lookup. Printers already loaded
        // are not refreshed by a new listing.
        listed_[name] = info;
    }
    return result;
}

// Returns the loaded printer, or null when it is unknown or its device is not valid. The pointer
// stays owned by loaded_.
CupsPrintSystem::Printer* CupsPrintSystem::find(const std::string& name) {
    auto found = loaded_.find(name);
    if (found != loaded_.end()) return found->second.get();

    ++queryCount_;
    auto printer = std::make_unique<Printer>();
    auto listed = listed_.find(name);
    printer->info = listed != listed_.end()
                        ? listed->second
                        : QPrinterInfo::printerInfo(QString::fromStdString(name));
    if (!printer->info.isNull()) {
        printer->device = std::make_unique<QPrinter>(printer->info, QPrinter::HighResolution);
    }
    if (!printer->device || !printer->device->isValid()) {
        // Kept as unknown, so a vanished printer is not asked for again on every page.
        loaded_.emplace(name, nullptr);
        return nullptr;
    }

    for (const QPageSize& pageSize : printer->info.supportedPageSizes()) {
        int code = windowsPaperCode(pageSize);
        if (code == 0) {
            // Sizes without a Windows code are added without the check for duplicates below, since
            // they share one code and would otherwise shut each other out.
            code = kCustomPaperCode;
        } else if (std::any_of(printer->papers.begin(), printer->papers.end(),
                               [&](const PrinterPaper& p) { return p.code == code; })) {
            continue;  // another name of a paper listed already (ANSI A and US Letter)
        }
        printer->papers.push_back({code, pageSize.name().toStdString(), pageSize});
    }
    MediaSources sources = readMediaSources(name);
    printer->bins = std::move(sources.bins);

    // The papers must be listed before this line: takeLayout looks the device's page size up among
    // them to find its code.
    printer->takeLayout(printer->defaults, printer->device->pageLayout());
    printer->defaults.defaultSource = sources.defaultCode;

    return loaded_.emplace(name, std::move(printer)).first->second.get();
}

std::vector<PrinterPaper> CupsPrintSystem::papers(const std::string& printer) {
    Printer* found = find(printer);
    return found ? found->papers : std::vector<PrinterPaper>{};
}

std::vector<PrinterBin> CupsPrintSystem::bins(const std::string& printer) {
    Printer* found = find(printer);
    return found ? found->bins : std::vector<PrinterBin>{};
}

std::vector<PrinterOption> CupsPrintSystem::options(const std::string& printer) {
    Printer* found = find(printer);
    if (!found) return {};
    // The options are fetched on first use and not in find, so printers whose options nobody asks
    // for cost no extra query.
    if (!found->options) {
        ++queryCount_;
        found->options = readCupsPrinterOptions(printer);
    }
    return *found->options;
}

std::optional<DeviceSettings> CupsPrintSystem::defaultSettings(const std::string& printer) {
    Printer* found = find(printer);
    if (!found) return std::nullopt;
    return found->defaults;
}

// Settings as the printer accepts them, with the page metrics that follow. The first request for a
// paper and orientation configures the device; later ones are answered from states without
// touching it.
std::optional<DeviceState> CupsPrintSystem::apply(const std::string& printer,
                                                  const DeviceSettings& requested) {
    Printer* found = find(printer);
    if (!found) return std::nullopt;
    auto [state, added] = found->states.try_emplace(stateKey(requested));
    if (added) {
        QPrinter& device = *found->device;
        state->second.settings = found->configure(device, requested);
        // The metrics have to be read straight after configure, while the device still holds this
        // layout.
        state->second.metrics = metricsOf(device.pageLayout(), device.resolution());
    }
    // The changes below go into a copy. The cached entry is shared by requests that differ in
    // copies or bin, so each caller must get its own values back and not those of the first one.
    DeviceState result = state->second;
    // Bin, copies, collation and options are the job's; the device keeps them as given.
    result.settings.defaultSource = requested.defaultSource;
    result.settings.copies = requested.copies;
    result.settings.collate = requested.collate;
    result.settings.options = requested.options;
    return result;
}

namespace {

// A job that is painted into a temporary PDF file and sent to the queue on submit.
class CupsPrintJob : public PrintJob {
public:
    CupsPrintJob(std::string queue, std::string title,
                 std::vector<std::pair<std::string, std::string>> options, int* queryCount)
        : queue_(std::move(queue)),
          title_(std::move(title)),
          options_(std::move(options)),
          queryCount_(queryCount) {}

    bool open() {
        // Opening the temporary file creates it and gives it its name, which the device then
        // writes to.
        if (!file_.open()) return false;
        device_.setOutputFormat(QPrinter::PdfFormat);
        device_.setOutputFileName(file_.fileName());
        return true;
    }

    QPrinter& device() override { return device_; }

    // Painting on the device must have ended before this is called, because the PDF is complete
    // only then. A refused job raises PrinterError with the scheduler's reason.
    void submit() override {
        cups_option_t* options = nullptr;
        int count = 0;
        for (const auto& [name, value] : options_) {
            // The call may move the array and returns the new count, so both are carried from one
            // round to the next. A name added twice keeps its later value.
            count = cupsAddOption(name.c_str(), value.c_str(), count, &options);
        }
        ++*queryCount_;
        const QByteArray path = QFile::encodeName(file_.fileName());
        int id = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue_.c_str(), path.constData(), title_.c_str(),
                                count, options);
        // The options are released before the result is looked at, so the exception below does not
        // leak them.
        cupsFreeOptions(count, options);
        if (id == 0) {
            throw PrinterError("The printer \"" + queue_ +
                               "\" refused the job: " + cupsLastErrorString());
        }
    }

private:
    std::string queue_;
    std::string title_;
    std::vector<std::pair<std::string, std::string>> options_;
    // Points to the counter of the print system that started the job, which must therefore outlive
    // the job.
    int* queryCount_;
    QTemporaryFile file_;
    // Declared after file_ and so destroyed before it: the device lets go of the PDF before the
    // temporary file is deleted.
    QPrinter device_{QPrinter::HighResolution};
};

}  // namespace

// Makes a job ready for painting. Null comes back for an unknown printer and also when the
// temporary file cannot be opened.
std::unique_ptr<PrintJob> CupsPrintSystem::startJob(const std::string& printer,
                                                    const DeviceSettings& settings,
                                                    const std::string& title) {
    std::optional<DeviceState> state = apply(printer, settings);
    if (!state) return nullptr;
    Printer* found = find(printer);
    const DeviceSettings& accepted = state->settings;
    // Taken from the accepted settings and not the requested ones, so that the media option, the
    // PDF page and the metrics agree when the printer fell back to its default paper.
    const QPageSize pageSize = found->pageSizeOf(accepted);

    // The options Qt's own CUPS engine would send, and the bin.
    std::vector<std::pair<std::string, std::string>> options{
        {"media", pageSize.key().toStdString()}};
    // A count of 0 or less prints one copy, and for one copy neither the number nor the collation
    // is sent.
    const int copies = std::max(1, accepted.copies);
    if (copies > 1) {
        options.emplace_back("copies", std::to_string(copies));
        options.emplace_back("multiple-document-handling",
                             accepted.collate ? "separate-documents-collated-copies"
                                              : "separate-documents-uncollated-copies");
    }
    // A code without a bin sends no media-source, which leaves the choice to the printer.
    if (const PrinterBin* bin = found->bin(accepted.defaultSource)) {
        options.emplace_back("media-source", bin->mediaSource);
    }
    // The printer's properties; none of them names paper, orientation, bin or copies.
    options.insert(options.end(), accepted.options.begin(), accepted.options.end());

    auto job = std::make_unique<CupsPrintJob>(printer, title, std::move(options), &queryCount_);
    if (!job->open()) return nullptr;
    QPrinter& device = job->device();
    // The PDF device gets the resolution the metrics were measured at, so positions computed from
    // them fall in the same place on the page.
    device.setResolution(state->metrics.dpiX);
    device.setPageSize(pageSize);
    device.setPageOrientation(accepted.pageOrientation());
    // With the full page, the origin is the corner of the paper and not that of the printable
    // area.
    device.setFullPage(true);
    device.setDocName(QString::fromStdString(title));
    return job;
}

bool CupsPrintSystem::editSettings(const std::string& printer, DeviceSettings& settings,
                                   QWidget* parent) {
    Printer* found = find(printer);
    if (!found) return false;
    PrinterPropertiesDialog dialog(printer, found->papers, found->bins, options(printer), settings,
                                   parent);
    // Cancelling leaves the caller's settings as they were.
    if (dialog.exec() != QDialog::Accepted) return false;
    settings = dialog.settings();
    return true;
}

// Shows Qt's page setup dialog on the shared device, prepared with the given settings and margins,
// and reads paper, orientation and margins back from it. Both arguments change only when the user
// accepts.
bool CupsPrintSystem::editPageSetup(const std::string& printer, DeviceSettings& settings,
                                    QMarginsF& marginsMm, QWidget* parent) {
    Printer* found = find(printer);
    if (!found) return false;
    QPrinter& device = *found->device;
    found->configure(device, settings);
    // Margins within the device's unprintable border start at that border: the dialog takes
    // no less.
    QPageLayout layout = device.pageLayout();
    // The unit is set before the minimum margins are read, so that they are in millimetres like
    // marginsMm. With a least margin of 4.2, a wish of 0 becomes 4.2 and a wish of 10 stays.
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF least = layout.minimumMargins();
    layout.setMargins(QMarginsF(
        std::max(marginsMm.left(), least.left()), std::max(marginsMm.top(), least.top()),
        std::max(marginsMm.right(), least.right()), std::max(marginsMm.bottom(), least.bottom())));
    device.setPageLayout(layout);
    QPageSetupDialog dialog(&device, parent);
    // After a cancel the device keeps the layout set above. That does no harm to apply, which
    // configures the device itself before it measures.
    if (dialog.exec() != QDialog::Accepted) return false;
    found->takeLayout(settings, device.pageLayout());
    marginsMm = device.pageLayout().margins(QPageLayout::Millimeter);
    return true;
}

}  // namespace fr
