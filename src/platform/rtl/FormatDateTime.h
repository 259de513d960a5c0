#pragma once
// Date values (days since 30 December 1899) as text by a pattern, the platform's
// FormatDateTime. Specifiers, in upper or lower case:
//   d dd  day;  ddd dddd  short and long day name;  ddddd dddddd  short and long date;
//   m mm  month, or minutes right after an h or hh (nothing but separators between);
//   mmm mmmm  short and long month name;  yy yyyy  year;  h hh  hour;  n nn  minutes;
//   s ss  seconds;  z zzz  milliseconds;  t tt  short and long time;
//   c  short date, then the long time unless the time is midnight;
//   am/pm a/p  the 12-hour clock with the mark as written (AM/PM, a/p); ampm the settings'
//      marks; any of them makes every h of the pattern count 12 hours;
//   /  the date separator;  :  the time separator;  'text' "text"  literal text.
// Other letters are copied in upper case, other characters as they are. An empty pattern
// is "c". Raises ConvertError for a value outside the years 1 to 9999.

#include <string>
#include <string_view>

#include "platform/rtl/TFormatSettings.h"

namespace fr {

std::string FormatDateTime(std::string_view pattern, double value);
std::string FormatDateTime(std::string_view pattern, double value, const TFormatSettings& settings);

// The short date ("ddddd"), the long time ("tt") and both ("c").
std::string DateToStr(double value);
std::string DateToStr(double value, const TFormatSettings& settings);
std::string TimeToStr(double value);
std::string TimeToStr(double value, const TFormatSettings& settings);
std::string DateTimeToStr(double value);
std::string DateTimeToStr(double value, const TFormatSettings& settings);

}  // namespace fr
