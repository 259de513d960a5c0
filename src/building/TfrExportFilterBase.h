#pragma once
// The export filter: what an export hands the prepared pages to, each object of a page in
// stream order and each laid-out line of a text object. A host program derives its filters
// from it; the report calls them only while its ExportFilter is set, for the length of an
// export. The base filter takes everything and writes nothing.

#include <cstdint>
#include <string>

#include "document/TfrView.h"

namespace fr {

class TfrMemoView;

class TfrExportFilterBase {
public:
    TfrExportFilterBase() = default;
    virtual ~TfrExportFilterBase() = default;
    TfrExportFilterBase(const TfrExportFilterBase&) = delete;
    TfrExportFilterBase& operator=(const TfrExportFilterBase&) = delete;

    // One object of a page, at its Left and Top (report units).
    virtual void AddObject(std::int32_t x, std::int32_t y, TfrView& view) {
        (void)x, (void)y, (void)view;
    }
    // One line of a text object as its painting places it: the object's FrameRect, where
    // the line's text starts (both in the units the object is painted in: report units on a
    // prepared page), the text without its paragraph end mark (bytes in the code page of the
    // object's font), and the frame sides the line keeps (FrameTyp bits: the first of
    // several lines loses the bottom, the last the top, those between both; rotated lines
    // keep none).
    virtual void AddTextLine(const TfrView::Rect& rect, std::int32_t x, std::int32_t y,
                             const std::string& text, std::uint16_t frameFlags, TfrMemoView& view) {
        (void)rect, (void)x, (void)y, (void)text, (void)frameFlags, (void)view;
    }
};

}  // namespace fr
