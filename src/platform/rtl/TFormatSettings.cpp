#include "platform/rtl/TFormatSettings.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/CodePage.h"

namespace fr {
namespace {

// One locale opened for reading; nl_langinfo_l leaves the process's own locale alone.
class LocaleReader {
public:
    explicit LocaleReader(const char* name)
        : locale_(newlocale(LC_NUMERIC_MASK | LC_TIME_MASK | LC_MONETARY_MASK | LC_CTYPE_MASK, name,
                            static_cast<locale_t>(nullptr))) {
        if (locale_) {
            std::string_view codeset = nl_langinfo_l(CODESET, locale_);
            utf8_ = codeset == "UTF-8" || codeset == "utf8";
        }
    }
    ~LocaleReader() {
        if (locale_) freelocale(locale_);
    }
    LocaleReader(const LocaleReader&) = delete;
    LocaleReader& operator=(const LocaleReader&) = delete;

    bool valid() const { return locale_ != nullptr; }
    // The C and POSIX locales localize nothing: their categories keep the platform's
    // neutral settings.
    bool localized(int category) const {
        std::string_view name = nl_langinfo_l(_NL_LOCALE_NAME(category), locale_);
        return !(name == "C" || name == "POSIX" || name.starts_with("C."));
    }
    std::string_view raw(nl_item item) const {
        const char* text = nl_langinfo_l(item, locale_);
        return text ? text : "";
    }
    // A text item in the ANSI code page; the fallback when the locale's text cannot be
    // carried over (empty, or in a code set other than UTF-8 with non-ASCII bytes).
    std::string text(nl_item item, std::string_view fallback) const {
        std::string value = ansi(raw(item));
        return value.empty() ? std::string(fallback) : value;
    }
    // The first byte of a numeric item (CHAR_MAX when the locale leaves it open).
    int number(nl_item item) const {
        const char* value = nl_langinfo_l(item, locale_);
        return value ? static_cast<unsigned char>(value[0]) : CHAR_MAX;
    }
    // A text of the locale in the ANSI code page; empty when the code page cannot carry it.
    std::string ansi(std::string_view text) const {
        bool ascii = true;
        for (char c : text)
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (ascii) return std::string(text);
        if (!utf8_) return {};
        std::string converted = CodePage::ansi().fromUtf8(text);
        auto marks = [](std::string_view t) { return std::count(t.begin(), t.end(), '?'); };
        return marks(converted) > marks(text) ? std::string() : converted;
    }
    // A separator as one byte of the ANSI code page; blanks of any width become the code
    // page's no-break space when it has one, else a blank.
    char separator(nl_item item, char fallback) const {
        std::string_view value = raw(item);
        if (value.empty()) return fallback;
        if (value == "\u00A0" || value == "\u202F" || value == "\u2009") {
            std::string nbsp = ansi("\u00A0");
            return nbsp.size() == 1 && nbsp[0] != '?' ? nbsp[0] : ' ';
        }
        std::string converted = ansi(value);
        if (converted.size() == 1 && (converted[0] != '?' || value == "?")) return converted[0];
        return fallback;
    }

private:
    locale_t locale_;
    bool utf8_ = false;
};

// A strftime pattern of the locale cut into its fields and the literal texts between them.
struct PatternPart {
    char field;  // the strftime conversion letter; 0 for literal text
    std::string literal;
};

std::vector<PatternPart> parseStrftime(std::string_view pattern, const LocaleReader& locale,
                                       int depth = 0) {
    std::vector<PatternPart> parts;
    auto addLiteral = [&](std::string_view text) {
        if (text.empty()) return;
        if (parts.empty() || parts.back().field != 0) parts.push_back({0, {}});
        parts.back().literal += text;
    };
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            addLiteral(pattern.substr(i, 1));
            continue;
        }
        char c = pattern[++i];
        // Flags, widths and the E and O modifiers change nothing we keep.
        while ((c == '-' || c == '_' || c == '0' || c == '^' || c == '#' || c == 'E' || c == 'O' ||
                (c >= '1' && c <= '9')) &&
               i + 1 < pattern.size())
            c = pattern[++i];
        std::string_view expansion;
        switch (c) {
            case '%':
                addLiteral("%");
                continue;
            case 'n':
            case 't':
                addLiteral(" ");
                continue;
            case 'D':
                expansion = "%m/%d/%y";
                break;
            case 'F':
                expansion = "%Y-%m-%d";
                break;
            case 'T':
                expansion = "%H:%M:%S";
                break;
            case 'R':
                expansion = "%H:%M";
                break;
            case 'r':
                expansion = locale.raw(T_FMT_AMPM);
                break;
            default:
                parts.push_back({c, {}});
                continue;
        }
        if (depth < 2) {
            for (auto& part : parseStrftime(expansion, locale, depth + 1)) {
                if (part.field == 0) {
                    addLiteral(part.literal);
                } else {
                    parts.push_back(std::move(part));
                }
            }
        }
    }
    return parts;
}

