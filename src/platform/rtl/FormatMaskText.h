#pragma once
// Text laid out by an edit mask, the platform's FormatMaskText. A mask is the layout, then
// optionally ";" and 0 or 1 (whether the text already holds the layout's literals), then
// ";" and the blank character; those two fields are read only in the mask's last four
// characters. In the layout, L l A a C c 0 9 # each take one character of the text (the
// lower-case ones and 9 and # optional), : and / are the time and date separators, \ makes
// the next character literal, ! lays the text out from the right, > and < are case marks
// of the edit control that change nothing here, and every other character is literal.
// Places that the text does not fill are blanks; text beyond the layout is dropped.

#include <string>
#include <string_view>

#include "platform/rtl/TFormatSettings.h"

namespace fr {

std::string FormatMaskText(std::string_view mask, std::string_view text);
std::string FormatMaskText(std::string_view mask, std::string_view text,
                           const TFormatSettings& settings);

}  // namespace fr
