#pragma once
// Numbers as text by a pattern, the platform's FormatFloat:
//   0  a digit, a zero where the value has none;   #  a digit where the value has one;
//   .  the decimal separator (the first one; later ones are ignored);
//   ,  anywhere: thousands separators between the groups of the integer digits;
//   E+ E- e+ e-  scientific notation, the zeros after it the least exponent digits (up to
//      four), E+ writing the exponent's sign always, E- only when negative;
//   'text' "text"  literal text;   ;  separates sections: for positive values and zero,
//      negative values, zero. An empty or missing section for negative values or zero
//      gives way to the first; an empty first section (or pattern) writes the value as
//      FloatToStr does.
// The value is rounded, halves away from zero, to the places the pattern shows and to at
// most 15 significant digits. Digits before the point beyond the pattern's placeholders
// all appear; a value of 18 or more integer digits is written as FloatToStr does. Under
// the first section a negative value is preceded by a minus sign, unless it rounds to
// zero ("0.00", never "-0.00"); a negative section writes what it holds.

#include <string>
#include <string_view>

#include "platform/rtl/TFormatSettings.h"

namespace fr {

std::string FormatFloat(std::string_view pattern, double value);
std::string FormatFloat(std::string_view pattern, double value, const TFormatSettings& settings);

}  // namespace fr
