#pragma once
// ReportPrinter for tests that must not depend on the machine's printers: it sees no system
// printer, so the virtual printer is current. Ends ReportPrinter again when it goes.

#include <memory>

#include "document/TfrPrinter.h"
#include "platform/printing/PlatformPrinter.h"
#include "support/FakePrintSystem.h"

namespace fr::test {

class VirtualReportPrinter {
public:
    VirtualReportPrinter() {
        installPrinter(std::make_unique<PlatformPrinter>(std::make_unique<FakePrintSystem>()));
        StartReportPrinter();
    }
    ~VirtualReportPrinter() { EndReportPrinter(); }
    VirtualReportPrinter(const VirtualReportPrinter&) = delete;
    VirtualReportPrinter& operator=(const VirtualReportPrinter&) = delete;
};

}  // namespace fr::test
