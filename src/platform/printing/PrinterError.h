#pragma once
// A print request the printer could not carry out; the message says why.

#include "platform/Exception.h"

namespace fr {

class PrinterError : public Exception {
public:
    using Exception::Exception;
    // "Printing in progress", "Printer is not currently printing", and no printer at all.
    static PrinterError printing();
    static PrinterError notPrinting();
    static PrinterError noPrinter();
};

}  // namespace fr
