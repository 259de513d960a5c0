/*
 * Wraps a Qt region and converts between two rectangle conventions: ours, where right and bottom
 * lie one past the last pixel, and QRect's, where they are the last pixel. Combining and
 * translating return a new region and leave the operands as they were.
 */
#include "platform/gdi/Region.h"

#include <QPolygon>

#include "platform/gdi/DeviceMapping.h"

namespace fr {

Region::Region(const Rect& rect) {
    if (!rect.normalized().isEmpty()) region_ = QRegion(toQRect(rect));
}

// Modes other than Winding fill by the odd-even rule, so areas a self-crossing outline encloses
// twice stay out.
Region Region::polygon(std::span<const Point> points, PolyFillMode mode) {
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (Point p : points)
        polygon.append(QPoint(limitDeviceCoordinate(p.x), limitDeviceCoordinate(p.y)));
    return Region(
        QRegion(polygon, mode == PolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill));
}

Region Region::fromQRegion(QRegion region) {
    return Region(std::move(region));
}

Rect Region::boundingRect() const {
    if (region_.isEmpty()) return {};
    QRect r = region_.boundingRect();
    // QRect's right() and bottom() are inclusive: pixels 2 to 4 come back as left 2, right 5.
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

std::vector<Rect> Region::rects() const {
    std::vector<Rect> result;
    for (const QRect& r : region_)
        result.push_back({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    return result;
}

bool Region::contains(Point point) const {
    return region_.contains(QPoint(point.x, point.y));
}

bool Region::intersects(const Rect& rect) const {
    Rect r = rect.normalized();
    // Normalized first, so a rectangle given with swapped edges is tested by the area it spans.
    return !r.isEmpty() && region_.intersects(toQRect(r));
}

Region Region::combined(const Region& other, RegionMode mode) const {
    switch (mode) {
        case RegionMode::And:
            return Region(region_.intersected(other.region_));
        case RegionMode::Or:
            return Region(region_.united(other.region_));
        case RegionMode::Xor:
            return Region(region_.xored(other.region_));
        case RegionMode::Diff:
            return Region(region_.subtracted(other.region_));
        case RegionMode::Copy:
            return other;
    }
    // Reached only by a value outside the cases above, which then acts like Copy.
    return other;
}

Region Region::translated(std::int32_t dx, std::int32_t dy) const {
    return Region(region_.translated(limitDeviceCoordinate(dx), limitDeviceCoordinate(dy)));
}

}  // namespace fr
