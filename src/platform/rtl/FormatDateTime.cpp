/*
 * Writes a date value as text by walking a pattern from left to right. FormatDateTime decodes the
 * value once and hands the parts to a DateTimeWriter, which measures each run of equal letters and
 * appends the matching part to one shared output string. Specifiers that stand for a whole format
 * from the settings send that format through the same writer one level down. The named shortcuts
 * such as DateToStr are fixed patterns passed to FormatDateTime.
 */
#include "platform/rtl/FormatDateTime.h"

#include "platform/CodePage.h"
#include "platform/rtl/DateTimeEncoding.h"

namespace fr {
namespace {

// Changes only A to Z and ignores the locale, so bytes of national characters pass through
// unchanged.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// `word` must be in lower case, since only the text is folded. `at` must not exceed the text's
// length, or the unsigned subtraction wraps round.
bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view word) {
    if (text.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lowerAscii(text[at + i]) != word[i]) return false;
    return true;
}

bool isQuote(char c) {
    return c == '\'' || c == '"';
}

// Whether a pattern has an am/pm mark outside its quoted texts.
bool usesTwelveHours(std::string_view pattern) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (isQuote(pattern[i])) {
            char quote = pattern[i];
            // Stops on the closing quote, and the outer loop's increment then steps past it.
            while (++i < pattern.size() && pattern[i] != quote) {
            }
        } else if (startsWithNoCase(pattern, i, "am/pm") || startsWithNoCase(pattern, i, "a/p") ||
                   startsWithNoCase(pattern, i, "ampm")) {
            return true;
        }
    }
    return false;
}

// Keeps references only, so the decoded time, the settings and the output string must outlive the
// writer.
class DateTimeWriter {
public:
    DateTimeWriter(const DecodedDateTime& time, const TFormatSettings& settings, std::string& out)
        : time_(time), settings_(settings), out_(out) {}

    // Patterns that the specifiers name (short date, long time, ...) are written one level
    // deep; deeper ones write nothing, so a pattern that names itself ends.
    void write(std::string_view pattern, int depth) {
        // The mark usually stands behind the hour, so the whole pattern is searched before
        // anything is written. A nested pattern is searched on its own: a mark in the long time
        // format does not affect an h in the pattern that named it.
        const bool twelveHours = usesTwelveHours(pattern);
        const CodePage& codePage = CodePage::ansi();
        // True while an m or mm would mean minutes. An hour sets it, any other specifier clears
        // it, and literals leave it alone except for a space. So in "hh:mm" the mm is minutes,
        // while in "yyyy-mm" it is the month.
        bool afterHour = false;
        for (std::size_t i = 0; i < pattern.size();) {
            const char c = pattern[i];
            const char letter = lowerAscii(c);
            std::size_t count = 1;
            // Case is ignored within a run, so "Hh" counts as two.
            while (i + count < pattern.size() && lowerAscii(pattern[i + count]) == letter)
                ++count;
            bool hour = false;
            switch (letter) {
                case 'y':
                    // A run of three or more gives at least four digits: the year 2005 is "05" for
                    // yy and "2005" for yyy.
                    number(count <= 2 ? time_.year % 100 : time_.year, count <= 2 ? 2 : 4);
                    break;
                case 'm':
                    if (afterHour && count <= 2) {
                        number(time_.minute, static_cast<int>(count));
                    } else if (count <= 2) {
                        number(time_.month, static_cast<int>(count));
                    } else {
                        // Months count from 1 and the name tables from 0; the weekday below is
                        // shifted the same way.
                        out_ += (count == 3 ? settings_.ShortMonthNames
                                            : settings_.LongMonthNames)[time_.month - 1];
                    }
                    break;
                case 'd':
                    if (count <= 2) {
                        number(time_.day, static_cast<int>(count));
                    } else if (count <= 4) {
                        out_ += (count == 3 ? settings_.ShortDayNames
                                            : settings_.LongDayNames)[time_.dayOfWeek - 1];
                    } else {
                        nested(count == 5 ? settings_.ShortDateFormat : settings_.LongDateFormat,
                               depth);
                    }
                    break;
                case 'h': {
                    int h = time_.hour;
                    // Midnight and noon both show 12: hour 0 becomes 12, 12 stays, 15 becomes 3.
                    if (twelveHours) h = h == 0 ? 12 : (h > 12 ? h - 12 : h);
                    number(h, count >= 2 ? 2 : 1);
                    hour = true;
                    break;
                }
                case 'n':
                    number(time_.minute, count >= 2 ? 2 : 1);
                    break;
                case 's':
                    number(time_.second, count >= 2 ? 2 : 1);
                    break;
                case 'z':
                    number(time_.millisecond, count >= 2 ? 3 : 1);
                    break;
                case 't':
                    nested(count == 1 ? settings_.ShortTimeFormat : settings_.LongTimeFormat,
                           depth);
                    break;
                case 'c':
                    nested(settings_.ShortDateFormat, depth);
                    // At exact midnight the space is left out along with the time.
                    if (time_.hour || time_.minute || time_.second || time_.millisecond) {
                        out_ += ' ';
                        nested(settings_.LongTimeFormat, depth);
                    }
                    break;
                case 'a':
                    // The length of the mark replaces the run length. In "aa/p" the run is 2 but
                    // no mark starts at the first a; that one is written as "A", and the next step
                    // finds "a/p".
                    count = meridiem(pattern, i);
                    if (count == 0) {
                        // No mark after all: a letter like any other.
                        count = literal(pattern, i, codePage);
                    }
                    break;
                default:
                    // Handles one character or one quoted text, not the whole run. The `continue`
                    // skips the reset of afterHour below, which lets minutes be recognised across
                    // a separator.
                    count = literal(pattern, i, codePage);
                    if (c == ' ') afterHour = false;
                    i += count;
                    continue;
            }
            afterHour = hour;
            i += count;
        }
    }

private:
    void nested(const std::string& pattern, int depth) {
        // Only the caller's pattern, at depth 0, gets through. A short date format that contains
        // "c" adds nothing for it.
        if (depth < 1) write(pattern, depth + 1);
    }

