#pragma once
// A report's template pages, in order; the list owns its pages.

#include <memory>
#include <vector>

#include "document/TfrPage.h"

namespace fr {

class TfrReport;

class TfrPages {
public:
    explicit TfrPages(TfrReport* owner) : OwnerReport(owner) {}

    int PageCount() const { return static_cast<int>(PageList.size()); }
    // Raises ListIndexError for an index outside the list.
    TfrPage& PageAt(int index) const;
    void ClearPages() { PageList.clear(); }

    std::vector<std::unique_ptr<TfrPage>> PageList;
    TfrReport* OwnerReport;  // not owned
};

}  // namespace fr
