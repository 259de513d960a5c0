/*
 * Keeps name and value entries in one vector, in insertion order or ordered by the code page's
 * compareText. While sorted_ is set that order is an invariant the bisection in lowerBound()
 * depends on, so append() inserts at the found place and setNameAt() sorts again. Access by name
 * goes through indexOf(), access by index through check(). Adding, removing or renaming can shift
 * the indexes of other entries.
 */
#include "platform/TfrVariables.h"

#include <algorithm>

#include "platform/CodePage.h"
#include "platform/Exception.h"

namespace fr {

void TfrVariables::setSorted(bool sorted) {
    // Sorts only on the change from unsorted, as a sorted list is already in order. Switching off
    // leaves the entries where they are.
    if (sorted && !sorted_) sortEntries();
    sorted_ = sorted;
}

void TfrVariables::sortEntries() {
    const CodePage& codePage = CodePage::ansi();
    // Stable, so entries whose names compare equal keep their relative order.
    std::stable_sort(entries_.begin(), entries_.end(), [&](const Entry& a, const Entry& b) {
        return codePage.compareText(a.name, b.name) < 0;
    });
}

std::size_t TfrVariables::lowerBound(std::string_view name) const {
    const CodePage& codePage = CodePage::ansi();
    auto it = std::lower_bound(entries_.begin(), entries_.end(), name,
                               [&](const Entry& entry, std::string_view key) {
                                   return codePage.compareText(entry.name, key) < 0;
                               });
    return static_cast<std::size_t>(it - entries_.begin());
}

int TfrVariables::indexOf(std::string_view name) const {
    const CodePage& codePage = CodePage::ansi();
    if (sorted_) {
        std::size_t i = lowerBound(name);
        // lowerBound() also returns a place for an absent name, so the entry there must be
        // compared. Among "a" and "c", "b" gives 1, which holds "c", and the result is -1; a name
        // after both gives 2, the end.
        if (i < entries_.size() && codePage.sameText(entries_[i].name, name))
            return static_cast<int>(i);
        return -1;
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (codePage.sameText(entries_[i].name, name)) return static_cast<int>(i);
    }
    return -1;
}

Variant TfrVariables::value(std::string_view name) const {
    int i = indexOf(name);
    // A stored Null looks the same as an absent name; indexOf() tells them apart.
    return i < 0 ? Variant::null() : entries_[static_cast<std::size_t>(i)].value;
}

void TfrVariables::set(std::string_view name, Variant value) {
    int i = indexOf(name);
    if (i >= 0) {
        entries_[static_cast<std::size_t>(i)].value = std::move(value);
        return;
    }
    append(std::string(name), std::move(value));
}

void TfrVariables::append(std::string name, Variant value) {
    // The place is found before name is moved from, since lowerBound() reads it. If the name is
    // present after all, a sorted list puts the new entry before its equals, where indexOf() finds
    // it first; an unsorted list puts it last, where the older entry hides it.
    const auto at =
        sorted_ ? entries_.begin() + static_cast<std::ptrdiff_t>(lowerBound(name)) : entries_.end();
    entries_.insert(at, Entry{std::move(name), std::move(value)});
}

void TfrVariables::check(int index) const {
    if (index < 0 || index >= count()) throw ListIndexError(index);
}

const std::string& TfrVariables::nameAt(int index) const {
    check(index);
    return entries_[static_cast<std::size_t>(index)].name;
}

const Variant& TfrVariables::valueAt(int index) const {
    check(index);
    return entries_[static_cast<std::size_t>(index)].value;
}

void TfrVariables::setNameAt(int index, std::string name) {
    check(index);
    entries_[static_cast<std::size_t>(index)].name = std::move(name);
    // The renamed entry may move, so index can refer to a different entry afterwards.
    if (sorted_) sortEntries();
}

void TfrVariables::setValueAt(int index, Variant value) {
    check(index);
    entries_[static_cast<std::size_t>(index)].value = std::move(value);
}

void TfrVariables::remove(int index) {
    check(index);
    entries_.erase(entries_.begin() + index);
}

}  // namespace fr
