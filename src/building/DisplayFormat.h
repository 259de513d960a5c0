#pragma once
// Display formats: how a value becomes the text that replaces a bracketed expression. Every
// report object carries a display format code (FormatCode) and string (FormatText); inside
// brackets a format suffix after " #" replaces them for one expression ([Amount #N10.2],
// [Day #Ddd.mm.yyyy], [Paid #BNo;Yes]). TfrReport::FormatValue applies a code and string.
//
// Bits of a display format code:
//   0-7    decimal separator used while a number is formatted (its character code)
//   8-15   decimals of the number sub-formats 0 to 3
//   16-23  sub-format, 0 to 4; 4 is custom: the display format string is the pattern
//   24-27  category: 0 text, 1 number, 2 date, 3 time, 4 boolean; 5 to 15 format nothing

#include <cstdint>
#include <string>

#include "platform/Variant.h"

namespace fr {

enum DisplayFormatCategory : std::uint8_t {
    kFormatText = 0,
    kFormatNumber = 1,
    kFormatDate = 2,
    kFormatTime = 3,
    kFormatBoolean = 4,
};
constexpr int kCustomSubFormat = 4;

constexpr std::int32_t DisplayFormatCode(int category, int subFormat, int decimals = 0,
                                         char decimalSeparator = 0) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(category & 0xF) << 24) |
                                     (static_cast<std::uint32_t>(subFormat & 0xFF) << 16) |
                                     (static_cast<std::uint32_t>(decimals & 0xFF) << 8) |
                                     static_cast<std::uint8_t>(decimalSeparator));
}

// count copies of c; empty for a count of 0 or less.
std::string RepeatChar(char c, int count);

// The date of value (days since 30 December 1899) in the long date form of the locale's
// format settings. Raises ConvertError outside the years 1 to 9999.
std::string LongDateText(double value);

// When expression holds " #", cuts it there and makes code and pattern the format its
// suffix names; code and pattern come in as the object's own and stay so for a suffix of
// another kind (then the pattern is the whole suffix). Returns whether there was a suffix.
// A number suffix with a digit after the N needs a number after its separator ("#N2." has
// none): ConvertError.
bool SplitFormatSuffix(std::string& expression, std::int32_t& code, std::string& pattern);

// With the HideZeros bit in flags, a value that is no string and equals 0 becomes the empty
// string; a value that cannot be compared with 0 stays.
void ApplyHideZeros(std::uint16_t flags, Variant& value);

}  // namespace fr
