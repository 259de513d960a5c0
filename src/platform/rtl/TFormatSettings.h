#pragma once
// The platform's format settings: separators, date and time patterns, month and day names
// and the currency rules that the number and date routines follow. One set is current for
// the process; it is read from the locale (LC_NUMERIC, LC_TIME, LC_MONETARY) at first use
// and may be replaced or changed at any time (the display formats switch the decimal
// separator while they format; tests install known settings).
// Texts are bytes of the ANSI code page, as every text of the model.

#include <array>
#include <string>

namespace fr {

struct TFormatSettings {
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';
    // Stands for "/" in date patterns and separates the numbers StrToDate reads.
    char DateSeparator = '/';
    // Stands for ":" in time patterns and separates the numbers StrToTime reads.
    char TimeSeparator = ':';
    std::string ShortDateFormat = "m/d/yyyy";
    std::string LongDateFormat = "dddd, mmmm d, yyyy";
    std::string ShortTimeFormat = "h:nn AMPM";
    std::string LongTimeFormat = "h:nn:ss AMPM";
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";
    // Index 0 is January; the day names start with Sunday.
    std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<std::string, 12> LongMonthNames{"January",   "February", "March",    "April",
                                               "May",       "June",     "July",     "August",
                                               "September", "October",  "November", "December"};
    std::array<std::string, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::array<std::string, 7> LongDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
    std::string CurrencyString = "$";
    // Placement of the currency string: 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $".
    int CurrencyFormat = 0;
    // Negative amounts, 0 to 15: "($1)", "-$1", "$-1", "$1-", "(1$)", "-1$", "1-$", "1$-",
    // "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)".
    int NegCurrFormat = 0;
    int CurrencyDecimals = 2;
    // A two-digit year read by StrToDate lies in the hundred years that start this many
    // years before the current one; 0 puts it in the current century.
    int TwoDigitYearCenturyWindow = 50;

    // The settings of the process, read from the locale at first use.
    static TFormatSettings& current();
    // The settings of a locale ("" for the environment's: LC_ALL, LC_* and LANG); a locale
    // that cannot be loaded gives the invariant settings.
    static TFormatSettings fromLocale(const char* localeName = "");
    // The platform's neutral settings (United States English), the members' defaults.
    static TFormatSettings invariant() { return {}; }
};

}  // namespace fr
