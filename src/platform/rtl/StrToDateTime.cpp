/*
 * Reads dates and times with one cursor that moves left to right over the text. Each Try function
 * builds a Scanner, lets it read a date, a time or both, and accepts the text only if the cursor
 * ends at its end, so leftovers make the whole text fail. The caller's value is written on success
 * only. The functions that raise errors wrap the Try ones, and the overloads without settings use
 * the process-wide current ones.
 */
#include "platform/rtl/StrToDateTime.h"

#include <ctime>
#include <string>

#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/rtl/DateTimeEncoding.h"

namespace fr {
namespace {

// The order of day, month and year: the order in which their letters first appear in the
// short date pattern (quoted texts aside), the missing ones after them as month, day, year.
std::string dateOrder(std::string_view pattern) {
    // The result holds each of the three letters once, whatever the pattern, so date() can index
    // three places: "dd/mm/yyyy" gives "dmy", "yyyy" gives "ymd" and an empty pattern gives "mdy".
    std::string order;
    char quote = 0;
    for (char c : pattern) {
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            continue;
        }
        // Setting bit 0x20 makes an upper-case ASCII letter lower case, so "DD" counts as "dd".
        char letter = static_cast<char>(c | 0x20);
        if ((letter == 'd' || letter == 'm' || letter == 'y') &&
            order.find(letter) == std::string::npos)
            order += letter;
    }
    for (char letter : {'m', 'd', 'y'})
        if (order.find(letter) == std::string::npos) order += letter;
    return order;
}

// Goes by the local time zone; tm_year counts from 1900.
int currentYear() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

// A cursor over text it does not own, so that text must outlive it. position_ never passes the end
// of text_. A failed read may leave the cursor further on, so reading the text another way needs a
// new Scanner.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    bool atEnd() const { return position_ >= text_.size(); }

    void skipBlanks() {
        while (position_ < text_.size() && text_[position_] == ' ')
            ++position_;
    }
    // Digits up to a value of four places (leading zeros do not count); their number is
    // the number of characters read.
    bool number(int& value, int& length) {
        // The limit on n stops the loop after four significant digits, so n cannot overflow:
        // "20245" reads 2024 and leaves "5". "007" gives 7 with length 3. Without a digit the
        // outputs stay unwritten.
        skipBlanks();
        std::size_t start = position_;
        int n = 0;
        while (position_ < text_.size() && text_[position_] >= '0' && text_[position_] <= '9' &&
               n < 1000) {
            n = n * 10 + (text_[position_] - '0');
            ++position_;
        }
        if (position_ == start) return false;
        value = n;
        length = static_cast<int>(position_ - start);
        return true;
    }
    bool number(int& value) {
        int length;
        return number(value, length);
    }
    bool character(char c) {
        skipBlanks();
        if (position_ < text_.size() && text_[position_] == c) {
            ++position_;
            return true;
        }
        return false;
    }
    // A word such as an AM mark, compared without regard to case.
    bool word(std::string_view word) {
        skipBlanks();
        // An empty mark must fail here, or it would match at any position and turn every time into
        // a morning one.
        if (word.empty() || text_.size() - position_ < word.size()) return false;
        if (!CodePage::ansi().sameText(text_.substr(position_, word.size()), word)) return false;
        position_ += word.size();
        return true;
    }

    bool date(double& value, const TFormatSettings& settings) {
        const char separator = settings.DateSeparator;
        int numbers[3], lengths[3];
        if (!(number(numbers[0], lengths[0]) && character(separator) &&
              number(numbers[1], lengths[1])))
            return false;
        std::string order = dateOrder(settings.ShortDateFormat);
        int year = 0, month = 0, day = 0;
        // Text such as "5/6/" fails only at the number, so it takes the other branch with its last
        // separator already read.
        if (character(separator) && number(numbers[2], lengths[2])) {
            int yearLength = 4;
            for (int i = 0; i < 3; ++i) {
                switch (order[static_cast<std::size_t>(i)]) {
                    case 'd':
                        day = numbers[i];
                        break;
                    case 'm':
                        month = numbers[i];
                        break;
                    default:
                        year = numbers[i];
                        yearLength = lengths[i];
                        break;
                }
            }
            // The length as written decides, not the value: "05" goes through the window, "005" is
            // the year 5.
            if (yearLength <= 2) {
                int window = settings.TwoDigitYearCenturyWindow;
                // The window starts at base and spans a hundred years. In 2025 with a window of
                // 50, base is 1975: 80 becomes 1980, while 30 becomes 1930, lies before base and
                // moves to 2030. With a window of 0, the year simply joins the current century.
                int base = currentYear() - window;
                year += base / 100 * 100;
                if (window > 0 && year < base) year += 100;
            }
        } else {
            // Day and month of the current year, in the order the pattern has them.
            year = currentYear();
            bool dayFirst = order.find('d') < order.find('m');
            day = numbers[dayFirst ? 0 : 1];
            month = numbers[dayFirst ? 1 : 0];
        }
        // One separator may follow the last number, as in "31.12.2024." with a dot. The blanks go
        // too, so that atEnd() holds after trailing ones and a time can start right here.
        character(separator);
        skipBlanks();
        return TryEncodeDate(year, month, day, value);
    }

