/*
 * Turns a double into text in general, exponential, fixed, grouped or currency notation.
 * FloatToStr leads to FloatToStrF, which clamps the precision, tries the quick whole-number route
 * for the general form, and otherwise has FloatToDecimal round the value into a TFloatRec. The
 * formatting helpers only lay out those digits, so rounding is finished before they run. NaN and
 * infinity must be caught between the two steps, because their Exponent is a marker and not a
 * power of ten.
 */
#include "platform/rtl/FloatToStrF.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "platform/rtl/FloatToDecimal.h"

namespace fr {
namespace {

std::string special(const TFloatRec& rec) {
    if (rec.Exponent == TFloatRec::kNaN) return "NAN";
    return rec.Negative ? "-INF" : "INF";
}

// Pads with leading zeros up to minimumDigits but never cuts: 7 with a minimum of 3 gives "007",
// 123 with a minimum of 2 stays "123".
void appendExponent(std::string& out, int exponent, bool alwaysSign, int minimumDigits) {
    if (exponent < 0) {
        out += '-';
    } else if (alwaysSign) {
        out += '+';
    }
    std::string digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < minimumDigits)
        out.append(static_cast<std::size_t>(minimumDigits) - digits.size(), '0');
    out += digits;
}

std::string general(const TFloatRec& rec, int precision, int digits, char decimal) {
    if (rec.isZero()) return "0";
    std::string out = rec.Negative ? "-" : "";
    // The record means 0.Digits × 10^Exponent, so 0.00001 has Exponent -4 and is still written
    // out, while 0.000001 has -5 and becomes "1E-6". At the upper end 1e15 has Exponent 16, which
    // exceeds a precision of 15.
    if (rec.Exponent > precision || rec.Exponent < -4) {
        out += rec.Digits[0];
        if (rec.DigitCount > 1) {
            out += decimal;
            out.append(rec.Digits.data() + 1, static_cast<std::size_t>(rec.DigitCount - 1));
        }
        out += 'E';
        // Moving the point behind the first digit, from 0.15 to 1.5, takes one off the exponent.
        appendExponent(out, rec.Exponent - 1, false, digits);
        return out;
    }
    if (rec.Exponent <= 0) {
        out += '0';
        out += decimal;
        // A negative Exponent counts the zeros between the point and the first digit: 0.05 is
        // Digits "5" with Exponent -1, giving "0.", "0", "5".
        out.append(static_cast<std::size_t>(-rec.Exponent), '0');
        out.append(rec.Digits.data(), static_cast<std::size_t>(rec.DigitCount));
        return out;
    }
    // Trailing zeros are not stored, so digit() supplies them: 1200 is "12" with Exponent 4.
    for (int i = 0; i < rec.Exponent; ++i)
        out += rec.digit(i);
    if (rec.DigitCount > rec.Exponent) {
        out += decimal;
        for (int i = rec.Exponent; i < rec.DigitCount; ++i)
            out += rec.digit(i);
    }
    return out;
}

// The general form of a value that is a whole number of ten-thousandths or coarser with at
// most precision (<= 15) digits, as amounts are, written from that whole number N: when the
// value times 10^k gives N exactly in floating point, the value lies within a part in 2^53
// of N / 10^k, far nearer than half a unit of its 15th digit, so N / 10^k is the value
// rounded to precision digits. None for other values, which take the long way.
std::optional<std::string> shortDecimal(double value, int precision, char decimal) {
    if (precision > 15) return std::nullopt;
    const double magnitude = std::fabs(value);
    double limit = 1;
    for (int i = 0; i < precision; ++i)
        limit *= 10;
    double scale = 1;
    // Tries the value as a whole number of units, tenths, hundredths and so on, and takes the
    // first scale that fits. 12.5 fails at 1 and succeeds at 10 with N = 125. At precision 3,
    // 123.4 gives up at 1234, which is not below 1000, and has to be rounded the long way.
    for (int places = 0; places <= 4; ++places, scale *= 10) {
        const double scaled = magnitude * scale;
        if (!(scaled < limit)) return std::nullopt;  // too many digits, or not a number
        if (std::floor(scaled) != scaled) continue;
        const auto whole = static_cast<std::uint64_t>(scaled);
        // Covers negative zero too, which therefore gets no sign.
        if (whole == 0) return "0";
        const std::string digits = std::to_string(whole);
        // Counts the digits of N before the point and may go negative: 0.05 is N = 5 at two
        // places, so point is -1 and one zero goes in front, giving the fraction "05".
        const auto point = static_cast<std::ptrdiff_t>(digits.size()) - places;
        std::string out = value < 0 ? "-" : "";
        if (point > 0) {
            out.append(digits, 0, static_cast<std::size_t>(point));
        } else {
            out += '0';
        }
        std::string fraction = point >= 0
                                   ? digits.substr(static_cast<std::size_t>(point))
                                   : std::string(static_cast<std::size_t>(-point), '0') + digits;
        // Only the fraction loses zeros. At places 0 it is empty, so 100 keeps its own.
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
        if (!fraction.empty()) out.append(1, decimal).append(fraction);
        return out;
    }
    return std::nullopt;
}

// Always writes the full precision, padding with zeros through digit(). Zero has no digits, so its
// exponent is set to 0 here; Exponent - 1 would give -1.
std::string exponential(const TFloatRec& rec, int precision, int digits, char decimal) {
    std::string out = rec.Negative ? "-" : "";
    out += rec.digit(0);
    out += decimal;
    for (int i = 1; i < precision; ++i)
        out += rec.digit(i);
    out += 'E';
    appendExponent(out, rec.isZero() ? 0 : rec.Exponent - 1, true, digits);
    return out;
}

// The unsigned amount: integer digits (grouped when a separator is given), then `digits`
// places.
std::string amount(const TFloatRec& rec, int digits, char decimal, char thousands) {
    std::string out;
    if (rec.Exponent <= 0) {
        out += '0';
    } else {
        for (int i = 0; i < rec.Exponent; ++i) {
            int placesLeft = rec.Exponent - i;
            out += rec.digit(i);
            // A separator follows a digit when a multiple of three integer digits is still to
            // come: in 1234567 that is after the 1 and after the 4.
            if (thousands && placesLeft > 1 && (placesLeft - 1) % 3 == 0) out += thousands;
        }
    }
    if (digits > 0) {
        out += decimal;
        // The index may be negative or lie past the stored digits, and digit() answers '0' for
        // both. 0.05 to two places reads indexes -1 and 0, giving "05"; a third at precision 2 and
        // four places gives "0.3300".
        for (int j = 0; j < digits; ++j)
            out += rec.digit(rec.Exponent + j);
    }
    return out;
}

// The placements of CurrencyFormat and NegCurrFormat: $ the currency string, 1 the amount.
constexpr const char* kPositiveCurrency[] = {"$1", "1$", "$ 1", "1 $"};
// NegCurrFormat is the index into this table, so the order is fixed and the clamp in currency()
// must match its length.
constexpr const char* kNegativeCurrency[] = {"($1)", "-$1",  "$-1",   "$1-",  "(1$)", "-1$",
                                             "1-$",  "1$-",  "-1 $",  "-$ 1", "1 $-", "$ 1-",
                                             "$ -1", "1- $", "($ 1)", "(1 $)"};

// The number comes in unsigned, since minus sign or parentheses are part of the placement. The
// currency string is inserted whole, so a '1' or '$' inside it is not taken for a mark.
std::string currency(const std::string& number, bool negative, const TFormatSettings& s) {
    const char* placement = negative ? kNegativeCurrency[std::clamp(s.NegCurrFormat, 0, 15)]
                                     : kPositiveCurrency[std::clamp(s.CurrencyFormat, 0, 3)];
    std::string out;
    for (const char* p = placement; *p; ++p) {
        if (*p == '$') {
            out += s.CurrencyString;
        } else if (*p == '1') {
            out += number;
        } else {
            out += *p;
        }
    }
    return out;
}

}  // namespace

