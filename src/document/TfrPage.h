#pragma once
// A page: a template page of a report, or the page object built from a prepared page's page
// stream. It owns its report objects, in drawing order.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "document/TfrObject.h"
#include "document/TfrPageMetrics.h"
#include "document/TfrView.h"

namespace fr {

class TfrPage : public TfrObject {
public:
    const char* className() const override { return "TfrPage"; }

    // The first object whose Name equals name without regard to case; none when absent.
    TfrView* ObjectByName(std::string_view name) const;

    // Paper: Windows paper code (256 custom size), size in tenths of a millimetre as
    // oriented, 0 portrait or 1 landscape, bin (0xFFFF the printer's default bin).
    std::int32_t Size = 0;
    std::int32_t PaperWidth = 0;
    std::int32_t PaperHeight = 0;
    // Report units; 0 means the printer's unprintable border.
    std::int32_t LeftMargin = 0;
    std::int32_t TopMargin = 0;
    std::int32_t RightMargin = 0;
    std::int32_t BottomMargin = 0;
    std::uint8_t Orientation = 0;
    std::int32_t Bin = 0;
    // Set: the content area lies within the margins; clear: the whole paper.
    std::uint16_t UseMargins = 0xFFFF;
    TfrPageMetrics Metrics;
    std::vector<std::unique_ptr<TfrView>> ObjectList;
};

}  // namespace fr
