#pragma once
// Dates and times read from text under the format settings: the numbers of a date in the
// order that day, month and year have in the short date pattern, separated by the date
// separator; a time as hours with optional minutes, seconds and milliseconds (the number
// after the decimal separator, as written: ".5" is 5 ms) separated by the time separator,
// with an AM or PM mark (the settings' or the English one) before or after it. Blanks
// around the parts are skipped.
// Results are date values (days since 30 December 1899).

#include <string_view>

#include "platform/rtl/TFormatSettings.h"

namespace fr {

// Two numbers are a day and month of the current year; a year of one or two digits falls
// in the window the settings give. Raises ConvertError "'%s' is not a valid date".
double StrToDate(std::string_view text);
double StrToDate(std::string_view text, const TFormatSettings& settings);
bool TryStrToDate(std::string_view text, double& value);
bool TryStrToDate(std::string_view text, double& value, const TFormatSettings& settings);

// Raises ConvertError "'%s' is not a valid time".
double StrToTime(std::string_view text);
double StrToTime(std::string_view text, const TFormatSettings& settings);
bool TryStrToTime(std::string_view text, double& value);
bool TryStrToTime(std::string_view text, double& value, const TFormatSettings& settings);

// A date, optionally followed by a time, or a time alone. Raises ConvertError
// "'%s' is not a valid date and time".
double StrToDateTime(std::string_view text);
double StrToDateTime(std::string_view text, const TFormatSettings& settings);
bool TryStrToDateTime(std::string_view text, double& value);
bool TryStrToDateTime(std::string_view text, double& value, const TFormatSettings& settings);

}  // namespace fr
