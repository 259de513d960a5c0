#pragma once
// The pages a print names, from a page list text of numbers and ranges separated by commas
// ("1,3,5-12"; page numbers from 1). Ranges stay intervals, so a range up to any number
// costs no more than a short one.

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace fr {

class PageRanges {
public:
    // All pages: the list text was empty (or only blanks).
    bool allPages() const { return allPages_; }
    // Whether the text names page number pageNo (every number for all pages).
    bool contains(std::int32_t pageNo) const;

private:
    friend PageRanges ParsePageList(std::string_view text, std::int32_t pageCount);

    bool allPages_ = true;
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges_;  // first and last, first <= last
};

// Blanks are dropped; a trailing "-" runs to pageCount; an inverted range ("5-2") names no
// page. A part that is not an integer (letters, an empty part between commas, a leading
// "-") raises ConvertError "'%s' is not a valid integer value" with that part.
PageRanges ParsePageList(std::string_view text, std::int32_t pageCount);

}  // namespace fr
