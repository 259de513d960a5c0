/*
 * Extends the base object's record by one 32-bit page index and draws the placeholder box. Both
 * record methods run the base first, so that reading and writing keep the same field order.
 */
#include "document/TfrSubReportView.h"

#include "document/TfrGlobals.h"
#include "platform/Rounding.h"
#include "platform/gdi/Canvas.h"

namespace fr {

void TfrSubReportView::ReadRecord(Stream& stream) {
    TfrView::ReadRecord(stream);
    PageIndex = stream.readI32();
}

void TfrSubReportView::WriteRecord(Stream& stream) {
    TfrView::WriteRecord(stream);
    stream.writeI32(PageIndex);
}

void TfrSubReportView::Paint(fr::Canvas& canvas) {
    PrepareDraw(canvas);
    FrameWidth = 1.0f;
    DeviceGeometryGuard device(*this);
    canvas.setFont(fr::Font{"Arial", 8, {}, kBlack, ReportCharset});
    canvas.setPen(Pen{PenStyle::Solid, 1, kBlack});
    canvas.setBrush(Brush{BrushStyle::Solid, kWhite});
    canvas.setBackgroundMode(BackgroundMode::Opaque);
    canvas.setBackgroundColor(kWhite);
    // The sums are made in 64 bits because Left + Width + 1 can pass the 32-bit range; Left 10 and
    // Width 100 give a right edge of 111.
    canvas.rectangle({Left, Top, saturate32(std::int64_t{Left} + Width + 1),
                      saturate32(std::int64_t{Top} + Height + 1)});
    canvas.setBrush(Brush{BrushStyle::Clear, kWhite});
    canvas.setBackgroundMode(BackgroundMode::Transparent);
    canvas.extTextOut(saturate32(std::int64_t{Left} + 2), saturate32(std::int64_t{Top} + 2),
                      TextOutOption::Clipped, FrameRect.toCanvasRect(), Name);
}

}  // namespace fr
