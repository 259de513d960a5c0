/*
 * Both functions build an escaped copy in a single pass and keep no state, so one layer can be
 * laid over the result of the other.
 */
#include "platform/desktop/DesktopEntryEscaping.h"

namespace fr {

std::string desktopEntryString(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case ' ':
                // Only index 0 is tested, so two blanks and "a" become "\s a".
                out += i == 0 ? "\\s" : " ";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string desktopExecArgument(std::string_view argument) {
    std::string out = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        out += c;
        // The sign itself is already in out, so "50%" ends up as "50%%".
        if (c == '%') out += '%';
    }
    return out + "\"";
}

}  // namespace fr
