/*
 * Converts calendar dates and times of day to a double counting days, and back. Both directions
 * pass through a day count from 1970, which kUnixEpochDay shifts to the platform's. The Try
 * functions leave their output untouched on failure, and the Encode functions turn that failure
 * into a ConvertError.
 */
#include "platform/rtl/DateTimeEncoding.h"

#include <cmath>

#include "platform/Exception.h"

namespace fr {
namespace {

constexpr std::int64_t kMsPerDay = 86400000;
// Day number of 1 January 1970.
constexpr std::int64_t kUnixEpochDay = 25569;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // Years start on 1 March here, so January and February belong to the year before and a leap
    // day comes last.
    y -= m <= 2;
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yoe = y - era * 400;
    // March counts as month 0: 1 March gives 2 / 5 = 0 and 1 April gives 155 / 5 = 31.
    std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t doe = z - era * 146097;
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February go back to the calendar year that daysFromCivil took them from.
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

}  // namespace

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The check also keeps the index into kDays within range.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool TryEncodeDate(int year, int month, int day, double& date) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month))
        return false;
    date = static_cast<double>(daysFromCivil(year, month, day) + kUnixEpochDay);
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, double& time) {
    if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60 ||
        millisecond < 0 || millisecond >= 1000)
        return false;
    // 06:00 is 21600000 ms, giving 0.25. The largest sum, 86399999, fits an int.
    time = static_cast<double>(((hour * 60 + minute) * 60 + second) * 1000 + millisecond) /
           static_cast<double>(kMsPerDay);
    return true;
}

double EncodeDate(int year, int month, int day) {
    double date;
    if (!TryEncodeDate(year, month, day, date))
        throw ConvertError("Invalid argument to date encode");
    return date;
}

double EncodeTime(int hour, int minute, int second, int millisecond) {
    double time;
    if (!TryEncodeTime(hour, minute, second, millisecond, time))
        throw ConvertError("Invalid argument to time encode");
    return time;
}

DecodedDateTime DecodeDateTime(double value) {
    // A cheap bound first, so that the milliseconds fit their integer; the calendar's own
    // bounds are checked on the date.
    if (!(value >= MinDateTime - 1 && value <= MaxDateTime + 1))
        throw ConvertError("Invalid argument to date encode");
    // The platform multiplies in extended precision and rounds halves to even.
    auto total = static_cast<std::int64_t>(
        std::nearbyintl(static_cast<long double>(value) * static_cast<long double>(kMsPerDay)));
    // The sign applies to the day alone and the time comes from the magnitude: -1.25 gives total
    // -108000000, so day -1 and ms 21600000, which is 06:00.
    std::int64_t magnitude = total < 0 ? -total : total;
    std::int64_t day = magnitude / kMsPerDay;
    std::int64_t ms = magnitude % kMsPerDay;
    if (total < 0) day = -day;
    DecodedDateTime result{};
    result.dayNumber = day;
    std::int64_t unixDay = day - kUnixEpochDay;
    civilFromDays(unixDay, result.year, result.month, result.day);
    // Rounding can carry the last moment of 9999 into year 10000, which the bound above lets
    // through.
    if (result.year < 1 || result.year > 9999)
        throw ConvertError("Invalid argument to date encode");
    // 30 December 1899 was a Saturday.
    result.dayOfWeek = static_cast<int>(((day + 6) % 7 + 7) % 7) + 1;
    result.hour = static_cast<int>(ms / 3600000);
    result.minute = static_cast<int>(ms / 60000 % 60);
    result.second = static_cast<int>(ms / 1000 % 60);
    result.millisecond = static_cast<int>(ms % 1000);
    return result;
}

}  // namespace fr
