/*
 * Turns hex text into bytes and back, and builds byte vectors from text or from parts; malformed
 * hex raises std::invalid_argument.
 */
#include "support/Bytes.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>

namespace fr::test {

std::vector<std::uint8_t> bytes(std::string_view hexText) {
    std::vector<std::uint8_t> result;
    // The high digit of a half-read byte, or -1 between bytes. Spaces are skipped without touching
    // it, so "0 3" reads as the one byte 03.
    int pending = -1;
    for (char c : hexText) {
        // isspace is undefined for negative values, which a plain char can hold.
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            throw std::invalid_argument("not a hex digit in fixture");
        }
        if (pending < 0) {
            pending = digit;
        } else {
            // For "4F" pending is 4 and digit 15, giving 4 * 16 + 15 = 79.
            result.push_back(static_cast<std::uint8_t>(pending * 16 + digit));
            pending = -1;
        }
    }
    if (pending >= 0) throw std::invalid_argument("odd number of hex digits in fixture");
    return result;
}

std::string hex(const std::vector<std::uint8_t>& data) {
    std::string text;
    // Room for a space, two digits and the terminator.
    char buffer[4];
    for (std::size_t i = 0; i < data.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, i ? " %02X" : "%02X", data[i]);
        text += buffer;
    }
    return text;
}

std::vector<std::uint8_t> ascii(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::vector<std::uint8_t> concat(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> result;
    for (const auto& part : parts)
        result.insert(result.end(), part.begin(), part.end());
    return result;
}

}  // namespace fr::test
