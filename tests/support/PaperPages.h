#pragma once
// Pages of a chosen paper for fixtures, as the building engine hands them to the prepared-page
// store. Sizes in tenths of a millimetre as oriented, margins in report units.

#include <array>
#include <cstdint>
#include <memory>

#include "document/TfrPage.h"

namespace fr::test {

inline std::unique_ptr<TfrPage> paperPage(std::int32_t code, std::int32_t width,
                                          std::int32_t height, std::uint8_t orientation = 0,
                                          std::int32_t bin = 0xFFFF,
                                          std::uint16_t useMargins = 0xFFFF,
                                          std::array<std::int32_t, 4> margins = {}) {
    auto page = std::make_unique<TfrPage>();
    page->Size = code;
    page->PaperWidth = width;
    page->PaperHeight = height;
    page->Orientation = orientation;
    page->Bin = bin;
    page->UseMargins = useMargins;
    page->LeftMargin = margins[0];
    page->TopMargin = margins[1];
    page->RightMargin = margins[2];
    page->BottomMargin = margins[3];
    return page;
}

// Metrics in report units only: the paper width × height, and the printable area of
// printableWidth × printableHeight at (offsetX, offsetY); the whole paper by default.
struct UnitMetrics {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
    std::int32_t printableWidth = -1;   // -1: width
    std::int32_t printableHeight = -1;  // -1: height
};

inline void setUnitMetrics(TfrPage& page, const UnitMetrics& units) {
    using M = TfrPageMetrics;
    page.Metrics[M::PaperWidthUnits] = units.width;
    page.Metrics[M::PaperHeightUnits] = units.height;
    page.Metrics[M::OffsetXUnits] = units.offsetX;
    page.Metrics[M::OffsetYUnits] = units.offsetY;
    page.Metrics[M::PrintableWidthUnits] =
        units.printableWidth < 0 ? units.width : units.printableWidth;
    page.Metrics[M::PrintableHeightUnits] =
        units.printableHeight < 0 ? units.height : units.printableHeight;
}

}  // namespace fr::test
