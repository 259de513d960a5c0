/*
 * Maps frame widths to stored codes and back, both directions splitting at 10.
 */
#include "document/FrameWidthCode.h"

#include <cmath>

#include "platform/Rounding.h"

namespace fr {

float DecodeFrameWidth(std::int32_t code) {
    if (code <= 10) return static_cast<float>(code);
    return static_cast<float>(code / 1000.0);
}

std::int32_t EncodeFrameWidth(float width) {
    double value = width;
    if (value < 0) return 0;
    if (value <= 10 && value == std::trunc(value)) return static_cast<std::int32_t>(value);
    double thousandths = value * 1000.0;
    std::int32_t code = roundHalfEven(thousandths);
    // Code 7 would read back as 7.0, so 0.007 is stored as 11 and 0.004 as 0.
    if (code >= 1 && code <= 10) return thousandths >= 5.5 ? 11 : 0;
    return code;
}

}  // namespace fr
