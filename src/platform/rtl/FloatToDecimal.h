#pragma once
// A double as decimal digits rounded the platform's way: halves away from zero, on the
// exact binary value (0.125 to two places is 0.13, 1.005 is 1.00 because the double lies
// below 1.005). The number formatting routines all start from it.

#include <array>

namespace fr {

struct TFloatRec {
    static constexpr int kInfinity = 0x7FFF;
    static constexpr int kNaN = -0x8000;

    // The value is 0.Digits × 10^Exponent; kInfinity or kNaN for those values.
    int Exponent = 0;
    // Set for a negative value that does not round to zero.
    bool Negative = false;
    // ASCII digits without trailing zeros, DigitCount of them; none for zero.
    std::array<char, 20> Digits{};
    int DigitCount = 0;

    bool isZero() const { return DigitCount == 0 && Exponent == 0; }
    // The digit at a position counted from the first (0); '0' past the last digit.
    char digit(int index) const {
        return index >= 0 && index < DigitCount ? Digits[static_cast<std::size_t>(index)] : '0';
    }
};

// Rounds to at most `precision` significant digits (1 to 18) and at most `decimals` digits
// after the decimal point (a large number such as 9999 leaves only the precision).
void FloatToDecimal(TFloatRec& result, double value, int precision, int decimals);

}  // namespace fr
