#pragma once
// The report unit, 1/91.6256157635468 inch, in which objects, their sizes and page margins
// are measured, and its conversions from tenths of a millimetre (paper sizes) and device
// pixels. Every conversion to an integer rounds to nearest, halves to even.

#include <cstdint>

#include "platform/Rounding.h"

namespace fr {

constexpr double kUnitsPerInch = 91.6256157635468;
constexpr double kTenthsMmPerInch = 254;

inline std::int32_t unitsFromTenthsMm(double tenthsMm) {
    return roundHalfEven(tenthsMm * kUnitsPerInch / kTenthsMmPerInch);
}

// Report units per device pixel at a resolution; pixels convert as round(pixels * factor).
inline double unitsPerPixel(int dpi) {
    return kUnitsPerInch / dpi;
}

inline std::int32_t tenthsMmFromPixels(double pixels, int dpi) {
    return roundHalfEven(pixels / dpi * kTenthsMmPerInch);
}

}  // namespace fr
