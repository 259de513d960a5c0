#pragma once
// The pixels of one-pixel lines as the platform sets them: from the start up to, not
// including, the end point, one pixel per step along the longer axis, styled pens with the
// platform's dash patterns counted in pixels along that axis. Only the pixels inside the
// bounds are produced, so a line with far-away end points costs no more than the bounds.

#include <cstdint>
#include <functional>
#include <span>

#include "platform/gdi/Geometry.h"
#include "platform/gdi/Pen.h"

namespace fr {

// A run of pixels of one kind: along x (horizontal) or y. on: pen colour; off: a gap of a
// styled pen (background colour when the background is opaque).
struct LineSpan {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t length = 0;
    bool horizontal = true;
    bool on = true;
};

class PixelLine {
public:
    using SpanSink = std::function<void(const LineSpan&)>;

    // style: Solid, InsideFrame or one of the dash styles (Clear draws nothing).
    explicit PixelLine(PenStyle style);

    // Pixels on, off, on, ... of a dash style; empty for the others.
    static std::span<const int> dashPattern(PenStyle style);

    // Draws from a up to b; the pattern goes on where the last segment stopped, so the
    // segments of one polyline share it.
    void draw(Point a, Point b, const Rect& bounds, const SpanSink& sink);
    // Draws the point itself (a closing pixel).
    void drawPoint(Point p, const Rect& bounds, const SpanSink& sink);

private:
    bool on(std::int64_t step) const;

    PenStyle style_;
    std::int64_t phase_ = 0;
};

}  // namespace fr
