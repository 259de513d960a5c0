#pragma once
// A page: a template page of a report, or the page object built from a prepared page's page
// stream. It owns its report objects, in drawing order.

#include <memory>
#include <string_view>
#include <vector>

#include "document/TfrObject.h"
#include "document/TfrView.h"

namespace fr {

class TfrPage : public TfrObject {
public:
    const char* className() const override { return "TfrPage"; }

    // The first object whose Name equals name without regard to case; none when absent.
    TfrView* ObjectByName(std::string_view name) const;

    std::vector<std::unique_ptr<TfrView>> ObjectList;
};

}  // namespace fr