// The pattern letters of one strftime field; empty for fields the platform's patterns
// do not have (time zones, week numbers).
std::string_view fieldPattern(char field) {
    switch (field) {
        case 'd':
            return "dd";
        case 'e':
            return "d";
        case 'm':
            return "mm";
        case 'b':
        case 'h':
            return "mmm";
        case 'B':
            return "mmmm";
        case 'y':
            return "yy";
        case 'Y':
            return "yyyy";
        case 'a':
            return "ddd";
        case 'A':
            return "dddd";
        case 'H':
        case 'I':
            return "hh";
        case 'k':
        case 'l':
            return "h";
        case 'M':
            return "nn";
        case 'S':
            return "ss";
        case 'p':
        case 'P':
            return "AMPM";
        default:
            return {};
    }
}

bool isDateField(char field) {
    return std::strchr("demyYbhBaA", field) != nullptr;
}

// Literal text as pattern text: letters and quotes go between double quotes; the
// separator itself becomes the placeholder for the settings' separator.
std::string literalPattern(std::string_view text, char separator, char placeholder) {
    std::string out;
    std::string quoted;
    auto flush = [&] {
        if (!quoted.empty()) out += '"' + quoted + '"';
        quoted.clear();
    };
    for (char c : text) {
        if (c == separator) {
            flush();
            out += placeholder;
        } else if (static_cast<unsigned char>(c) >= 0x80 || (c >= 'A' && c <= 'Z') ||
                   (c >= 'a' && c <= 'z') || c == '"' || c == '\'' || c == '/' || c == ':') {
            if (c != '"') quoted += c;
        } else {
            flush();
            out += c;
        }
    }
    flush();
    return out;
}

// The separator of a pattern: the first character of the literal after the first of the
// given fields, when that is a single-byte punctuation mark or blank.
char separatorAfter(const std::vector<PatternPart>& parts, bool (*isField)(char), char fallback) {
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        if (parts[i].field == 0 || !isField(parts[i].field)) continue;
        if (parts[i + 1].field != 0 || parts[i + 1].literal.empty()) return fallback;
        for (char c : parts[i + 1].literal) {
            if (c == ' ' && parts[i + 1].literal.size() > 1) continue;
            auto byte = static_cast<unsigned char>(c);
            bool punctuation = byte < 0x80 && !(c >= '0' && c <= '9') && !(c >= 'A' && c <= 'Z') &&
                               !(c >= 'a' && c <= 'z');
            return punctuation ? c : fallback;
        }
    }
    return fallback;
}

bool isHourField(char field) {
    return std::strchr("HIkl", field) != nullptr;
}

// Whether a literal of a pattern holds more than separators and blanks (時, 分, "Uhr").
bool isWordy(std::string_view literal) {
    for (char c : literal)
        if (static_cast<unsigned char>(c) >= 0x80 || std::isalpha(static_cast<unsigned char>(c)))
            return true;
    return false;
}

void readDates(const LocaleReader& locale, TFormatSettings& settings) {
    auto parts = parseStrftime(locale.raw(D_FMT), locale);
    settings.DateSeparator = separatorAfter(parts, isDateField, '/');
    // The short form is the numbers in the locale's order, joined by the separator.
    std::string shortFormat;
    std::string order;
    bool wordy = false;
    for (const auto& part : parts) {
        if (part.field == 0) {
            wordy = wordy || isWordy(part.literal);
            continue;
        }
        std::string_view pattern = fieldPattern(part.field);
        if (pattern.empty() || !isDateField(part.field) ||
            (pattern[0] == 'd' && pattern.size() > 2))
            continue;
        char kind = pattern[0];
        if (order.find(kind) != std::string::npos) continue;
        order += kind;
        if (!shortFormat.empty()) shortFormat += '/';
        shortFormat += kind == 'm' && pattern.size() > 2 ? "mm" : std::string(pattern);
    }
    if (order.size() == 3) settings.ShortDateFormat = shortFormat;
    std::string longFormat;
    bool carried = true;
    for (const auto& part : parts) {
        if (part.field != 0) {
            longFormat += fieldPattern(part.field);
            continue;
        }
        std::string literal = locale.ansi(part.literal);
        carried = carried && !literal.empty();
        longFormat += literalPattern(literal, '\0', '\0');
    }
    if (wordy && carried) {
        // Dates written with words (年, 月, 日): the locale's own pattern is the long form.
        settings.LongDateFormat = longFormat;
    } else if (!order.empty() && order[0] != 'm') {
        settings.LongDateFormat = "dddd, d mmmm yyyy";
    }
}

