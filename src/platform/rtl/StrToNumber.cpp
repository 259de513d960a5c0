/*
 * Checks number text character by character before converting it, so partly numeric text fails as
 * a whole. Integers are accumulated in a wider type and then fitted to 32 bits; floating point
 * text is rewritten into the form std::from_chars expects. The functions that raise ConvertError
 * wrap the Try ones.
 */
#include "platform/rtl/StrToNumber.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/Exception.h"

namespace fr {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

bool TryStrToInt(std::string_view text, std::int32_t& value) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    // The sign comes before any prefix, so "-$10" is -16 while "$-10" fails.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Rejects text that ends before its first digit: empty, "-", "$" or "0x".
    if (i >= text.size()) return false;
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            // Blanks end up here too, so unlike leading ones, trailing blanks make the text fail.
            return false;
        }
        magnitude =
            magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        // Checking after each digit keeps the 64-bit product from overflowing, however long the
        // text is.
        if (magnitude > 0xFFFFFFFFull) return false;
    }
    if (base == 10) {
        // The negative range reaches one further: "-2147483648" passes, "2147483648" does not.
        // Negating in 64 bits keeps that case from overflowing.
        if (magnitude > (negative ? 2147483648ull : 2147483647ull)) return false;
        auto signedValue = static_cast<std::int64_t>(magnitude);
        value = static_cast<std::int32_t>(negative ? -signedValue : signedValue);
    } else {
        // Hexadecimal digits are the 32-bit pattern, as the platform reads them.
        auto bits = static_cast<std::uint32_t>(magnitude);
        // "$FFFFFFFF" gives -1. Unsigned subtraction wraps, so a minus sign is defined for every
        // pattern: "-$80000000" stays -2147483648.
        value = static_cast<std::int32_t>(negative ? 0u - bits : bits);
    }
    return true;
}

std::int32_t StrToInt(std::string_view text) {
    std::int32_t value;
    if (!TryStrToInt(text, value)) throw ConvertError::invalidInteger(text);
    return value;
}

bool TryStrToFloat(std::string_view text, double& value, const TFormatSettings& settings) {
    const char separator = settings.DecimalSeparator;
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    std::size_t end = text.size();
    while (end > i && isBlank(text[end - 1]))
        --end;
    // Collects the number with '.' as its separator, because from_chars ignores locales and
    // settings.
    std::string plain;
    if (i < end && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    bool digits = false;
    while (i < end && text[i] >= '0' && text[i] <= '9') {
        plain += text[i++];
        digits = true;
    }
    if (i < end && text[i] == separator) {
        plain += '.';
        ++i;
        while (i < end && text[i] >= '0' && text[i] <= '9') {
            plain += text[i++];
            digits = true;
        }
    }
    // Digits on one side of the separator are enough: with a comma, ",5" and "5," pass but ","
    // fails.
    if (!digits) return false;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) plain += text[i++];
        bool exponentDigits = false;
        while (i < end && text[i] >= '0' && text[i] <= '9') {
            plain += text[i++];
            exponentDigits = true;
        }
        if (!exponentDigits) return false;
    }
    // Anything left over fails the text, such as a thousands separator: with a decimal comma,
    // "1.234,5" stops at the dot.
    if (i != end) return false;
    const char* first = plain.data();
    // from_chars takes no leading plus sign, though it does accept one in the exponent.
    if (*first == '+') ++first;
    auto result = std::from_chars(first, plain.data() + plain.size(), value);
    // Well-formed text can still be out of range: "1e400" fails here and leaves value as it was.
    return result.ec == std::errc() && std::isfinite(value);
}

bool TryStrToFloat(std::string_view text, double& value) {
    return TryStrToFloat(text, value, TFormatSettings::current());
}

double StrToFloat(std::string_view text, const TFormatSettings& settings) {
    double value;
    if (!TryStrToFloat(text, value, settings)) throw ConvertError::invalidFloat(text);
    return value;
}

double StrToFloat(std::string_view text) {
    return StrToFloat(text, TFormatSettings::current());
}

}  // namespace fr
