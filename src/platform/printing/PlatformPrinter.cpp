/*
 * Keeps one current printer and at most one open print job on top of a PrintSystem. The printer
 * list is fetched on first need, with one Device per name at the same index; current() then
 * fetches the selected printer's settings, and the queries build on it. Settings and metrics live
 * in Device::state, which stays empty while the print system gives no answer. A job runs from
 * beginDoc through canvas and newPage to endDoc or abort, and job_ is set just for that span.
 * Names are UTF-8 towards the print system and ANSI towards callers.
 */
#include "platform/printing/PlatformPrinter.h"

#include <QPrinter>

#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/Rounding.h"
#include "platform/printing/CupsPrintSystem.h"
#include "platform/printing/PrinterError.h"

namespace fr {

// What is known of one printer, filled in stages: the names by loadList, the state by current() or
// setPrinter, the paper and bin lists by paperCodes(). The ANSI entry in names_ may have lost
// characters, so calls to the print system use systemName.
struct PlatformPrinter::Device {
    std::string systemName;  // UTF-8, as the print system knows it
    std::string driver;

    bool capabilitiesLoaded = false;
    // Entry i of the three paper lists describes the same paper; the two bin lists pair up in the
    // same way.
    std::vector<int> paperCodes;
    StringList paperNames;
    std::vector<QSize> paperSizes;
    std::vector<int> binCodes;
    StringList binNames;

