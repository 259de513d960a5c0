#pragma once
// UTF-8 checks for text that must be UTF-8 on the way out (registry files, desktop files),
// so bytes that are not are escaped or refused instead of being written damaged.

#include <cstddef>
#include <string_view>

namespace fr {

// Length (1 to 4) of the well-formed UTF-8 character at position, or 0 when the bytes
// there are not one (stray trail byte, overlong form, surrogate, beyond U+10FFFF, cut off).
std::size_t utf8CharLength(std::string_view text, std::size_t position);
bool isValidUtf8(std::string_view text);

}  // namespace fr
