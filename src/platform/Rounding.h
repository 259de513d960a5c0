#pragma once
// The one rounding rule of every conversion: to nearest, halves to even, saturating at the
// 32-bit range (NaN gives 0). std::lround rounds halves away from zero and is wrong here.

#include <cmath>
#include <cstdint>
#include <limits>

namespace fr {

inline std::int32_t roundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    double rounded = std::nearbyint(value);  // the default mode rounds halves to even
    if (rounded >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (rounded <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(rounded);
}

inline std::int64_t roundHalfEven64(double value) {
    if (std::isnan(value)) return 0;
    double rounded = std::nearbyint(value);
    if (rounded >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
    if (rounded <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(rounded);
}

// A 32-bit result of wider arithmetic, saturated instead of wrapped.
constexpr std::int32_t saturate32(std::int64_t value) {
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

}  // namespace fr
