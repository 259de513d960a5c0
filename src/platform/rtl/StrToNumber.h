#pragma once
// Numbers read from text as the platform reads them.

#include <cstdint>
#include <string_view>

#include "platform/rtl/TFormatSettings.h"

namespace fr {

// Decimal (and $- or 0x-prefixed hexadecimal) text with optional sign and leading blanks;
// raises ConvertError "'%s' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);
bool TryStrToInt(std::string_view text, std::int32_t& value);

// Digits with the settings' decimal separator and an optional exponent, blanks around
// them; no thousands separators. Raises ConvertError
// "'%s' is not a valid floating point value".
double StrToFloat(std::string_view text);
double StrToFloat(std::string_view text, const TFormatSettings& settings);
bool TryStrToFloat(std::string_view text, double& value);
bool TryStrToFloat(std::string_view text, double& value, const TFormatSettings& settings);

}  // namespace fr
