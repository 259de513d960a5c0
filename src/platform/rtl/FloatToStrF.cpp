#include "platform/rtl/FloatToStrF.h"

#include <algorithm>
#include <cstdlib>

#include "platform/rtl/FloatToDecimal.h"

namespace fr {
namespace {

std::string special(const TFloatRec& rec) {
    if (rec.Exponent == TFloatRec::kNaN) return "NAN";
    return rec.Negative ? "-INF" : "INF";
}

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
    if (rec.Exponent > precision || rec.Exponent < -4) {
        out += rec.Digits[0];
        if (rec.DigitCount > 1) {
            out += decimal;
            out.append(rec.Digits.data() + 1, static_cast<std::size_t>(rec.DigitCount - 1));
        }
        out += 'E';
        appendExponent(out, rec.Exponent - 1, false, digits);
        return out;
    }
    if (rec.Exponent <= 0) {
        out += '0';
        out += decimal;
        out.append(static_cast<std::size_t>(-rec.Exponent), '0');
        out.append(rec.Digits.data(), static_cast<std::size_t>(rec.DigitCount));
        return out;
    }
    for (int i = 0; i < rec.Exponent; ++i)
        out += rec.digit(i);
    if (rec.DigitCount > rec.Exponent) {
        out += decimal;
        for (int i = rec.Exponent; i < rec.DigitCount; ++i)
            out += rec.digit(i);
    }
    return out;
}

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
            if (thousands && placesLeft > 1 && (placesLeft - 1) % 3 == 0) out += thousands;
        }
    }
    if (digits > 0) {
        out += decimal;
        for (int j = 0; j < digits; ++j)
            out += rec.digit(rec.Exponent + j);
    }
    return out;
}

// The placements of CurrencyFormat and NegCurrFormat: $ the currency string, 1 the amount.
constexpr const char* kPositiveCurrency[] = {"$1", "1$", "$ 1", "1 $"};
constexpr const char* kNegativeCurrency[] = {"($1)", "-$1",  "$-1",   "$1-",  "(1$)", "-1$",
                                             "1-$",  "1$-",  "-1 $",  "-$ 1", "1 $-", "$ 1-",
                                             "$ -1", "1- $", "($ 1)", "(1 $)"};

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
    precision = std::clamp(precision, 2, 18);
    const char decimal = settings.DecimalSeparator;
    TFloatRec rec;
    if (format == TFloatFormat::ffGeneral || format == TFloatFormat::ffExponent) {
        digits = std::clamp(digits, 0, 4);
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
    if (rec.Exponent > precision) {
        FloatToDecimal(rec, value, precision, 9999);
        return general(rec, precision, 0, decimal);
    }
    const char thousands = format == TFloatFormat::ffFixed ? '\0' : settings.ThousandSeparator;
    std::string number = amount(rec, digits, decimal, thousands);
    if (format == TFloatFormat::ffCurrency) return currency(number, rec.Negative, settings);
    return rec.Negative ? '-' + number : number;
}

std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits) {
    return FloatToStrF(value, format, precision, digits, TFormatSettings::current());
}

std::string FloatToStr(double value, const TFormatSettings& settings) {
    return FloatToStrF(value, TFloatFormat::ffGeneral, 15, 0, settings);
}

std::string FloatToStr(double value) {
    return FloatToStr(value, TFormatSettings::current());
}

}  // namespace fr
