#pragma once
// The report component: it owns the report's template pages.

#include <memory>
#include <string_view>

#include "document/TfrPages.h"

namespace fr {

class TfrReport {
public:
    TfrReport() : Pages(std::make_unique<TfrPages>(this)) {}
    TfrReport(const TfrReport&) = delete;
    TfrReport& operator=(const TfrReport&) = delete;

    // The first object of that name over the template pages in page order (without regard
    // to case); none when no page has one.
    TfrView* ObjectByName(std::string_view name) const;

    std::unique_ptr<TfrPages> Pages;
};

}  // namespace fr