    // Pads to the width but never cuts, so 12 at width 1 is still "12".
    void number(int value, int width) {
        std::string digits = std::to_string(value);
        if (static_cast<int>(digits.size()) < width)
            out_.append(static_cast<std::size_t>(width) - digits.size(), '0');
        out_ += digits;
    }

    // An am/pm mark at `at`; its length, 0 when there is none.
    std::size_t meridiem(std::string_view pattern, std::size_t at) {
        const bool pm = time_.hour >= 12;
        if (startsWithNoCase(pattern, at, "am/pm")) {
            // Copies the letters from the pattern itself, which keeps their case: at 15 hours
            // "AM/PM" gives "PM" and "am/pm" gives "pm".
            out_.append(pattern.substr(at + (pm ? 3 : 0), 2));
            return 5;
        }
        if (startsWithNoCase(pattern, at, "a/p")) {
            out_ += pattern[at + (pm ? 2 : 0)];
            return 3;
        }
        if (startsWithNoCase(pattern, at, "ampm")) {
            out_ += pm ? settings_.TimePMString : settings_.TimeAMString;
            return 4;
        }
        return 0;
    }

    // Text that is no specifier at `at`; its length.
    std::size_t literal(std::string_view pattern, std::size_t at, const CodePage& codePage) {
        const char c = pattern[at];
        if (isQuote(c)) {
            std::size_t end = pattern.find(c, at + 1);
            // A quote that is never closed runs to the end of the pattern. The returned length
            // counts the closing quote only if there is one.
            if (end == std::string_view::npos) end = pattern.size();
            out_.append(pattern.substr(at + 1, end - at - 1));
            return end < pattern.size() ? end - at + 1 : end - at;
        }
        if (c == '/') {
            out_ += settings_.DateSeparator;
        } else if (c == ':') {
            out_ += settings_.TimeSeparator;
        } else if (c >= 'a' && c <= 'z') {
            out_ += static_cast<char>(c - 32);
        } else {
            // Takes a multi-byte character whole, so that its later bytes are not read as
            // specifiers or quotes.
            std::size_t length = codePage.charLength(pattern, at);
            out_.append(pattern.substr(at, length));
            return length;
        }
        return 1;
    }

    const DecodedDateTime& time_;
    const TFormatSettings& settings_;
    std::string& out_;
};

}  // namespace

std::string FormatDateTime(std::string_view pattern, double value,
                           const TFormatSettings& settings) {
    // Decoding comes first, so a value out of range raises its error before any text is built.
    const DecodedDateTime time = DecodeDateTime(value);
    std::string out;
    DateTimeWriter(time, settings, out).write(pattern.empty() ? std::string_view("c") : pattern, 0);
    return out;
}

std::string FormatDateTime(std::string_view pattern, double value) {
    return FormatDateTime(pattern, value, TFormatSettings::current());
}

std::string DateToStr(double value, const TFormatSettings& settings) {
    // Resolves to the settings' ShortDateFormat, which is thus already at the nested level and
    // cannot name further formats.
    return FormatDateTime("ddddd", value, settings);
}
std::string TimeToStr(double value, const TFormatSettings& settings) {
    return FormatDateTime("tt", value, settings);
}
std::string DateTimeToStr(double value, const TFormatSettings& settings) {
    return FormatDateTime("c", value, settings);
}
std::string DateToStr(double value) {
    return DateToStr(value, TFormatSettings::current());
}
std::string TimeToStr(double value) {
    return TimeToStr(value, TFormatSettings::current());
}
std::string DateTimeToStr(double value) {
    return DateTimeToStr(value, TFormatSettings::current());
}

}  // namespace fr