std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                        const TFormatSettings& settings) {
    // The lower bound of 2 also ensures that exponential() has a digit to write after its decimal
    // separator.
    precision = std::clamp(precision, 2, 18);
    const char decimal = settings.DecimalSeparator;
    TFloatRec rec;
    if (format == TFloatFormat::ffGeneral) {
        if (std::optional<std::string> text = shortDecimal(value, precision, decimal)) return *text;
    }
    if (format == TFloatFormat::ffGeneral || format == TFloatFormat::ffExponent) {
        digits = std::clamp(digits, 0, 4);
        // With 9999 decimals only the precision limits the digits. In these two formats `digits`
        // is the least exponent width, not a number of places.
        FloatToDecimal(rec, value, precision, 9999);
        if (rec.Exponent == TFloatRec::kNaN || rec.Exponent == TFloatRec::kInfinity)
            return special(rec);
        return format == TFloatFormat::ffGeneral ? general(rec, precision, digits, decimal)
                                                 : exponential(rec, precision, digits, decimal);
    }
    digits = std::clamp(digits, 0, 18);
    FloatToDecimal(rec, value, precision, digits);
    if (rec.Exponent == TFloatRec::kNaN || rec.Exponent == TFloatRec::kInfinity)
        return special(rec);
    // The same comparison inside general() then selects scientific notation: 123456 at precision 4
    // has Exponent 6 and becomes "1.235E5".
    if (rec.Exponent > precision) {
        FloatToDecimal(rec, value, precision, 9999);
        return general(rec, precision, 0, decimal);
    }
    // A null character tells amount() not to group.
    const char thousands = format == TFloatFormat::ffFixed ? '\0' : settings.ThousandSeparator;
    std::string number = amount(rec, digits, decimal, thousands);
    if (format == TFloatFormat::ffCurrency) return currency(number, rec.Negative, settings);
    // Negative is already clear for a value that rounded to zero, so -0.001 to two places is
    // "0.00".
    return rec.Negative ? '-' + number : number;
}

std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits) {
    return FloatToStrF(value, format, precision, digits, TFormatSettings::current());
}

std::string FloatToStr(double value, const TFormatSettings& settings) {
    // 15 is also the highest precision that shortDecimal accepts, so this call can take the quick
    // route.
    return FloatToStrF(value, TFloatFormat::ffGeneral, 15, 0, settings);
}

std::string FloatToStr(double value) {
    return FloatToStr(value, TFormatSettings::current());
}

}  // namespace fr
