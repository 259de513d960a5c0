#pragma once
// Logical units to device pixels through a canvas transform, rounded as the platform
// rounds, and kept within what any device can hold.

#include <QPoint>
#include <QRect>
#include <QTransform>

#include "platform/gdi/Geometry.h"

namespace fr {

// Device coordinates beyond this lie off every device; keeping them here spares the
// rasterizers from far-away geometry out of damaged files.
constexpr std::int32_t kDeviceCoordinateLimit = 1 << 24;

std::int32_t limitDeviceCoordinate(std::int64_t value);
QPoint mapToDevice(const QTransform& transform, Point point);
// The device rectangle around the mapped rectangle, normalized.
Rect mapToDevice(const QTransform& transform, const Rect& rect);
// The pixels of a rectangle as Qt holds them (right and bottom excluded).
QRect toQRect(const Rect& rect);

}  // namespace fr
