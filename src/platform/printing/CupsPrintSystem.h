#pragma once
// The system's printers through CUPS: the list and papers from Qt PrintSupport (QPrinterInfo,
// QPageSize), bins from the scheduler's media sources and the other options from its IPP
// attributes and the printer's PPD (libcups), metrics from one QPrinter per printer at its
// high resolution. Everything a printer offers is loaded once, on first
// use, and each paper's device state is kept once worked out, so setting the paper of page
// after page asks the scheduler nothing. A job is drawn into a PDF of our own and handed to
// the scheduler with its options when it ends, so an aborted job never reaches it.

#include <QPrinterInfo>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/printing/PrintSystem.h"

namespace fr {

class CupsPrintSystem : public PrintSystem {
public:
    CupsPrintSystem();
    ~CupsPrintSystem() override;
    CupsPrintSystem(const CupsPrintSystem&) = delete;
    CupsPrintSystem& operator=(const CupsPrintSystem&) = delete;

    std::vector<PrinterDescription> printers() override;
    std::vector<PrinterPaper> papers(const std::string& printer) override;
    std::vector<PrinterBin> bins(const std::string& printer) override;
    // Asked for on first use, once per printer.
    std::vector<PrinterOption> options(const std::string& printer) override;
    std::optional<DeviceSettings> defaultSettings(const std::string& printer) override;
    std::optional<DeviceState> apply(const std::string& printer,
                                     const DeviceSettings& requested) override;
    std::unique_ptr<PrintJob> startJob(const std::string& printer, const DeviceSettings& settings,
                                       const std::string& title) override;
    bool editSettings(const std::string& printer, DeviceSettings& settings,
                      QWidget* parent) override;
    bool editPageSetup(const std::string& printer, DeviceSettings& settings, QMarginsF& marginsMm,
                       QWidget* parent) override;

    // Queries this object made of the scheduler: one for the printer list, one per printer
    // loaded (its device and media sources), one per printer whose options were asked for
    // and one per job handed over.
    int queryCount() const { return queryCount_; }

private:
    struct Printer;
    // Loaded on first use; nullptr for a printer the scheduler does not know.
    Printer* find(const std::string& name);

    // What the printer list brought along, so loading a listed printer asks less.
    std::map<std::string, QPrinterInfo> listed_;
    std::map<std::string, std::unique_ptr<Printer>> loaded_;
    int queryCount_ = 0;
};

}  // namespace fr
