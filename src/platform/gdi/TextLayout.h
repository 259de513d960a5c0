#pragma once
// One text output laid out in device pixels: the glyphs at the positions the platform
// gives them (advances, advance array, character extra, justification, visual order), the
// text box under the alignment and escapement, and the area it covers.

#include <QPolygonF>
#include <QRawFont>
#include <QTransform>
#include <optional>
#include <vector>

#include "platform/gdi/CanvasRecord.h"
#include "platform/gdi/CanvasState.h"

namespace fr {

class DeviceFont;

struct TextLayout {
    // Consecutive glyphs of one face; positions on the baseline, in the text's own frame
    // (x along the baseline from the start of the text box, y down), device pixels.
    struct Run {
        QRawFont font;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    std::vector<Run> runs;
    // The text frame in device pixels: its origin is the left end of the baseline and it
    // turns with the escapement (x runs along the text).
    QTransform frame;
    std::int64_t width = 0;  // device pixels along the baseline
    std::int32_t ascent = 0;
    std::int32_t descent = 0;
    QPolygonF box;                    // the text cell box, device pixels
    std::optional<Rect> opaqueRect;   // device pixels: filled for Opaque
    std::optional<Rect> clipRect;     // device pixels: cuts the text for Clipped
    Rect bounds;                      // device pixels covered
    std::int32_t advanceLogical = 0;  // how far the current position moves (UpdateCP)
};

// dx of the record is in logical units; transform and font give the device.
TextLayout layoutText(const record::Text& text, const CanvasState& state, const DeviceFont& font);

// The width of the text with extra and justification, device pixels (GetTextExtentPoint32).
std::int64_t textWidthPixels(const record::Text& text, const CanvasState& state,
                             const DeviceFont& font);

}  // namespace fr