    bool time(double& value, const TFormatSettings& settings) {
        // A mark read here rules out a second one below: in "AM 10 AM" the last mark stays unread
        // and the callers reject the text.
        int base = meridiem(settings);
        int hour, minute = 0, second = 0, millisecond = 0;
        if (!number(hour)) return false;
        // Each separator commits to a number after it: "10" is a time, "10:" is not. Milliseconds
        // are looked for only after seconds.
        if (character(settings.TimeSeparator)) {
            if (!number(minute)) return false;
            if (character(settings.TimeSeparator)) {
                if (!number(second)) return false;
                if (character(settings.DecimalSeparator) && !number(millisecond)) return false;
            }
        }
        if (base < 0) base = meridiem(settings);
        if (base >= 0) {
            // With a mark the hour must be 1 to 12, and 12 counts as 0 before the half day is
            // added: 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15.
            if (hour == 0 || hour > 12) return false;
            if (hour == 12) hour = 0;
            hour += base;
        }
        skipBlanks();
        return TryEncodeTime(hour, minute, second, millisecond, value);
    }

private:
    // 0 after an AM mark, 12 after a PM mark, -1 without one.
    int meridiem(const TFormatSettings& settings) {
        // Empty marks in the settings never match, which leaves the English ones to be tried.
        if (word(settings.TimeAMString) || word("AM")) return 0;
        if (word(settings.TimePMString) || word("PM")) return 12;
        return -1;
    }

    std::string_view text_;
    std::size_t position_ = 0;
};

// Never returns, so the callers below reach their return statement only with value set.
[[noreturn]] void fail(std::string_view text, const char* what) {
    throw ConvertError("'" + std::string(text) + "' is not a valid " + what);
}

}  // namespace

bool TryStrToDate(std::string_view text, double& value, const TFormatSettings& settings) {
    Scanner scanner(text);
    double date;
    if (!scanner.date(date, settings) || !scanner.atEnd()) return false;
    value = date;
    return true;
}

bool TryStrToTime(std::string_view text, double& value, const TFormatSettings& settings) {
    Scanner scanner(text);
    double time;
    if (!scanner.time(time, settings) || !scanner.atEnd()) return false;
    value = time;
    return true;
}

bool TryStrToDateTime(std::string_view text, double& value, const TFormatSettings& settings) {
    // time starts at 0 so that a date alone means its midnight. For dates before day 0 the
    // fraction is subtracted: day -2 at 06:00 is -2.25.
    Scanner scanner(text);
    double date, time = 0;
    if (scanner.date(date, settings) && (scanner.atEnd() || scanner.time(time, settings)) &&
        scanner.atEnd()) {
        // Before 30 December 1899 the time still counts forward from the day's midnight.
        value = date >= 0 ? date + time : date - time;
        return true;
    }
    // Starts again from the first character, since the failed attempt has moved the cursor.
    return TryStrToTime(text, value, settings);
}

// current() is one shared object that callers can change, so a change to it affects later calls.
bool TryStrToDate(std::string_view text, double& value) {
    return TryStrToDate(text, value, TFormatSettings::current());
}
bool TryStrToTime(std::string_view text, double& value) {
    return TryStrToTime(text, value, TFormatSettings::current());
}
bool TryStrToDateTime(std::string_view text, double& value) {
    return TryStrToDateTime(text, value, TFormatSettings::current());
}

double StrToDate(std::string_view text, const TFormatSettings& settings) {
    double value;
    if (!TryStrToDate(text, value, settings)) fail(text, "date");
    return value;
}
double StrToTime(std::string_view text, const TFormatSettings& settings) {
    double value;
    if (!TryStrToTime(text, value, settings)) fail(text, "time");
    return value;
}
double StrToDateTime(std::string_view text, const TFormatSettings& settings) {
    double value;
    if (!TryStrToDateTime(text, value, settings)) fail(text, "date and time");
    return value;
}
double StrToDate(std::string_view text) {
    return StrToDate(text, TFormatSettings::current());
}
double StrToTime(std::string_view text) {
    return StrToTime(text, TFormatSettings::current());
}
double StrToDateTime(std::string_view text) {
    return StrToDateTime(text, TFormatSettings::current());
}

}  // namespace fr
