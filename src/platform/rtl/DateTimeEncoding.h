#pragma once
// The platform's date and time values: days since 30 December 1899 as a double, the whole
// part the day and the fraction the time of day. Before that day the fraction still counts
// forward from midnight: -1.25 is 29 December 1899, 06:00. Dates run from 1 January 0001
// to 31 December 9999.

#include <cstdint>

namespace fr {

inline constexpr double MinDateTime = -693593.0;         // 0001-01-01 00:00
inline constexpr double MaxDateTime = 2958465.99999999;  // 9999-12-31 23:59:59.999

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// False for a day that the calendar does not have, or a year outside 1 to 9999.
bool TryEncodeDate(int year, int month, int day, double& date);
// False unless hour < 24, minute < 60, second < 60 and millisecond < 1000.
bool TryEncodeTime(int hour, int minute, int second, int millisecond, double& time);
// As the Try forms; raise ConvertError "Invalid argument to date encode" / "... time encode".
double EncodeDate(int year, int month, int day);
double EncodeTime(int hour, int minute, int second, int millisecond);

// A value taken apart. The value is rounded to the millisecond as a whole, so a time just
// before midnight becomes the next day's 00:00:00.000 and never reads 24:00:00.
struct DecodedDateTime {
    int year, month, day;
    int dayOfWeek;  // 1 Sunday to 7 Saturday
    int hour, minute, second, millisecond;
    std::int64_t dayNumber;  // whole days since 30 December 1899, after the rounding
};
// Raises ConvertError "Invalid argument to date encode" outside MinDateTime..MaxDateTime
// (and for NaN).
DecodedDateTime DecodeDateTime(double value);

}  // namespace fr
