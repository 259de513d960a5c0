#pragma once
// The platform's Trim: leading and trailing blanks and control characters (every byte up to
// ' ') go; bytes of multi-byte characters are all above it, so none is cut.

#include <string>
#include <string_view>

namespace fr {

std::string Trim(std::string_view text);

}  // namespace fr
