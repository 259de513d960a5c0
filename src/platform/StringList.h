#pragma once
// An ordered list of byte strings (text in the ANSI code page), as the report model keeps
// its text lines. Indexes are checked: a bad one raises ListIndexError.

#include <string>
#include <string_view>
#include <vector>

namespace fr {

class StringList {
public:
    StringList() = default;
    StringList(std::initializer_list<std::string> lines) : lines_(lines) {}

    int count() const { return static_cast<int>(lines_.size()); }
    bool empty() const { return lines_.empty(); }
    const std::string& operator[](int index) const;
    std::string& operator[](int index);
    const std::vector<std::string>& lines() const { return lines_; }

    void add(std::string line) { lines_.push_back(std::move(line)); }
    void insert(int index, std::string line);
    void remove(int index);
    void clear() { lines_.clear(); }
    void assign(const StringList& other) { lines_ = other.lines_; }

    // First index of a line equal to text without regard to case (code page rules); -1.
    int indexOf(std::string_view text) const;

    // The lines, each followed by CR LF.
    std::string text() const;
    // text() == other.text(), mostly without making either.
    bool sameTextAs(const StringList& other) const;
    // Replaces the lines by those of text, split at CR LF, CR or LF.
    void setText(std::string_view text);

    bool operator==(const StringList& other) const = default;

private:
    void check(int index, bool allowEnd = false) const;

    std::vector<std::string> lines_;
};

}  // namespace fr
