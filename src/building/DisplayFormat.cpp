/*
 * Parses format suffixes and turns values into text. SplitFormatSuffix takes a suffix off an
 * expression and packs it into a code and a pattern; TfrReport::FormatValue unpacks the code and
 * picks the formatter for its category. The two halves must agree on the bit layout and on the
 * pattern being stored without its leading letter. Number formatting changes the decimal separator
 * in the current format settings, which FormatValue restores on every way out.
 */
#include "building/DisplayFormat.h"

#include <exception>

#include "document/TfrGlobals.h"
#include "document/TfrMemoView.h"
#include "document/TfrReport.h"
#include "platform/CodePage.h"
#include "platform/rtl/FloatToStrF.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrToNumber.h"
#include "platform/rtl/TFormatSettings.h"
#include "platform/rtl/Trim.h"
#include "platform/rtl/VariantArithmetic.h"

namespace fr {
namespace {

constexpr std::size_t kMaxPatternLength = 255;

// The limit counts bytes, and the cut moves back to a character boundary so that no double-byte
// character is split.
std::string cut(std::string_view text, std::size_t maxLength = kMaxPatternLength) {
    return std::string(text.substr(0, CodePage::ansi().boundaryAtOrBefore(text, maxLength)));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number suffix ("N" and what follows it).
void parseNumberSuffix(std::string& pattern, std::int32_t& code) {
    // "N10.2" has a digit after the N, so it is fixed: 0x01010000, plus 0x2E for the dot, plus 2 *
    // 256 for the decimals, makes 0x0101022E. The 10 is not used. "N#,##0.00" is custom and makes
    // 0x0104002E with the pattern "#,##0.00".
    const bool fixed = pattern.size() > 1 && isDigit(pattern[1]);
    std::uint32_t made = DisplayFormatCode(kFormatNumber, fixed ? 1 : 0);
    // The last separator character is the decimal separator; with fixed notation the digits
    // after it are the decimals.
    for (std::size_t i = pattern.size(); i-- > 1;) {
        const char c = pattern[i];
        if (c != ',' && c != '-' && c != '.') continue;
        made += static_cast<std::uint8_t>(c);
        // FormatFloat patterns mark the decimal place with a dot whatever character is printed;
        // the character wanted is kept in the low byte of the code.
        pattern[i] = '.';
        if (fixed) {
            std::size_t end = i + 1;
            while (end < pattern.size() && isDigit(pattern[end]))
                ++end;
            // Wraps as the platform's arithmetic did.
            made += static_cast<std::uint32_t>(StrToInt(pattern.substr(i + 1, end - i - 1))) * 256u;
        }
        break;
    }
    if (!fixed) {
        pattern = cut(std::string_view(pattern).substr(1));
        made += DisplayFormatCode(0, kCustomSubFormat);
    }
    code = static_cast<std::int32_t>(made);
}

// The decimal separator of the current settings, put back on leaving.
class SavedDecimalSeparator {
public:
    SavedDecimalSeparator() : saved_(TFormatSettings::current().DecimalSeparator) {}
    ~SavedDecimalSeparator() { TFormatSettings::current().DecimalSeparator = saved_; }
    SavedDecimalSeparator(const SavedDecimalSeparator&) = delete;
    SavedDecimalSeparator& operator=(const SavedDecimalSeparator&) = delete;

private:
    char saved_;
};

std::string formatNumber(const Variant& value, std::int32_t code, int subFormat,
                         const std::string& pattern) {
    // This writes to the shared settings, so call it only while a SavedDecimalSeparator is alive,
    // as FormatValue does.
    TFormatSettings::current().DecimalSeparator = static_cast<char>(code & 0xFF);
    const int decimals = (code >> 8) & 0xFF;
    switch (subFormat) {
        case 0:
            // With 2 decimals the pattern is "##0.##", which drops trailing zeros: 1.5 stays at
            // one decimal, while sub-format 1 pads it to two.
            return FormatFloat("##0." + RepeatChar('#', decimals), value.toDouble());
        case 1:
            return FloatToStrF(value.toDouble(), TFloatFormat::ffFixed, 15, decimals);
        case 2:
            return FormatFloat("#,##0." + RepeatChar('#', decimals), value.toDouble());
        case 3:
            return FloatToStrF(value.toDouble(), TFloatFormat::ffNumber, 15, decimals);
        case kCustomSubFormat:
            return FormatFloat(pattern, value.toDouble());
        default:
            return {};
    }
}

std::string formatDate(const Variant& value, int subFormat, const std::string& pattern) {
    if (subFormat == kCustomSubFormat) return FormatDateTime(pattern, value.toDouble());
    if (subFormat == 3) return LongDateText(value.toDouble());
    if (subFormat < 3)
        return FormatDateTime(DateFormats[static_cast<std::size_t>(subFormat)], value.toDouble());
    return {};
}

std::string formatTime(const Variant& value, int subFormat, const std::string& pattern) {
    if (subFormat == kCustomSubFormat) return FormatDateTime(pattern, value.toDouble());
    if (subFormat < 4)
        return FormatDateTime(TimeFormats[static_cast<std::size_t>(subFormat)], value.toDouble());
    return {};
}

// The text for false before the first ";", the text for true after it.
std::string formatBoolean(const Variant& value, int subFormat, const std::string& pattern) {
    std::string texts;
    if (subFormat == kCustomSubFormat) {
        texts = pattern;
    } else if (subFormat < 4) {
        texts = BooleanFormats[static_cast<std::size_t>(subFormat)];
    }
    const std::size_t semicolon = texts.find(';');
    // With "No;Yes", 0 gives "No" and any other number "Yes". Without a semicolon, false gives
    // nothing and true gives the whole text.
    if (value.toInt() == 0) return semicolon == std::string::npos ? "" : texts.substr(0, semicolon);
    if (semicolon == std::string::npos) return cut(texts);
    return cut(std::string_view(texts).substr(semicolon + 1));
}

}  // namespace

std::string RepeatChar(char c, int count) {
    return count > 0 ? std::string(static_cast<std::size_t>(count), c) : std::string();
}

std::string LongDateText(double value) {
    const TFormatSettings& settings = TFormatSettings::current();
    return FormatDateTime(settings.LongDateFormat, value, settings);
}

bool SplitFormatSuffix(std::string& expression, std::int32_t& code, std::string& pattern) {
    // "Amount #N10.2" becomes the expression "Amount" and the pattern "N10.2". The first " #"
    // counts, even if more follow.
    const std::size_t mark = expression.find(" #");
    if (mark == std::string::npos) return false;
    pattern = expression.substr(mark + 2);
    expression.resize(mark);
    // A bare " #" still counts as a suffix: the pattern is emptied while code keeps the object's
    // own format.
    if (pattern.empty()) return true;
    const char first = pattern[0];
    // The N may be left out before a digit, so "10.2" is read as "N10.2".
    if (isDigit(first)) pattern.insert(0, 1, 'N');
    switch (pattern[0]) {
        case 'N':
        case 'n':
            parseNumberSuffix(pattern, code);
            break;
        case 'D':
        case 'd':
        case 'T':
        case 't':
            // D and T share the date category because a custom pattern goes to FormatDateTime
            // either way.
            code = DisplayFormatCode(kFormatDate, kCustomSubFormat);
            pattern = cut(std::string_view(pattern).substr(1));
            break;
        case 'B':
        case 'b':
            code = DisplayFormatCode(kFormatBoolean, kCustomSubFormat);
            pattern = cut(std::string_view(pattern).substr(1));
            break;
        default:
            break;
    }
    return true;
}

void ApplyHideZeros(std::uint16_t flags, Variant& value) {
    if (!(flags & kFlagHideZeros) || value.isString()) return;
    try {
        if (VarCompare(value, 0) == 0) value = "";
    } catch (const std::exception&) {
        // Not comparable with 0: shown as it is.
    }
}

std::string TfrReport::FormatValue(const Variant& value, std::int32_t code,
                                   const std::string& pattern) {
    if (value.isUnassigned() || value.isNull()) return {};
    // Blank strings leave before any conversion to a number, which they could not pass. This holds
    // for the text category too, so a value of spaces alone comes out empty.
    if (value.isString() && Trim(value.toString()).empty()) return {};
    // For 0x0101022E this gives category 1 and sub-format 1. The masks also drop the copies of the
    // sign bit that shifting a negative code brings in.
    const int category = (code >> 24) & 0xF;
    const int subFormat = (code >> 16) & 0xFF;
    std::string text;
    try {
        // Declared inside the try so that, when a formatter raises, the separator is back before
        // the handler converts the value to text.
        const SavedDecimalSeparator savedSeparator;
        switch (category) {
            case kFormatText:
                text = value.toString();
                break;
            case kFormatNumber:
                text = formatNumber(value, code, subFormat, pattern);
                break;
            case kFormatDate:
                text = formatDate(value, subFormat, pattern);
                break;
            case kFormatTime:
                text = formatTime(value, subFormat, pattern);
                break;
            case kFormatBoolean:
                text = formatBoolean(value, subFormat, pattern);
                break;
            default:
                break;
        }
    } catch (const std::exception&) {
        // A value the format cannot take is shown as it is.
        return value.toString();
    }
    return text;
}

}  // namespace fr
