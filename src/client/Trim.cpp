/*
 * Narrows a view from both ends, then copies what is left; the unsigned cast keeps bytes above 127
 * from comparing as negative.
 */
#include "client/Trim.h"

namespace fr {

std::string Trim(std::string_view text) {
    auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

}  // namespace fr
