/*
 * Rewrites the text of a mimeapps.list in memory, line by line. The text is cut into views, the
 * group header and then the entry are looked up in those views, and the change is made in a
 * parallel vector of strings with the same indices. Joining that vector gives the result.
 */
#include "platform/desktop/MimeAppsList.h"

#include <vector>

namespace fr {
namespace {

constexpr std::string_view kGroup = "[Default Applications]";

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r";
    std::size_t start = text.find_first_not_of(blanks);
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(blanks) - start + 1);
}

// The views point into text, which must outlive them. A final newline adds no empty line, and an
// empty text gives no lines at all.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

std::string entry(std::string_view mimeType, std::string_view desktopId,
                  std::string_view oldValue) {
    std::string line = std::string(mimeType) + "=" + std::string(desktopId) + ";";
    while (!oldValue.empty()) {
        std::size_t end = oldValue.find(';');
        std::string_view id = trimmed(oldValue.substr(0, end));
        // Drops empty items and the id already written in front: "b;a;;c" with "a" as the new
        // default gives "a;b;c;".
        if (!id.empty() && id != desktopId) line += std::string(id) + ";";
        oldValue.remove_prefix(end == std::string_view::npos ? oldValue.size() : end + 1);
    }
    return line;
}

// The line of mimeType in the group whose header is at lines[group]; 0 when none.
std::size_t entryLine(const std::vector<std::string_view>& lines, std::size_t group,
                      std::string_view mimeType) {
    for (std::size_t line = group + 1; line < lines.size(); ++line) {
        std::string_view text = lines[line];
        // The next header ends the group, so an entry of the same type in a later group is not
        // found.
        if (trimmed(text).starts_with('[')) break;
        std::size_t equals = text.find('=');
        if (equals == std::string_view::npos || trimmed(text).starts_with('#')) continue;
        if (trimmed(text.substr(0, equals)) == mimeType) return line;
    }
    // The search starts at group + 1, so index 0 can never be a real entry.
    return 0;
}

}  // namespace

std::string mimeAppsWithDefault(std::string_view existing, std::string_view mimeType,
                                std::string_view desktopId) {
    std::vector<std::string_view> lines = splitLines(existing);
    std::vector<std::string> out(lines.begin(), lines.end());
    std::size_t group = 0;
    while (group < lines.size() && trimmed(lines[group]) != kGroup)
        ++group;
    if (group == lines.size()) {
        // Sets the new group off with one blank line, unless the text is empty or already ends in
        // one.
        if (!out.empty() && !trimmed(out.back()).empty()) out.emplace_back();
        out.emplace_back(kGroup);
        out.push_back(entry(mimeType, desktopId, {}));
    } else if (std::size_t line = entryLine(lines, group, mimeType); line != 0) {
        // The old value is read from lines, whose indices still match those of out because nothing
        // has been inserted yet.
        out[line] = entry(mimeType, desktopId, lines[line].substr(lines[line].find('=') + 1));
    } else {
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(group) + 1,
                   entry(mimeType, desktopId, {}));
    }
    std::string text;
    for (const std::string& line : out)
        text += line + "\n";
    return text;
}

}  // namespace fr
