#pragma once
// A print system without printers: only the virtual printer is left. For programs whose
// output must not depend on the machine's printers (the sample writer, fuzz targets).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/printing/PrintSystem.h"

namespace fr {

class NoPrintSystem : public PrintSystem {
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

}  // namespace fr
