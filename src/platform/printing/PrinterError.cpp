/*
 * Builds the errors for requests that do not fit the printer's state; callers throw the returned
 * object themselves.
 */
#include "platform/printing/PrinterError.h"

namespace fr {

PrinterError PrinterError::printing() {
    return PrinterError("Printing in progress");
}

PrinterError PrinterError::notPrinting() {
    return PrinterError("Printer is not currently printing");
}

PrinterError PrinterError::noPrinter() {
    return PrinterError("There is no printer installed: printing needs a system printer (CUPS)");
}

}  // namespace fr
