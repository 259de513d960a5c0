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

std::string currency(const std::string& number, bool negative, const TFormatSettings& s) {
    const std::string& c = s.CurrencyString;
    if (!negative) {
        switch (s.CurrencyFormat) {
            case 1:
                return number + c;
            case 2:
                return c + ' ' + number;
            case 3:
                return number + ' ' + c;
            default:
                return c + number;
        }
    }
    switch (s.NegCurrFormat) {
        case 1:
            return '-' + c + number;
        case 2:
            return c + '-' + number;
        case 3:
            return c + number + '-';
        case 4:
            return '(' + number + c + ')';
        case 5:
            return '-' + number + c;
        case 6:
            return number + '-' + c;
        case 7:
            return number + c + '-';
        case 8:
            return '-' + number + ' ' + c;
        case 9:
            return '-' + c + ' ' + number;
        case 10:
            return number + ' ' + c + '-';
        case 11:
            return c + ' ' + number + '-';
        case 12:
            return c + ' ' + '-' + number;
        case 13:
            return number + '-' + ' ' + c;
        case 14:
            return '(' + c + ' ' + number + ')';
        case 15:
            return '(' + number + ' ' + c + ')';
        default:
            return '(' + c + number + ')';
    }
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
