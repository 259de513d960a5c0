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

}  // namespace fr::test
