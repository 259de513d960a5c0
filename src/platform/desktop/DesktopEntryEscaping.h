#pragma once
// Escaping of values in desktop entries, as the Desktop Entry specification demands.
// An Exec argument is quoted and escaped for the Exec parser first, and the whole Exec
// value then escaped as a string value, so a backslash in a path ends up as four.

#include <string>
#include <string_view>

namespace fr {

// A value of type string: backslash, newline, tab and carriage return as \\, \n, \t, \r,
// and a leading blank as \s (readers strip blanks around the value).
std::string desktopEntryString(std::string_view text);

// One Exec argument, before string escaping: in double quotes, with '"', '`', '$' and '\'
// preceded by a backslash, and '%' doubled (a literal percent sign is "%%").
std::string desktopExecArgument(std::string_view argument);

}  // namespace fr
