/*
 * Draws a line object as one frame side and reports the area it covers. Paint settles the
 * direction, equal sides giving a vertical line, and keeps it in FrameTyp, which FrameRegion reads
 * to choose the axis the pen widens.
 */
#include "document/TfrLineView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Rounding.h"

namespace fr {

namespace {

// Toward zero, saturated; NaN gives 0.
std::int64_t truncated(double value) {
    // NaN would pass through clamp, and casting it is undefined.
    if (std::isnan(value)) return 0;
    constexpr double kLimit = 9.2e18;
    return static_cast<std::int64_t>(std::clamp(value, -kLimit, kLimit));
}

}  // namespace

void TfrLineView::Paint(fr::Canvas& canvas) {
    PrepareDraw(canvas);
    if (Height < Width) {
        Height = 0;
        FrameTyp = kFrameTop;
    } else {
        Width = 0;
        FrameTyp = kFrameLeft;
    }
    DeviceGeometryGuard device(*this);
    PaintFrame();
}

Region TfrLineView::FrameRegion(bool grow) const {
    const double fw = FrameWidth;
    std::int64_t out = 0;
    std::int64_t in = 0;
    // Width 3 gives out 1 and in 1, with the extra 1 three units across; psDouble gives 4 and 4,
    // nine across.
    if (FrameStyle == psDouble) {
        out = truncated(fw * 1.5);
        in = truncated(static_cast<double>(truncated((fw - 1) / 2)) + fw);
    } else {
        out = truncated(fw / 2);
        in = truncated((fw - 1) / 2);
    }
    // 64-bit sums cannot overflow before saturate32 narrows them.
    std::int64_t l = Left;
    std::int64_t t = Top;
    std::int64_t r = std::int64_t{Left} + Width + 1;
    std::int64_t b = std::int64_t{Top} + Height + 1;
    if (FrameTyp == kFrameLeft) {
        l -= out;
        r += in;
    } else {
        t -= out;
        b += in;
    }
    const std::int64_t margin = grow ? 10 : 0;
    return Region(fr::Rect{saturate32(l - margin), saturate32(t - margin), saturate32(r + margin),
                           saturate32(b + margin)});
}

}  // namespace fr
