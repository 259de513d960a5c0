#pragma once
// The report unit, 1/91.6256157635468 inch, in which objects, their sizes and page margins
// are measured, and its conversions from tenths of a millimetre (paper sizes) and device
// pixels, which round to nearest, halves to even, and to the page-setup dialog's hundredths
// of a millimetre, which truncate.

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

// Margins as the page-setup dialog gives them, in hundredths of a millimetre: 18 report
// units are 5 mm, and both ways truncate toward zero (10 units go out as 277 and come back
// as 9). Saturated at the 32-bit range.
constexpr std::int32_t hundredthsMmFromUnits(std::int32_t units) {
    return saturate32(std::int64_t{units} * 500 / 18);
}

constexpr std::int32_t unitsFromHundredthsMm(std::int32_t hundredthsMm) {
    return saturate32(std::int64_t{hundredthsMm} * 18 / 500);
}

}  // namespace fr
