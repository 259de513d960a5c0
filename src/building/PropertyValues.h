#pragma once
// How script property values become the fields of report objects and pages and back: names
// compare in upper case; whole numbers are 32-bit, words and bytes keep the low bits of one;
// Booleans are stored as 1 or 0; flag properties are single bits of a Flags word.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/CodePage.h"
#include "platform/Variant.h"

namespace fr {

inline std::string UpperName(std::string_view name) {
    return CodePage::ansi().upper(name);
}

inline std::uint16_t ToWord(const Variant& value) {
    return static_cast<std::uint16_t>(value.toInt());
}
inline std::uint8_t ToByte(const Variant& value) {
    return static_cast<std::uint8_t>(value.toInt());
}
inline Variant FromWord(std::uint16_t value) {
    return std::int32_t{value};
}
inline Variant FromByte(std::uint8_t value) {
    return std::int32_t{value};
}
// A colour as the signed 32-bit integer scripts see (system colours are negative).
inline Variant FromColor(std::uint32_t color) {
    return static_cast<std::int32_t>(color);
}
inline std::uint32_t ToColor(const Variant& value) {
    return static_cast<std::uint32_t>(value.toInt());
}

// One named bit of a Flags word.
struct FlagProperty {
    std::string_view name;  // upper case
    int bit;
};

inline const FlagProperty* FindFlag(std::span<const FlagProperty> flags, std::string_view name) {
    for (const FlagProperty& flag : flags) {
        if (flag.name == name) return &flag;
    }
    return nullptr;
}
inline Variant FlagBit(std::uint16_t flags, int bit) {
    return ((flags >> bit) & 1) != 0;
}
// Converts first, so a value that does not convert leaves every bit as it was.
inline void SetFlagBit(std::uint16_t& flags, int bit, const Variant& value) {
    const auto mask = static_cast<std::uint16_t>(1u << bit);
    flags = value.toBool() ? static_cast<std::uint16_t>(flags | mask)
                           : static_cast<std::uint16_t>(flags & ~mask);
}

}  // namespace fr
