#pragma once
// ReportPrinter on a system without printers, so that fuzz inputs and their seeds meet the
// virtual printer only and never a spooler.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/TfrPrinter.h"
#include "platform/printing/PlatformPrinter.h"
#include "platform/printing/PrintSystem.h"

namespace fr::fuzz {

class NoSystemPrinters : public PrintSystem {
public:
    std::vector<PrinterDescription> printers() override { return {}; }
    std::vector<PrinterPaper> papers(const std::string&) override { return {}; }
    std::vector<PrinterBin> bins(const std::string&) override { return {}; }
    std::optional<DeviceSettings> defaultSettings(const std::string&) override { return {}; }
    std::optional<DeviceState> apply(const std::string&, const DeviceSettings&) override {
        return {};
    }
    std::unique_ptr<PrintJob> startJob(const std::string&, const DeviceSettings&,
                                       const std::string&) override {
        return {};
    }
    bool editSettings(const std::string&, DeviceSettings&, QWidget*) override { return false; }
};

inline void StartVirtualReportPrinter() {
    installPrinter(std::make_unique<PlatformPrinter>(std::make_unique<NoSystemPrinters>()));
    StartReportPrinter();
}

}  // namespace fr::fuzz
