/*
 * Packs font styles into one byte, a bit for each, so sets combine with bitwise operators and
 * compare by value.
 */
#pragma once
// The font style set: bold, italic, underline, strike-out.

#include <cstdint>

namespace fr {

enum class FontStyle : std::uint8_t { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

class FontStyles {
public:
    constexpr FontStyles() = default;
    // Implicit on purpose of use: a single style can stand wherever a set is expected, as in style
    // |= FontStyle::Bold.
    constexpr FontStyles(FontStyle style) : bits_(static_cast<std::uint8_t>(style)) {}

    constexpr bool has(FontStyle style) const {
        return (bits_ & static_cast<std::uint8_t>(style)) != 0;
    }
    constexpr FontStyles& operator|=(FontStyles other) {
        bits_ = static_cast<std::uint8_t>(bits_ | other.bits_);
        return *this;
    }
    constexpr FontStyles operator|(FontStyles other) const { return FontStyles(*this) |= other; }
    constexpr void remove(FontStyle style) {
        bits_ = static_cast<std::uint8_t>(bits_ & ~static_cast<std::uint8_t>(style));
    }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr bool operator==(const FontStyles&) const = default;

private:
    std::uint8_t bits_ = 0;
};

// A scoped enum has no | of its own; this makes Bold | Italic a set with bits 3.
constexpr FontStyles operator|(FontStyle a, FontStyle b) {
    return FontStyles(a) | b;
}

}  // namespace fr
