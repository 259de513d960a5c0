#pragma once
// The selected printer's description of one paper: the physical sheet, the printable area's
// offset and its size, each in device pixels and in report units. Twelve 32-bit integers in
// this order, indexed as m[TfrPageMetrics::OffsetXUnits].

#include <array>
#include <cstdint>

namespace fr {

struct TfrPageMetrics {
    enum Index : int {
        PaperWidthPixels,
        PaperHeightPixels,
        PaperWidthUnits,
        PaperHeightUnits,
        OffsetXPixels,
        OffsetYPixels,
        OffsetXUnits,
        OffsetYUnits,
        PrintableWidthPixels,
        PrintableHeightPixels,
        PrintableWidthUnits,
        PrintableHeightUnits,
    };

    std::array<std::int32_t, 12> values{};

    std::int32_t& operator[](int index) { return values[static_cast<std::size_t>(index)]; }
    std::int32_t operator[](int index) const { return values[static_cast<std::size_t>(index)]; }
    bool operator==(const TfrPageMetrics&) const = default;
};

}  // namespace fr
