#pragma once
// Everything a device context remembers between calls; SaveDC keeps a copy of it.

#include <QTransform>
#include <cstdint>
#include <optional>

#include "platform/gdi/Brush.h"
#include "platform/gdi/DrawingModes.h"
#include "platform/gdi/Geometry.h"
#include "platform/gdi/LogFont.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Region.h"

namespace fr {

struct CanvasState {
    Pen pen;
    Brush brush;
    LogFont font;
    Color textColor = kBlack;
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    Color backgroundColor = kWhite;
    std::uint32_t textAlign = TextAlign::Left | TextAlign::Top;
    std::int32_t characterExtra = 0;
    std::int32_t breakExtra = 0;
    std::int32_t breakCount = 0;
    PenMode penMode = PenMode::CopyPen;
    PolyFillMode polyFillMode = PolyFillMode::Alternate;
    StretchMode stretchMode = StretchMode::BlackOnWhite;
    ArcDirection arcDirection = ArcDirection::CounterClockwise;
    QTransform transform;  // logical units to device pixels
    // Device pixels; none means the whole device.
    std::optional<Region> clip;
    Point position;  // current position, logical units
};

}  // namespace fr
