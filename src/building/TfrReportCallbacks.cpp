// The report's relays from the object output to the export filter of a running export.
#include "building/TfrExportFilterBase.h"
#include "document/TfrMemoView.h"
#include "document/TfrReport.h"

namespace fr {

void TfrReport::ExportObjectData(TfrView& view) {
    if (ExportFilter) ExportFilter->AddObject(view.Left, view.Top, view);
}

void TfrReport::ExportTextLine(const TfrView::Rect& rect, std::int32_t x, std::int32_t y,
                               const std::string& text, std::uint16_t frameFlags,
                               TfrMemoView& view) {
    if (!ExportFilter) return;
    // The filter gets a rectangle of its own.
    const TfrView::Rect copy = rect;
    ExportFilter->AddTextLine(copy, x, y, text, frameFlags, view);
}

}  // namespace fr
