#pragma once
// The platform's number formatting settings and conversions between numbers and text.

#include <cstdint>
#include <string>
#include <string_view>

namespace fr {

class FormatSettings {
public:
    // The decimal separator of the current format settings (TFormatSettings::current()).
    static char decimalSeparator();
    // Replaces it (the display formats switch it while formatting; tests).
    static void setDecimalSeparator(char separator);
};

// Decimal (and $-prefixed hexadecimal) text with optional sign and surrounding blanks, as
// the platform's StrToInt takes it; raises ConvertError "'%s' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);
bool TryStrToInt(std::string_view text, std::int32_t& value);
// The locale's decimal separator; raises ConvertError for anything else.
double StrToFloat(std::string_view text);
bool TryStrToFloat(std::string_view text, double& value);
// 15 significant digits, the shortest form, exponent as E+n only when needed ("1E15").
std::string FloatToStr(double value);

}  // namespace fr
