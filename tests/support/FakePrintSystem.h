#pragma once
// Printers of a test's own, for tests that must not depend on the machine's printers: the
// test says what each printer offers; metrics follow from the paper, the printer's
// resolution and its unprintable border as a device would report them. A submitted job is
// a PDF file at pdfPath. Counts show what the printing layer asked.

#include <functional>
#include <string>
#include <vector>

#include "platform/printing/PrintSystem.h"

namespace fr::test {

class FakePrintSystem : public PrintSystem {
public:
    struct Printer {
        std::string name;
        bool isDefault = false;
        std::vector<PrinterPaper> papers;
        std::vector<PrinterBin> bins;
        DeviceSettings defaults;
        int dpi = 600;
        double borderPoints = 0;   // the unprintable border on every side
        bool unreachable = false;  // its settings cannot be read
    };

    // A printer with A4 (its default), A3, Letter and a paper of its own (a custom size,
    // code 256), the bins auto (7) and top (1), 600 dpi and a border of 12 points.
    static Printer officePrinter(std::string name);

    std::vector<Printer> printerList;
    // Where a submitted job's PDF goes.
    std::string pdfPath;
    int submittedJobs = 0;
    // Runs in place of a settings dialog; without it the dialog is cancelled.
    std::function<bool(DeviceSettings&)> onEdit;
    // Runs in place of a page-setup dialog (margins in millimetres); without it the dialog
    // is cancelled.
    std::function<bool(DeviceSettings&, QMarginsF&)> onPageSetup;

    // The printer list cannot be read: printers() raises.
    bool listFails = false;

    int listQueries = 0;
    int applyQueries = 0;
    // What apply was last asked for.
    std::optional<DeviceSettings> lastRequested;
    // The settings of every job begun, in order.
    std::vector<DeviceSettings> jobSettings;

    std::vector<PrinterDescription> printers() override;
    std::vector<PrinterPaper> papers(const std::string& printer) override;
    std::vector<PrinterBin> bins(const std::string& printer) override;
    std::optional<DeviceSettings> defaultSettings(const std::string& printer) override;
    std::optional<DeviceState> apply(const std::string& printer,
                                     const DeviceSettings& requested) override;
    std::unique_ptr<PrintJob> startJob(const std::string& printer, const DeviceSettings& settings,
                                       const std::string& title) override;
    bool editSettings(const std::string& printer, DeviceSettings& settings,
                      QWidget* parent) override;
    bool editPageSetup(const std::string& printer, DeviceSettings& settings, QMarginsF& marginsMm,
                       QWidget* parent) override;

    Printer* find(const std::string& name);
};

}  // namespace fr::test
