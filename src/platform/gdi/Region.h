#pragma once
// A clip region: a set of device pixels made of rectangles (the platform's region).

#include <QRegion>
#include <span>
#include <vector>

#include "platform/gdi/DrawingModes.h"
#include "platform/gdi/Geometry.h"

namespace fr {

class Region {
public:
    Region() = default;  // empty
    explicit Region(const Rect& rect);
    // The pixels a polygon covers under the fill mode (the platform's CreatePolygonRgn).
    static Region polygon(std::span<const Point> points, PolyFillMode mode);
    static Region fromQRegion(QRegion region);

    bool isEmpty() const { return region_.isEmpty(); }
    Rect boundingRect() const;
    std::vector<Rect> rects() const;
    bool contains(Point point) const;
    bool intersects(const Rect& rect) const;

    // This region combined with other: And, Or, Xor, Diff (this minus other), Copy (other).
    Region combined(const Region& other, RegionMode mode) const;
    Region translated(std::int32_t dx, std::int32_t dy) const;

    const QRegion& toQRegion() const { return region_; }
    bool operator==(const Region& other) const { return region_ == other.region_; }

private:
    explicit Region(QRegion region) : region_(std::move(region)) {}
    QRegion region_;
};

}  // namespace fr
