/*
 * Keeps lines in a vector and converts between them and a single text. Index access goes through
 * check() before the vector is touched. text() ends every line with CR LF and setText() treats a
 * break as the end of a line, so a round trip adds no empty last line, but a line that itself
 * contains breaks comes back as several.
 */
#include "platform/StringList.h"

#include "platform/CodePage.h"
#include "platform/Exception.h"

namespace fr {

void StringList::check(int index, bool allowEnd) const {
    // With 3 lines, insert() accepts 0 to 3, where 3 appends; the other callers accept 0 to 2.
    int limit = count() + (allowEnd ? 1 : 0);
    if (index < 0 || index >= limit) throw ListIndexError(index);
}

const std::string& StringList::operator[](int index) const {
    check(index);
    return lines_[static_cast<std::size_t>(index)];
}

std::string& StringList::operator[](int index) {
    check(index);
    return lines_[static_cast<std::size_t>(index)];
}

void StringList::insert(int index, std::string line) {
    check(index, true);
    lines_.insert(lines_.begin() + index, std::move(line));
}

void StringList::remove(int index) {
    check(index);
    lines_.erase(lines_.begin() + index);
}

int StringList::indexOf(std::string_view text) const {
    const CodePage& codePage = CodePage::ansi();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (codePage.sameText(lines_[i], text)) return static_cast<int>(i);
    }
    return -1;
}

std::string StringList::text() const {
    std::string result;
    for (const auto& line : lines_) {
        result += line;
        result += "\r\n";
    }
    return result;
}

bool StringList::sameTextAs(const StringList& other) const {
    // The size text() would have, counting 2 for each CR LF. Different sizes rule out equal texts
    // without building them.
    auto length = [](const std::vector<std::string>& lines) {
        std::size_t total = 0;
        for (const std::string& line : lines)
            total += line.size() + 2;
        return total;
    };
    if (length(lines_) != length(other.lines_)) return false;
    // Equal lists give equal texts, but not the reverse: the single line "a\r\nb" and the two
    // lines "a" and "b" both join to "a\r\nb\r\n".
    if (lines_ == other.lines_) return true;
    // Lines that hold line breaks themselves may still join to the same text.
    return text() == other.text();
}

void StringList::setText(std::string_view text) {
    // text must not view one of this list's own lines, which are destroyed here before it is read.
    lines_.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        // Not find_first_of: it looks each byte up in the set, and texts are split often.
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        lines_.emplace_back(text.substr(start, end - start));
        // A last line without a break ends here. After a final break the outer condition ends the
        // loop instead, so "a\n" gives one line.
        if (end == text.size()) break;
        start = end + 1;
        // CR LF counts as one break, while other pairs count as two: "a\r\n\nb" gives "a", an
        // empty line and "b".
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
}

}  // namespace fr
