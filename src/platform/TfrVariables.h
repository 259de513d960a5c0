#pragma once
// An ordered list of names with variant values. Names compare without regard to case
// (code page rules); a sorted list keeps its names in order and finds them by bisection,
// an unsorted one keeps insertion order.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Variant.h"

namespace fr {

class TfrVariables {
public:
    bool sorted() const { return sorted_; }
    // Switching sorting on sorts the present entries.
    void setSorted(bool sorted);

    int count() const { return static_cast<int>(entries_.size()); }
    void clear() { entries_.clear(); }

    // Index of name, -1 when absent.
    int indexOf(std::string_view name) const;
    // The value of name; Null when absent.
    Variant value(std::string_view name) const;
    // Replaces the value of name, or adds the name (in order when sorted, else at the end).
    void set(std::string_view name, Variant value);
    // Adds name without looking for it, for a caller that knows it is absent (a reader that
    // keeps its own index of the names it has set).
    void append(std::string name, Variant value);

    // Index access; a bad index raises ListIndexError.
    const std::string& nameAt(int index) const;
    const Variant& valueAt(int index) const;
    void setNameAt(int index, std::string name);
    void setValueAt(int index, Variant value);
    void remove(int index);

private:
    struct Entry {
        std::string name;
        Variant value;
    };
    // Sorted: index of the first entry not less than name.
    std::size_t lowerBound(std::string_view name) const;
    void check(int index) const;
    void sortEntries();

    std::vector<Entry> entries_;
    bool sorted_ = false;
};

}  // namespace fr
