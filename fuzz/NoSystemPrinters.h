#pragma once
// ReportPrinter on a system without printers, so that fuzz inputs and their seeds meet the
// virtual printer only and never a spooler.

#include <memory>

#include "document/TfrPrinter.h"
#include "platform/printing/NoPrintSystem.h"
#include "platform/printing/PlatformPrinter.h"

namespace fr::fuzz {

inline void StartVirtualReportPrinter() {
    installPrinter(std::make_unique<PlatformPrinter>(std::make_unique<NoPrintSystem>()));
    StartReportPrinter();
}

}  // namespace fr::fuzz
