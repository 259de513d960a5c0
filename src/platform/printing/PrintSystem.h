#pragma once
// The system's printers as the printing layer sees them: which there are, what each offers
// and what its device makes of a set of device settings. CupsPrintSystem is the real one;
// tests give printers of their own. Names here are UTF-8, as the system gives them.

#include <QMarginsF>
#include <QPageSize>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/printing/DeviceMetrics.h"
#include "platform/printing/DeviceSettings.h"

class QPrinter;
class QWidget;

namespace fr {

struct PrinterDescription {
    std::string name;
    std::string makeAndModel;
    bool isDefault = false;
};

struct PrinterPaper {
    // Windows paper code; a paper that has none is a custom size (256) of its own size, so
    // a page keeps its meaning on another printer.
    int code = 0;
    std::string name;
    QPageSize pageSize;
};

struct PrinterBin {
    int code = 0;  // Windows bin code; printer-specific bins get codes from 256 on
    std::string name;
    std::string mediaSource;  // the IPP media-source keyword a job names it by
};

// A setting a printer offers beyond paper, orientation and bin: an IPP job attribute such
// as "sides" or "print-quality", or an option of its PPD such as "PDFVer", under the name a
// job carries it by, with the values it takes. Texts are UTF-8, as the printer gives them.
struct PrinterOption {
    struct Choice {
        std::string value;  // as a job names it ("two-sided-long-edge", "5", "600dpi")
        std::string label;  // as the printer shows it
    };
    std::string name;
    std::string label;
    std::vector<Choice> choices;
    std::string defaultValue;
};

// Device settings as a printer's device takes them, and its metrics under them.
struct DeviceState {
    DeviceSettings settings;
    DeviceMetrics metrics;
};

// One print job: a device to paint the pages on (full-page mode, at the printer's
// resolution), handed to the spooler by submit. A job dropped without submit sends nothing.
class PrintJob {
public:
    virtual ~PrintJob() = default;
    virtual QPrinter& device() = 0;
    // Raises PrinterError with the spooler's reason when it refuses the job.
    virtual void submit() = 0;
};

class PrintSystem {
public:
    virtual ~PrintSystem() = default;

    // The printers in the system's order.
    virtual std::vector<PrinterDescription> printers() = 0;
    // What a printer offers; empty when it cannot tell.
    virtual std::vector<PrinterPaper> papers(const std::string& printer) = 0;
    virtual std::vector<PrinterBin> bins(const std::string& printer) = 0;
    // Its other settings (PrinterOption); none by default.
    virtual std::vector<PrinterOption> options(const std::string& printer) {
        (void)printer;
        return {};
    }
    // The printer's own settings; nothing when the printer cannot be reached.
    virtual std::optional<DeviceSettings> defaultSettings(const std::string& printer) = 0;
    // The requested settings as the device accepts them (a paper it cannot take becomes its
    // default paper) and its metrics; nothing when the printer cannot be reached.
    virtual std::optional<DeviceState> apply(const std::string& printer,
                                             const DeviceSettings& requested) = 0;
    // A job with these settings (as the device takes them), titled title; nothing when the
    // printer cannot be reached.
    virtual std::unique_ptr<PrintJob> startJob(const std::string& printer,
                                               const DeviceSettings& settings,
                                               const std::string& title) = 0;
    // The printer's settings dialog on settings (paper, orientation, bin and its options);
    // true, with settings changed, when confirmed.
    virtual bool editSettings(const std::string& printer, DeviceSettings& settings,
                              QWidget* parent) = 0;
    // The printer's page-setup dialog on settings and a page's margins in millimetres; true,
    // with both changed, when confirmed. A system whose dialog has no margins keeps them.
    virtual bool editPageSetup(const std::string& printer, DeviceSettings& settings,
                               QMarginsF& marginsMm, QWidget* parent) {
        (void)marginsMm;
        return editSettings(printer, settings, parent);
    }
};

}  // namespace fr
