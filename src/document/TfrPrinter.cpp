#include "document/TfrPrinter.h"

#include "document/TfrLocale.h"
#include "platform/Exception.h"
#include "platform/Rounding.h"

namespace fr {
namespace {

std::int32_t units(std::int32_t tenthsMm) {
    return roundHalfEven(tenthsMm * 91.6256157635468 / 254);
}

}  // namespace

TfrPrinter::TfrPrinter() {
    printers_.add(ResourceString(55007));
}

void TfrPrinter::SelectPrinterByIndex(int index) {
    if (index < 0 || index >= printers_.count()) throw ListIndexError(index);
    printerIndex_ = index;
}

void TfrPrinter::SetPaper(std::int32_t size, std::int32_t width, std::int32_t height,
                          std::int32_t bin, std::uint8_t orientation, bool) {
    paperSize_ = size;
    paperWidth_ = width;
    paperHeight_ = height;
    bin_ = bin;
    orientation_ = orientation;
}

void TfrPrinter::FillPageMetrics(TfrPageMetrics& m) {
    using M = TfrPageMetrics;
    m[M::PaperWidthUnits] = units(paperWidth_);
    m[M::PaperHeightUnits] = units(paperHeight_);
    m[M::OffsetXUnits] = units(50);
    m[M::OffsetYUnits] = units(50);
    m[M::PrintableWidthUnits] = m[M::PaperWidthUnits] - 2 * m[M::OffsetXUnits];
    m[M::PrintableHeightUnits] = m[M::PaperHeightUnits] - 2 * m[M::OffsetYUnits];
}

void StartReportPrinter() {
    ReportPrinter = std::make_unique<TfrPrinter>();
}

void EndReportPrinter() {
    ReportPrinter.reset();
}

}  // namespace fr
