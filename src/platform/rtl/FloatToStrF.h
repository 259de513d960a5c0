#pragma once
// Numbers as text in the platform's notations, under the format settings' decimal and
// thousands separators and currency rules.

#include <string>

#include "platform/rtl/TFormatSettings.h"

namespace fr {

enum class TFloatFormat {
    // The shorter of fixed and scientific notation with `precision` significant digits and
    // no trailing zeros; scientific ("1.5E-7", "1E15") when the value has more digits
    // before the point than the precision or lies below 0.00001, with at least `digits`
    // (0 to 4) exponent digits.
    ffGeneral,
    // "-d.ddddE+ddd": `precision` digits, at least `digits` (0 to 4) exponent digits.
    ffExponent,
    // "-ddd.dd": `digits` (0 to 18) places after the point. A value with more digits before
    // the point than the precision is written as ffGeneral.
    ffFixed,
    // ffFixed with thousands separators.
    ffNumber,
    // ffNumber placed with the currency string as CurrencyFormat and NegCurrFormat say.
    ffCurrency,
};

// The precision is taken between 2 and 18. NaN and infinities are "NAN", "INF", "-INF".
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits);
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                        const TFormatSettings& settings);

// ffGeneral with 15 digits: 0.1 → "0.1", 1e15 → "1E15", 0.000001 → "1E-6".
std::string FloatToStr(double value);
std::string FloatToStr(double value, const TFormatSettings& settings);

}  // namespace fr
