/*
 * Steps along the longer axis of a line, works out the other coordinate of each step with integer
 * arithmetic, and passes runs of neighbouring pixels in the same dash state to a sink. The range
 * of steps is narrowed to the bounds before the loop starts. The phase is shared by successive
 * draw calls, so the segments of a polyline must be drawn in order on one object.
 */
#include "platform/gdi/PixelLine.h"

#include <algorithm>
#include <array>
#include <span>

namespace fr {
namespace {

// Pixels on, off, on, ... of each dash style.
constexpr std::array<int, 2> kDash{18, 6};
constexpr std::array<int, 2> kDot{3, 3};
constexpr std::array<int, 4> kDashDot{9, 6, 3, 6};
constexpr std::array<int, 6> kDashDotDot{9, 3, 3, 3, 3, 3};

// Coordinates span 32 bits, so products of two of them need more than 64.
__extension__ typedef __int128 Wide;

// Floor division for a positive divisor.
std::int64_t floorDiv(Wide a, Wide b) {
    // Built-in division truncates toward zero, so a negative quotient with a remainder needs one
    // less: -1 / 8 gives 0 and becomes -1.
    Wide q = a / b;
    return static_cast<std::int64_t>((a % b != 0 && a < 0) ? q - 1 : q);
}

}  // namespace

std::span<const int> PixelLine::dashPattern(PenStyle style) {
    switch (style) {
        case PenStyle::Dash:
            return kDash;
        case PenStyle::Dot:
            return kDot;
        case PenStyle::DashDot:
            return kDashDot;
        case PenStyle::DashDotDot:
            return kDashDotDot;
        // An empty pattern means unbroken; on() then takes every step as pen colour.
        default:
            return {};
    }
}

PixelLine::PixelLine(PenStyle style) : style_(style) {}

// Takes the step modulo the period, then subtracts pattern entries until it falls inside one; even
// entries are on, odd ones are gaps. For Dash, step 20 passes the 18 on pixels, leaves 2, and
// lands in the gap of 6.
bool PixelLine::on(std::int64_t step) const {
    std::span<const int> dashes = dashPattern(style_);
    if (dashes.empty()) return true;
    int period = 0;
    for (int d : dashes)
        period += d;
    std::int64_t at = step % period;
    for (std::size_t i = 0; i < dashes.size(); ++i) {
        if (at < dashes[i]) return i % 2 == 0;
        at -= dashes[i];
    }
    return true;
}

// Uses the phase where the last segment stopped but does not advance it.
void PixelLine::drawPoint(Point p, const Rect& bounds, const SpanSink& sink) {
    if (style_ == PenStyle::Clear || !bounds.contains(p)) return;
    sink(LineSpan{p.x, p.y, 1, true, on(phase_)});
}

void PixelLine::draw(Point a, Point b, const Rect& bounds, const SpanSink& sink) {
    if (style_ == PenStyle::Clear) return;
    // Widened before subtracting, because the difference of two 32-bit coordinates can overflow 32
    // bits.
    const std::int64_t dx = std::int64_t{b.x} - a.x;
    const std::int64_t dy = std::int64_t{b.y} - a.y;
    const std::int64_t adx = dx < 0 ? -dx : dx;
    const std::int64_t ady = dy < 0 ? -dy : dy;
    const bool xMajor = adx >= ady;
    const std::int64_t steps = xMajor ? adx : ady;  // pixels drawn: the end point is not
    const std::int64_t minor = xMajor ? ady : adx;
    const int majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t majorStart = xMajor ? a.x : a.y;
    const std::int64_t minorStart = xMajor ? a.y : a.x;
    const std::int64_t phase = phase_;
    // Advanced by the full length before the early returns and the clipping, so a segment outside
    // the bounds still uses up its part of the dash pattern.
    phase_ += steps;
    if (steps == 0 || bounds.isEmpty()) return;

    // Pixel i sits at major + i, minor + round(i * minor / steps), ties toward the start.
    auto minorAt = [&](std::int64_t i) {
        // From (0,0) to (4,2), steps is 4 and minor is 2: i = 1 gives 7 / 8 = 0, i = 2 gives 11 /
        // 8 = 1 and i = 3 gives 15 / 8 = 1, so the halves at 0.5 and 1.5 both fall back toward the
        // start.
        return minorStart + minorSign * floorDiv(Wide{2} * i * minor + steps - 1, Wide{2} * steps);
    };
    // The steps whose major coordinate lies inside the bounds.
    const std::int64_t lowMajor = xMajor ? bounds.left : bounds.top;
    const std::int64_t highMajor = (xMajor ? bounds.right : bounds.bottom) - 1;
    // A line running backwards meets the high edge first, so the edges swap roles. From x = 10 to
    // 0 with bounds 0 to 5, first is 10 - 4 = 6 and last is 10, cut to 9 below because the end
    // point is not drawn.
    std::int64_t first = majorSign > 0 ? lowMajor - majorStart : majorStart - highMajor;
    std::int64_t last = majorSign > 0 ? highMajor - majorStart : majorStart - lowMajor;
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, steps - 1);
    // ... and whose minor coordinate does: narrowed from the slope, then checked per pixel.
    const std::int64_t lowMinor = xMajor ? bounds.top : bounds.left;
    const std::int64_t highMinor = (xMajor ? bounds.bottom : bounds.right) - 1;
    if (minor > 0) {
        auto stepFor = [&](std::int64_t target) {  // a step near the one reaching target
            return floorDiv(Wide{target - minorStart} * minorSign * steps, minor);
        };
        std::int64_t s1 = stepFor(minorSign > 0 ? lowMinor : highMinor) - 2;
        std::int64_t s2 = stepFor(minorSign > 0 ? highMinor : lowMinor) + 2;
        first = std::max(first, s1);
        last = std::min(last, s2);
    } else if (minorStart < lowMinor || minorStart > highMinor) {
        // Without a slope all pixels share one minor coordinate, so the line is dropped as a
        // whole.
        return;
    }

    LineSpan span;
    span.horizontal = xMajor;
    span.length = 0;
    auto flush = [&] {
        if (span.length > 0) sink(span);
        span.length = 0;
    };
    for (std::int64_t i = first; i <= last; ++i) {
        std::int64_t major = majorStart + majorSign * i;
        std::int64_t minorCoord = minorAt(i);
        if (minorCoord < lowMinor || minorCoord > highMinor) {
            flush();
            continue;
        }
        bool pixelOn = on(phase + i);
        auto x = static_cast<std::int32_t>(xMajor ? major : minorCoord);
        auto y = static_cast<std::int32_t>(xMajor ? minorCoord : major);
        // Runs grow toward higher coordinates; a line drawn backwards starts them anew.
        bool joins =
            span.length > 0 && span.on == pixelOn &&
            (xMajor
                 ? (y == span.y && (majorSign > 0 ? x == span.x + span.length : x == span.x - 1))
                 : (x == span.x && (majorSign > 0 ? y == span.y + span.length : y == span.y - 1)));
        if (joins) {
            // The span's origin stays its lowest coordinate: pixels 5, 4, 3 end as origin 3,
            // length 3.
            if (majorSign < 0) (xMajor ? span.x : span.y) -= 1;
            ++span.length;
            continue;
        }
        flush();
        span.x = x;
        span.y = y;
        span.length = 1;
        span.on = pixelOn;
    }
    flush();
}

}  // namespace fr