void readTimes(const LocaleReader& locale, TFormatSettings& settings) {
    auto parts = parseStrftime(locale.raw(T_FMT), locale);
    settings.TimeSeparator = separatorAfter(parts, isHourField, ':');
    // The short form drops the seconds with their word after them (秒) or else with the
    // separator before them.
    std::size_t seconds = parts.size(), dropped = parts.size();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].field != 'S') continue;
        seconds = i;
        if (i + 1 < parts.size() && parts[i + 1].field == 0 && isWordy(parts[i + 1].literal)) {
            dropped = i + 1;
        } else if (i > 0 && parts[i - 1].field == 0) {
            dropped = i - 1;
        }
    }
    std::string longFormat;
    std::string shortFormat;
    bool hours = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto& part = parts[i];
        std::string text;
        if (part.field == 0) {
            std::string literal = locale.ansi(part.literal);
            if (literal.empty()) return;  // the code page cannot write the locale's words
            text = literalPattern(literal, settings.TimeSeparator, ':');
        } else {
            text = fieldPattern(part.field);
            hours = hours || isHourField(part.field);
        }
        longFormat += text;
        if (i != seconds && i != dropped) shortFormat += text;
    }
    if (!hours) return;
    settings.LongTimeFormat = longFormat;
    settings.ShortTimeFormat = shortFormat;
    settings.TimeAMString = locale.ansi(locale.raw(AM_STR));
    settings.TimePMString = locale.ansi(locale.raw(PM_STR));
}

void readNames(const LocaleReader& locale, TFormatSettings& settings) {
    for (int i = 0; i < 12; ++i) {
        settings.ShortMonthNames[i] =
            locale.text(static_cast<nl_item>(ABMON_1 + i), settings.ShortMonthNames[i]);
        // The nominative forms, where the locale has them apart from the genitive ones.
        std::string full = locale.text(static_cast<nl_item>(ALTMON_1 + i), "");
        settings.LongMonthNames[i] =
            full.empty() ? locale.text(static_cast<nl_item>(MON_1 + i), settings.LongMonthNames[i])
                         : full;
    }
    for (int i = 0; i < 7; ++i) {
        settings.ShortDayNames[i] =
            locale.text(static_cast<nl_item>(ABDAY_1 + i), settings.ShortDayNames[i]);
        settings.LongDayNames[i] =
            locale.text(static_cast<nl_item>(DAY_1 + i), settings.LongDayNames[i]);
    }
}

// The platform's placement codes from the C library's monetary rules.
void readCurrency(const LocaleReader& locale, TFormatSettings& settings) {
    std::string symbol = locale.ansi(locale.raw(CURRENCY_SYMBOL));
    if (symbol.empty()) {
        // A symbol the code page lacks (₽): the international code instead ("RUB").
        std::string_view code = locale.raw(INT_CURR_SYMBOL);
        symbol = std::string(code.substr(0, code.find(' ')));
    }
    int precedes = locale.number(P_CS_PRECEDES);
    if (symbol.empty() || precedes == CHAR_MAX) return;
    settings.CurrencyString = symbol;
    bool spaced = locale.number(P_SEP_BY_SPACE) == 1;
    settings.CurrencyFormat = precedes ? (spaced ? 2 : 0) : (spaced ? 3 : 1);

    bool before = locale.number(N_CS_PRECEDES) == 1;
    bool negativeSpaced = locale.number(N_SEP_BY_SPACE) == 1;
    static constexpr int kNegative[5][2][2] = {
        // [sign position][symbol before][spaced]
        {{4, 15}, {0, 14}},  // parentheses
        {{5, 8}, {1, 9}},    // sign before amount and symbol
        {{7, 10}, {3, 11}},  // sign after amount and symbol
        {{6, 13}, {1, 9}},   // sign just before the symbol
        {{7, 10}, {2, 12}},  // sign just after the symbol
    };
    int position = locale.number(N_SIGN_POSN);
    if (position < 0 || position > 4) position = 1;
    settings.NegCurrFormat = kNegative[position][before][negativeSpaced];
    int digits = locale.number(FRAC_DIGITS);
    if (digits != CHAR_MAX && digits <= 18) settings.CurrencyDecimals = digits;
}

}  // namespace

TFormatSettings& TFormatSettings::current() {
    static TFormatSettings settings = fromLocale();
    return settings;
}

TFormatSettings TFormatSettings::fromLocale(const char* localeName) {
    TFormatSettings settings;
    LocaleReader locale(localeName);
    if (!locale.valid()) return settings;
    if (locale.localized(LC_NUMERIC)) {
        settings.DecimalSeparator = locale.separator(RADIXCHAR, '.');
        settings.ThousandSeparator = locale.separator(THOUSEP, ',');
        if (settings.ThousandSeparator == settings.DecimalSeparator)
            settings.ThousandSeparator = settings.DecimalSeparator == ',' ? '.' : ',';
    }
    if (locale.localized(LC_TIME)) {
        readDates(locale, settings);
        readTimes(locale, settings);
        readNames(locale, settings);
    }
    if (locale.localized(LC_MONETARY)) readCurrency(locale, settings);
    return settings;
}

}  // namespace fr
