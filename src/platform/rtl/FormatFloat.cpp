#include "platform/rtl/FormatFloat.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/CodePage.h"
#include "platform/rtl/FloatToDecimal.h"
#include "platform/rtl/FloatToStrF.h"

namespace fr {
namespace {

constexpr int kFormatPrecision = 15;
// Values with this many digits before the point are written in general notation.
constexpr int kMostIntegerDigits = 18;

bool isQuote(char c) {
    return c == '\'' || c == '"';
}

// The end of the quoted text that starts at `i` (one past its closing quote).
std::size_t skipQuoted(std::string_view text, std::size_t i) {
    char quote = text[i++];
    while (i < text.size() && text[i] != quote)
        ++i;
    return i < text.size() ? i + 1 : i;
}

bool isExponentMark(std::string_view text, std::size_t i) {
    return (text[i] == 'E' || text[i] == 'e') && i + 1 < text.size() &&
           (text[i + 1] == '+' || text[i + 1] == '-');
}

// The up to three sections of a pattern; missing ones are empty.
std::array<std::string_view, 3> splitSections(std::string_view pattern) {
    std::array<std::string_view, 3> sections{};
    std::size_t start = 0;
    int index = 0;
    for (std::size_t i = 0; i < pattern.size() && index < 3;) {
        if (isQuote(pattern[i])) {
            i = skipQuoted(pattern, i);
        } else if (pattern[i] == ';') {
            sections[static_cast<std::size_t>(index++)] = pattern.substr(start, i - start);
            start = ++i;
        } else {
            ++i;
        }
    }
    if (index < 3) sections[static_cast<std::size_t>(index)] = pattern.substr(start);
    return sections;
}

// What a section asks for.
struct Layout {
    int digitCount = 0;      // placeholders, 0 and #
    int decimalIndex = 0;    // placeholders before the first "."
    int forcedInteger = 0;   // integer places always written (from the leftmost 0)
    int forcedFraction = 0;  // places after the point always written (to the rightmost 0)
    bool thousands = false;
    bool scientific = false;
};

Layout scanSection(std::string_view section, const CodePage& codePage) {
    Layout layout;
    int firstZero = -1;
    int lastZero = -1;
    bool point = false;
    for (std::size_t i = 0; i < section.size();) {
        char c = section[i];
        if (isQuote(c)) {
            i = skipQuoted(section, i);
            continue;
        }
        if (c == '0' || c == '#') {
            if (c == '0') {
                if (firstZero < 0) firstZero = layout.digitCount;
                lastZero = layout.digitCount;
            }
            ++layout.digitCount;
        } else if (c == '.') {
            if (!point) layout.decimalIndex = layout.digitCount;
            point = true;
        } else if (c == ',') {
            layout.thousands = true;
        } else if (isExponentMark(section, i)) {
            layout.scientific = true;
            i += 2;
            while (i < section.size() && section[i] == '0')
                ++i;
            continue;
        } else {
            // A double-byte character is literal as a whole (its second byte may be an E).
            i += codePage.charLength(section, i);
            continue;
        }
        ++i;
    }
    if (!point) layout.decimalIndex = layout.digitCount;
    if (firstZero >= 0) layout.forcedInteger = std::max(0, layout.decimalIndex - firstZero);
    if (lastZero >= 0) layout.forcedFraction = std::max(0, lastZero + 1 - layout.decimalIndex);
    return layout;
}

// Writes one section with the rounded value.
class SectionWriter {
public:
    SectionWriter(const Layout& layout, const TFloatRec& rec, const TFormatSettings& settings,
                  const CodePage& codePage, std::string& out)
        : layout_(layout), rec_(rec), settings_(settings), codePage_(codePage), out_(out) {
        thousands_ = layout.thousands ? settings.ThousandSeparator : '\0';
        if (layout.scientific) {
            // The mantissa keeps the pattern's integer places; the exponent takes the rest.
            integerDigits_ = layout.decimalIndex;
            exponent_ = rec.isZero() ? 0 : rec.Exponent - layout.decimalIndex;
        } else {
            integerDigits_ = rec.Exponent;
        }
        int significantFraction = rec.DigitCount - integerDigits_;
        fractionPlaces_ = std::max(layout.forcedFraction, significantFraction);
    }

