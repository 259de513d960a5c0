/*
 * Maps logical points and rectangles through a transform to whole device pixels, clamping each
 * coordinate to the device limit on the way out. The rectangle overload builds on the point
 * overload where it can.
 */
#include "platform/gdi/DeviceMapping.h"

#include <algorithm>

#include "platform/Rounding.h"

namespace fr {

std::int32_t limitDeviceCoordinate(std::int64_t value) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, -kDeviceCoordinateLimit, kDeviceCoordinateLimit));
}

QPoint mapToDevice(const QTransform& transform, Point point) {
    // Integers pass straight through, with no detour by floating point.
    if (transform.isIdentity())
        return QPoint(limitDeviceCoordinate(point.x), limitDeviceCoordinate(point.y));
    QPointF p = transform.map(QPointF(point.x, point.y));
    return QPoint(limitDeviceCoordinate(roundHalfEven64(p.x())),
                  limitDeviceCoordinate(roundHalfEven64(p.y())));
}

Rect mapToDevice(const QTransform& transform, const Rect& rect) {
    // Without rotation or shear, two opposite corners settle the rectangle; a mirroring scale
    // swaps them, which normalized() undoes.
    if (transform.isIdentity() || !(transform.m12() != 0 || transform.m21() != 0)) {
        QPoint a = mapToDevice(transform, Point{rect.left, rect.top});
        QPoint b = mapToDevice(transform, Point{rect.right, rect.bottom});
        return Rect{a.x(), a.y(), b.x(), b.y()}.normalized();
    }
    // A turned rectangle is no longer upright, so its bounding box is taken.
    QRectF r =
        transform.mapRect(QRectF(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom)));
    return Rect{limitDeviceCoordinate(roundHalfEven64(r.left())),
                limitDeviceCoordinate(roundHalfEven64(r.top())),
                limitDeviceCoordinate(roundHalfEven64(r.right())),
                limitDeviceCoordinate(roundHalfEven64(r.bottom()))};
}

QRect toQRect(const Rect& rect) {
    Rect r = rect.normalized();
    // QRect's corner constructor includes the second corner: edges 10 and 20 become pixels 10 to
    // 19.
    return QRect(QPoint(limitDeviceCoordinate(r.left), limitDeviceCoordinate(r.top)),
                 QPoint(limitDeviceCoordinate(r.right) - 1, limitDeviceCoordinate(r.bottom) - 1));
}

}  // namespace fr
