#pragma once
// Plain integer geometry of the device context: points, sizes and rectangles in logical
// units (device pixels unless a transform is set). A rectangle holds its left and top edges
// and excludes its right and bottom edges, as the platform's rectangles do.

#include <cstdint>
#include <utility>

#include "platform/Rounding.h"

namespace fr {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const Point&) const = default;
};

struct Size {
    std::int32_t cx = 0;
    std::int32_t cy = 0;

    bool operator==(const Size&) const = default;
};

struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    // Saturated, so damaged coordinates never wrap.
    constexpr std::int32_t width() const {
        return saturate32(std::int64_t{right} - std::int64_t{left});
    }
    constexpr std::int32_t height() const {
        return saturate32(std::int64_t{bottom} - std::int64_t{top});
    }
    constexpr bool isEmpty() const { return right <= left || bottom <= top; }
    constexpr bool contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    // Left/right and top/bottom swapped where they were given the wrong way round.
    constexpr Rect normalized() const {
        Rect r = *this;
        if (r.right < r.left) std::swap(r.left, r.right);
        if (r.bottom < r.top) std::swap(r.top, r.bottom);
        return r;
    }
    constexpr Rect translated(std::int32_t dx, std::int32_t dy) const {
        return {saturate32(std::int64_t{left} + dx), saturate32(std::int64_t{top} + dy),
                saturate32(std::int64_t{right} + dx), saturate32(std::int64_t{bottom} + dy)};
    }
    // Empty (all zero) when the two do not overlap.
    constexpr Rect intersected(const Rect& other) const {
        Rect r{left > other.left ? left : other.left, top > other.top ? top : other.top,
               right < other.right ? right : other.right,
               bottom < other.bottom ? bottom : other.bottom};
        return r.isEmpty() ? Rect{} : r;
    }
    constexpr bool intersects(const Rect& other) const { return !intersected(other).isEmpty(); }

    bool operator==(const Rect&) const = default;
};

}  // namespace fr
