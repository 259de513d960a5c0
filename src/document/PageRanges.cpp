/*
 * Parses a page list into closed intervals and tests page numbers against them. Parsing strips
 * blanks, completes an open end, then cuts the text at each comma or hyphen.
 */
#include "document/PageRanges.h"

#include <algorithm>
#include <string>

#include "platform/FormatSettings.h"

namespace fr {

bool PageRanges::contains(std::int32_t pageNo) const {
    if (allPages_) return true;
    return std::any_of(ranges_.begin(), ranges_.end(), [pageNo](const auto& range) {
        return range.first <= pageNo && pageNo <= range.second;
    });
}

PageRanges ParsePageList(std::string_view text, std::int32_t pageCount) {
    PageRanges result;
    std::string t;
    for (char c : text) {
        if (c != ' ') t += c;
    }
    if (t.empty()) return result;
    result.allPages_ = false;
    // With 12 pages, "5-" becomes "5-12".
    if (t.back() == '-') t += std::to_string(pageCount);
    // The loop stores a part only on reaching a comma, so the last part needs one too.
    t += ',';

    std::size_t start = 0;
    std::int32_t from = 1;
    bool range = false;
    for (std::size_t k = 0; k < t.size(); ++k) {
        if (t[k] != ',' && t[k] != '-') continue;
        const std::int32_t n = StrToInt(std::string_view(t).substr(start, k - start));
        start = k + 1;
        if (t[k] == '-') {
            // For "5-12," the hyphen keeps 5 as the start, and the comma then stores the pair 5
            // and 12.
            from = n;
            range = true;
            continue;
        }
        if (!range) {
            result.ranges_.emplace_back(n, n);
        } else if (from <= n) {
            result.ranges_.emplace_back(from, n);
        }
        range = false;
    }
    return result;
}

}  // namespace fr
