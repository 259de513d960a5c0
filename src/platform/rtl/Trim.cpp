/*
 * Copies a text without the blanks and control characters at its ends: one scan finds the first
 * byte to keep, another the end, and blanks inside stay.
 */
#include "platform/rtl/Trim.h"

namespace fr {
namespace {

bool isBlankOrControl(char c) {
    // Unsigned, so that letters above 127 do not turn negative and count as blanks.
    return static_cast<unsigned char>(c) <= ' ';
}

std::size_t firstKept(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlankOrControl(text[i]))
        ++i;
    return i;
}

std::size_t endKept(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && isBlankOrControl(text[end - 1]))
        --end;
    return end;
}

}  // namespace

std::string Trim(std::string_view text) {
    std::size_t first = firstKept(text);
    // For a text of blanks only, such as two spaces, first is 2 and the end is 0; the length wraps
    // to a huge value, which substr clips to an empty result.
    return std::string(text.substr(first, endKept(text) - first));
}

std::string TrimLeft(std::string_view text) {
    return std::string(text.substr(firstKept(text)));
}

std::string TrimRight(std::string_view text) {
    return std::string(text.substr(0, endKept(text)));
}

}  // namespace fr
