/*
 * Measures UTF-8 characters and validates text by stepping from one to the next. utf8CharLength()
 * returns 0 for a malformed or truncated character and also at the end of the text; isValidUtf8()
 * stops before the end, so there 0 means bad bytes.
 */
#include "platform/Utf8.h"

#include <cstdint>

namespace fr {

std::size_t utf8CharLength(std::string_view text, std::size_t position) {
    if (position >= text.size()) return 0;
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[position + i]); };
    std::uint8_t lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length;
    std::uint8_t low = 0x80;  // bounds of the second byte (RFC 3629, table 3-7 of Unicode)
    std::uint8_t high = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms of values below 0x80.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 with a lower second byte would be overlong; ED with a higher one would encode a
        // surrogate.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // Likewise F0 below 0x90 is overlong, and F4 above 0x8F exceeds U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must precede the reads of the following bytes, which would otherwise run past the text.
    if (text.size() - position < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t position = 0; position < text.size();) {
        std::size_t length = utf8CharLength(text, position);
        if (length == 0) return false;
        position += length;
    }
    return true;
}

}  // namespace fr
