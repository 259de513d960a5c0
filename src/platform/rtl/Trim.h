#pragma once
// The platform's trim: blanks and control characters (every byte up to 32) removed from
// the ends of a text.

#include <string>
#include <string_view>

namespace fr {

std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

}  // namespace fr
