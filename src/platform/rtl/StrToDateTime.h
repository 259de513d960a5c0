#pragma once
// Dates and times read from text under the format settings: the numbers of a date in the
// order of the short date pattern (day, month and year; month, day and year; or year,
// month and day) separated by the date separator; a time as hours with optional minutes,
// seconds and milliseconds separated by the time separator, with an optional AM or PM
// mark before or after it. Blanks around the parts are skipped.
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
