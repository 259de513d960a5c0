#include "platform/rtl/FloatToDecimal.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace fr {
namespace {

// Whether the rounding of a positive value at `decimals` places after the point (negative:
// before it) meets an exact half. A double is k × 2^e with k odd; k × 2^e × 10^d is an odd
// multiple of 1/2 only when e + d = -1 for d >= 0, or e = -d - 1 with 5^-d dividing k.
bool isExactHalf(double value, int decimals) {
    auto bits = std::bit_cast<std::uint64_t>(value);
    int biased = static_cast<int>(bits >> 52 & 0x7FF);
    std::uint64_t k = bits & ((std::uint64_t{1} << 52) - 1);
    int e;
    if (biased == 0) {
        e = -1074;
    } else {
        k |= std::uint64_t{1} << 52;
        e = biased - 1075;
    }
    if (k == 0) return false;
    int zeros = std::countr_zero(k);
    k >>= zeros;
    e += zeros;
    if (decimals >= 0) return e + decimals == -1;
    int n = -decimals;
    if (n > 22 || e != n - 1) return false;
    std::uint64_t power = 1;
    for (int i = 0; i < n; ++i)
        power *= 5;
    return k % power == 0;
}

// Significant digits of a positive value, correctly rounded to `count` digits (count <= 800),
// with the decimal exponent of the first: value ≈ 0.digits × 10^exponent.
int significantDigits(double value, int count, char* digits, int& exponent) {
    char text[840];
    auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, count - 1)
            .ptr;
    int n = 0;
    char* p = text;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.') digits[n++] = *p;
    int power = 0;
    std::from_chars(p + 1 + (p[1] == '+'), end, power);
    exponent = power + 1;
    return n;
}

}  // namespace

void FloatToDecimal(TFloatRec& result, double value, int precision, int decimals) {
    result = TFloatRec{};
    if (std::isnan(value)) {
        result.Exponent = TFloatRec::kNaN;
        return;
    }
    if (std::isinf(value)) {
        result.Exponent = TFloatRec::kInfinity;
        result.Negative = value < 0;
        return;
    }
    if (value == 0) return;
    precision = std::clamp(precision, 1, 18);
    const double magnitude = std::fabs(value);

    // 17 digits decide every rounding up to 16 places but an apparent half; 19 serve the
    // wider precisions.
    char digits[820];
    int exponent;
    int count = significantDigits(magnitude, precision >= 17 ? 19 : 17, digits, exponent);
    const long long wanted = std::min<long long>(precision, 0LL + exponent + decimals);
    if (wanted < 0) return;
    const int keep = static_cast<int>(wanted);

    bool up;
    for (;;) {
        // Digits after the kept ones: above, below or apparently at one half.
        int half = 0;
        if (keep < count) {
            half = digits[keep] > '5' ? 1 : digits[keep] < '5' ? -1 : 0;
            for (int i = keep + 1; half == 0 && i < count; ++i)
                if (digits[i] != '0') half = 1;
        } else {
            half = -1;
        }
        if (half != 0) {
            up = half > 0;
            break;
        }
        if (isExactHalf(magnitude, keep - exponent)) {
            up = true;
            break;
        }
        // Not a half: more digits show on which side of it the value lies.
        if (count >= 800) {
            up = true;
            break;
        }
        count = significantDigits(magnitude, count < 40 ? 40 : 800, digits, exponent);
    }

    int kept = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            // 9.99 → 10.0: one more place before the point.
            digits[0] = '1';
            kept = 1;
            ++exponent;
        }
    }
    while (kept > 0 && digits[kept - 1] == '0')
        --kept;
    if (kept == 0) return;
    result.Exponent = exponent;
    result.Negative = value < 0;
    result.DigitCount = kept;
    std::copy(digits, digits + kept, result.Digits.begin());
}

}  // namespace fr
