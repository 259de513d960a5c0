#pragma once
// Stand-in for the printer object until the printing layer is merged: the virtual printer
// alone, with the names and calls of the real one, so that its callers need no change.

#include <cstdint>
#include <memory>

#include "document/TfrPageMetrics.h"
#include "platform/StringList.h"

namespace fr {

class TfrPrinter {
public:
    TfrPrinter();

    void SelectPrinterByIndex(int index);
    void SetPaper(std::int32_t size, std::int32_t width, std::int32_t height, std::int32_t bin,
                  std::uint8_t orientation, bool force);
    void FillPageMetrics(TfrPageMetrics& metrics);

    const StringList& Printers() const { return printers_; }
    std::int32_t PrinterIndex() const { return printerIndex_; }
    std::int32_t VirtualPrinterIndex() const { return virtualPrinterIndex_; }
    std::uint8_t Orientation() const { return orientation_; }
    std::int32_t PaperSize() const { return paperSize_; }
    std::int32_t PaperWidth() const { return paperWidth_; }
    std::int32_t PaperHeight() const { return paperHeight_; }
    std::int32_t Bin() const { return bin_; }

private:
    StringList printers_;
    std::int32_t printerIndex_ = 0;
    std::int32_t virtualPrinterIndex_ = 0;
    std::uint8_t orientation_ = 0;
    std::int32_t paperSize_ = 9;
    std::int32_t paperWidth_ = 2100;
    std::int32_t paperHeight_ = 2970;
    std::int32_t bin_ = 0;
};

inline std::unique_ptr<TfrPrinter> ReportPrinter;

void StartReportPrinter();
void EndReportPrinter();

}  // namespace fr
