#pragma once
// The brush areas are filled with (the platform's logical brush).

#include <QImage>
#include <cstdint>

#include "platform/gdi/Color.h"

namespace fr {

enum class BrushStyle : std::uint8_t {
    Solid,
    Clear,  // fills nothing
    // Hatches in the brush colour; their gaps take the background colour when the
    // background mode is opaque.
    Horizontal,
    Vertical,
    ForwardDiagonal,   // "\\\\": down from left to right
    BackwardDiagonal,  // "////": up from left to right
    Cross,
    DiagonalCross,
    Pattern  // the image, tiled from the device origin
};

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Color color = kWhite;
    QImage pattern{};  // BrushStyle::Pattern only

    bool operator==(const Brush& other) const {
        return style == other.style && color == other.color && pattern == other.pattern;
    }
};

}  // namespace fr