    // The settings the printer holds now, as its device took them.
    std::optional<DeviceState> state;
};

// The painter is declared after the print job so that it is destroyed first: it must not outlive
// the device it paints on.
struct PlatformPrinter::Job {
    std::unique_ptr<PrintJob> printJob;
    QPainter painter;
};

PlatformPrinter::PlatformPrinter(std::unique_ptr<PrintSystem> system)
    : system_(std::move(system)) {}

// The check matters because abort() throws when no job is open, and an exception leaving a
// destructor ends the program.
PlatformPrinter::~PlatformPrinter() {
    if (job_) abort();
}

void PlatformPrinter::loadList() {
    listLoaded_ = true;
    const CodePage& codePage = CodePage::ansi();
    int defaultIndex = -1;
    for (const PrinterDescription& description : system_->printers()) {
        auto device = std::make_unique<Device>();
        device->systemName = description.name;
        device->driver = codePage.fromUtf8(description.makeAndModel);
        // The count before the add is this printer's index. Once a default is found, later
        // printers marked as default are ignored.
        if (description.isDefault && defaultIndex < 0) defaultIndex = names_.count();
        names_.add(codePage.fromUtf8(description.name));
        devices_.push_back(std::move(device));
    }
    // A system without a default printer still has a current one: the first.
    index_ = defaultIndex >= 0 ? defaultIndex : (devices_.empty() ? -1 : 0);
}

const StringList& PlatformPrinter::printers() {
    if (!listLoaded_) loadList();
    return names_;
}

int PlatformPrinter::printerIndex() {
    if (!listLoaded_) loadList();
    return index_;
}

// A bad index is reported before an open job is. The job check keeps the current printer from
// changing under a running job.
void PlatformPrinter::setPrinterIndex(int index) {
    if (!listLoaded_) loadList();
    if (index < 0 || index >= names_.count()) throw ListIndexError(index);
    if (job_) throw PrinterError::printing();
    index_ = index;
    // As the platform does: a newly selected printer starts from its own settings.
    devices_[static_cast<std::size_t>(index)]->state.reset();
}

// Returns null when there is no printer. The state is filled by passing the printer's defaults
// through apply, so it holds what the device accepted together with the metrics. If the printer
// does not answer, the state stays empty and the next call asks again, so callers must test both
// the pointer and the state.
PlatformPrinter::Device* PlatformPrinter::current() {
    if (!listLoaded_) loadList();
    if (index_ < 0) return nullptr;
    Device* device = devices_[static_cast<std::size_t>(index_)].get();
    if (!device->state) {
        if (auto defaults = system_->defaultSettings(device->systemName)) {
            device->state = system_->apply(device->systemName, *defaults);
        }
    }
    return device;
}

// The identity is filled even when the printer gives no settings, so a caller can still name a
// printer that did not answer.
std::optional<DeviceSettings> PlatformPrinter::getPrinter(Identity& identity) {
    identity = {};
    Device* device = current();
    if (!device) return std::nullopt;
    identity.device = names_[index_];
    identity.driver = device->driver;
    if (!device->state) return std::nullopt;
    return device->state->settings;
}

void PlatformPrinter::setPrinter(const Identity& identity, const DeviceSettings& settings) {
    if (!listLoaded_) loadList();
    if (job_) throw PrinterError::printing();
    const CodePage& codePage = CodePage::ansi();
    // The first name that matches wins. Without a match index_ keeps its value, so the settings go
    // to the printer that was current before.
    for (int i = 0; i < names_.count(); ++i) {
        if (codePage.sameText(names_[i], identity.device)) {
            index_ = i;
            break;
        }
    }
    if (index_ < 0) return;
    Device* device = devices_[static_cast<std::size_t>(index_)].get();
    // The result replaces the old state even when it is empty; current() then falls back to the
    // printer's defaults on its next call.
    device->state = system_->apply(device->systemName, settings);
}

DeviceMetrics PlatformPrinter::metrics() {
    Device* device = current();
    if (!device || !device->state) return {};
    return device->state->metrics;
}

namespace {

// Appends to the lists without clearing them, so it must run once per printer; capabilitiesLoaded
// sees to that. Each paper adds one entry to all three paper lists, which keeps their indexes in
// step.
void loadCapabilities(PrintSystem& system, const std::string& printer, std::vector<int>& paperCodes,
                      StringList& paperNames, std::vector<QSize>& paperSizes,
                      std::vector<int>& binCodes, StringList& binNames) {
    const CodePage& codePage = CodePage::ansi();
    for (const PrinterPaper& paper : system.papers(printer)) {
        paperCodes.push_back(paper.code);
        paperNames.add(codePage.fromUtf8(paper.name));
        const QSizeF mm = paper.pageSize.size(QPageSize::Millimeter);
        // Millimetres become tenths: 215.9 x 279.4 mm gives 2159 x 2794.
        paperSizes.emplace_back(roundHalfEven(mm.width() * 10), roundHalfEven(mm.height() * 10));
    }
    for (const PrinterBin& bin : system.bins(printer)) {
        binCodes.push_back(bin.code);
        binNames.add(codePage.fromUtf8(bin.name));
    }
}

const std::vector<int> kNoCodes;
const StringList kNoNames;
const std::vector<QSize> kNoSizes;

}  // namespace

// Loads papers and bins together on the first call for a printer and keeps them from then on. The
// returned reference points into the Device, which sits behind its own pointer, so selecting
// another printer does not invalidate it.
const std::vector<int>& PlatformPrinter::paperCodes() {
    Device* device = current();
    if (!device) return kNoCodes;
    if (!device->capabilitiesLoaded) {
        loadCapabilities(*system_, device->systemName, device->paperCodes, device->paperNames,
                         device->paperSizes, device->binCodes, device->binNames);
        device->capabilitiesLoaded = true;
    }
    return device->paperCodes;
}

const StringList& PlatformPrinter::paperNames() {
    // Called for its loading, not its result; the other list getters do the same.
    paperCodes();
    Device* device = current();
    return device ? device->paperNames : kNoNames;
}

const std::vector<QSize>& PlatformPrinter::paperSizes() {
    paperCodes();
    Device* device = current();
    return device ? device->paperSizes : kNoSizes;
}

const std::vector<int>& PlatformPrinter::binCodes() {
    paperCodes();
    Device* device = current();
    return device ? device->binCodes : kNoCodes;
}

const StringList& PlatformPrinter::binNames() {
    paperCodes();
    Device* device = current();
    return device ? device->binNames : kNoNames;
}

bool PlatformPrinter::editSettings(DeviceSettings& settings, QWidget* parent) {
    Device* device = current();
    if (!device) return false;
    return system_->editSettings(device->systemName, settings, parent);
}

bool PlatformPrinter::editPageSetup(DeviceSettings& settings, QMargins& marginsHundredthsMm,
                                    QWidget* parent) {
    Device* device = current();
    if (!device) return false;
    const QMargins& in = marginsHundredthsMm;
    QMarginsF mm(in.left() / 100.0, in.top() / 100.0, in.right() / 100.0, in.bottom() / 100.0);
    if (!system_->editPageSetup(device->systemName, settings, mm, parent)) return false;
    const auto hundredths = [](double millimetres) { return roundHalfEven(millimetres * 100); };
    marginsHundredthsMm = QMargins(hundredths(mm.left()), hundredths(mm.top()),
                                   hundredths(mm.right()), hundredths(mm.bottom()));
    return true;
}

// Changes the held settings directly, without asking the device again. Without a state the call
// has no effect and copies() reports 1. Selecting a printer by index resets the state, so copies
// and collation must be set after that.
void PlatformPrinter::setCopies(int copies) {
    Device* device = current();
    if (device && device->state) device->state->settings.copies = copies;
}

int PlatformPrinter::copies() {
    Device* device = current();
    return device && device->state ? device->state->settings.copies : 1;
}

void PlatformPrinter::setCollate(bool collate) {
    Device* device = current();
    if (device && device->state) device->state->settings.collate = collate;
}

bool PlatformPrinter::collate() {
    Device* device = current();
    return device && device->state && device->state->settings.collate;
}

// The job is built in a local variable and stored in job_ as the last step. A failure on the way
// therefore leaves no job open, and the half-made one is dropped without being submitted.
void PlatformPrinter::beginDoc() {
    if (job_) throw PrinterError::printing();
    Device* device = current();
    if (!device) throw PrinterError::noPrinter();
    const CodePage& codePage = CodePage::ansi();
    const std::string name = codePage.toUtf8(names_[index_]);
    auto job = std::make_unique<Job>();
    if (device->state) {
        job->printJob =
            system_->startJob(device->systemName, device->state->settings, codePage.toUtf8(title_));
    }
    // A printer without a state never gets a print job, so this check covers it too, and the state
    // can be used freely below.
    if (!job->printJob) throw PrinterError("The printer \"" + name + "\" cannot be reached");
    if (!job->painter.begin(&job->printJob->device())) {
        throw PrinterError("The printer \"" + name + "\" did not start the job");
    }
    // Full-page coordinates with the origin where the platform has it: at the corner of
    // the printable area.
    job->painter.translate(device->state->metrics.offsetXPixels,
                           device->state->metrics.offsetYPixels);
    job_ = std::move(job);
}

QPainter& PlatformPrinter::canvas() {
    if (!job_) throw PrinterError::notPrinting();
    return job_->painter;
}

// The painter stays active across pages, so the shift set in beginDoc holds for the new page as
// well.
void PlatformPrinter::newPage() {
    if (!job_) throw PrinterError::notPrinting();
    if (!job_->printJob->device().newPage()) {
        throw PrinterError("The printer did not start a new page");
    }
}

// The job leaves job_ before anything can fail, so after an exception printing() is false and a
// new job can begin. The painter has to end before submit, since until then the output is not
// complete.
void PlatformPrinter::endDoc() {
    if (!job_) throw PrinterError::notPrinting();
    std::unique_ptr<Job> job = std::move(job_);
    if (!job->painter.end()) throw PrinterError("The print job could not be finished");
    job->printJob->submit();
}

// Ends the painter while its device still exists, then lets the job go without submit. The result
// of end() does not matter for output that is discarded.
void PlatformPrinter::abort() {
    if (!job_) throw PrinterError::notPrinting();
    std::unique_ptr<Job> job = std::move(job_);
    job->painter.end();
}

namespace {

// Holds the one instance behind Printer() and installPrinter; it is null until one of them sets
// it.
std::unique_ptr<PlatformPrinter>& processPrinter() {
    static std::unique_ptr<PlatformPrinter> printer;
    return printer;
}

}  // namespace

PlatformPrinter& Printer() {
    std::unique_ptr<PlatformPrinter>& printer = processPrinter();
    if (!printer) printer = std::make_unique<PlatformPrinter>(std::make_unique<CupsPrintSystem>());
    return *printer;
}

// The previous printer is destroyed here, which aborts its open job and invalidates references
// obtained from Printer(). After nullptr, the next Printer() call makes a new CUPS printer.
void installPrinter(std::unique_ptr<PlatformPrinter> printer) {
    processPrinter() = std::move(printer);
}

}  // namespace fr