    void write(std::string_view section) {
        int placeholder = 0;
        bool point = false;
        for (std::size_t i = 0; i < section.size();) {
            char c = section[i];
            if (isQuote(c)) {
                std::size_t end = skipQuoted(section, i);
                std::size_t close = end - (end > i + 1 && section[end - 1] == c ? 1 : 0);
                out_.append(section.substr(i + 1, close - i - 1));
                i = end;
                continue;
            }
            if (c == '0' || c == '#') {
                writePlace(layout_.decimalIndex - placeholder++);
            } else if (c == '.') {
                if (!point) {
                    writeExtraIntegerDigits();
                    if (fractionPlaces_ > 0) out_ += settings_.DecimalSeparator;
                }
                point = true;
            } else if (c == ',') {
                // Only switches the separators on.
            } else if (layout_.scientific && isExponentMark(section, i)) {
                writeExponent(c, section[i + 1] == '+', section, i);
                continue;
            } else {
                std::size_t length = codePage_.charLength(section, i);
                out_.append(section.substr(i, length));
                i += length;
                continue;
            }
            ++i;
        }
    }

private:
    // One placeholder: position p >= 1 is the p-th integer place, p <= 0 the (1 - p)-th
    // place after the point.
    void writePlace(int p) {
        if (p >= 1) {
            writeExtraIntegerDigits();
            bool digit = p <= integerDigits_;
            bool forced = p <= layout_.forcedInteger || (layout_.scientific && p == 1);
            if (!digit && !forced) return;
            out_ += digit ? rec_.digit(integerDigits_ - p) : '0';
            if (thousands_ && p > 1 && (p - 1) % 3 == 0) out_ += thousands_;
            return;
        }
        int place = -p;  // 0 for the first place after the point
        if (place < fractionPlaces_) out_ += rec_.digit(integerDigits_ + place);
    }

    // The integer digits beyond the pattern's places come before its first place.
    void writeExtraIntegerDigits() {
        if (extraWritten_) return;
        extraWritten_ = true;
        if (layout_.scientific) return;
        for (int p = integerDigits_; p > layout_.decimalIndex; --p) {
            out_ += rec_.digit(integerDigits_ - p);
            if (thousands_ && p > 1 && (p - 1) % 3 == 0) out_ += thousands_;
        }
    }

    void writeExponent(char mark, bool alwaysSign, std::string_view section, std::size_t& i) {
        out_ += mark;
        if (exponent_ < 0) {
            out_ += '-';
        } else if (alwaysSign) {
            out_ += '+';
        }
        i += 2;
        int zeros = 0;
        while (i < section.size() && section[i] == '0') {
            ++zeros;
            ++i;
        }
        std::string digits = std::to_string(std::abs(exponent_));
        int minimum = std::min(zeros, 4);
        if (static_cast<int>(digits.size()) < minimum)
            out_.append(static_cast<std::size_t>(minimum) - digits.size(), '0');
        out_ += digits;
    }

    const Layout& layout_;
    const TFloatRec& rec_;
    const TFormatSettings& settings_;
    const CodePage& codePage_;
    std::string& out_;
    char thousands_;
    int integerDigits_ = 0;
    int exponent_ = 0;
    int fractionPlaces_ = 0;
    bool extraWritten_ = false;
};

}  // namespace

std::string FormatFloat(std::string_view pattern, double value, const TFormatSettings& settings) {
    if (!std::isfinite(value)) return FloatToStr(value, settings);
    const auto sections = splitSections(pattern);
    // A missing or empty section for negative values or zero gives way to the first.
    int used = value == 0 ? 2 : (std::signbit(value) ? 1 : 0);
    if (used > 0 && sections[static_cast<std::size_t>(used)].empty()) used = 0;
    const std::string_view section = sections[static_cast<std::size_t>(used)];
    if (section.empty()) return FloatToStr(value, settings);
    const CodePage& codePage = CodePage::ansi();
    const Layout layout = scanSection(section, codePage);
    TFloatRec rec;
    if (layout.scientific) {
        FloatToDecimal(rec, value, std::min(layout.digitCount, 18), 9999);
    } else {
        FloatToDecimal(rec, value, kFormatPrecision, layout.digitCount - layout.decimalIndex);
        if (rec.Exponent >= kMostIntegerDigits) return FloatToStr(value, settings);
    }
    std::string out;
    // The rounded value decides the sign: what rounds to zero has none.
    if (rec.Negative && used == 0) out += '-';
    SectionWriter(layout, rec, settings, codePage, out).write(section);
    return out;
}

std::string FormatFloat(std::string_view pattern, double value) {
    return FormatFloat(pattern, value, TFormatSettings::current());
}

}  // namespace fr
