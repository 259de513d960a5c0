#pragma once
// A print system without printers, so the sample names the virtual printer and comes out
// the same on every machine, whatever printers it has.

#include "platform/printing/PrintSystem.h"

namespace fr::sample {

class NoPrinters : public PrintSystem {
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
        return nullptr;
    }
    bool editSettings(const std::string&, DeviceSettings&, QWidget*) override { return false; }
};

}  // namespace fr::sample
