#pragma once
// The settings a CUPS printer offers beyond paper, orientation and bin, as its printer
// properties show them: the IPP job attributes the scheduler lists for it (sides,
// print-color-mode, print-quality, printer-resolution, number-up, ...) with their supported
// values, then the options of its PPD that no IPP attribute already stands for. Attributes
// the print sets itself (copies, media, orientation, collation, page ranges), the bins (its
// media sources) and the scheduler's job management (job-*) are not offered, nor a setting
// with only one value.

#include <string>
#include <vector>

#include "platform/printing/PrintSystem.h"

namespace fr {

// Asks the scheduler (two requests: the printer's attributes and its PPD); empty when it
// does not know the printer.
std::vector<PrinterOption> readCupsPrinterOptions(const std::string& printer);

}  // namespace fr
