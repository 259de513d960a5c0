#include "platform/StringList.h"

#include "platform/CodePage.h"
#include "platform/Exception.h"

namespace fr {

void StringList::check(int index, bool allowEnd) const {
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

void StringList::setText(std::string_view text) {
    lines_.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines_.emplace_back(text.substr(start));
            break;
        }
        lines_.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
}

}  // namespace fr
