#pragma once
// The pen lines and outlines are drawn with (the platform's logical pen).

#include <cstdint>

#include "platform/gdi/Color.h"

namespace fr {

// Numbered as the platform numbers them, so stored styles pass through unchanged.
enum class PenStyle : std::uint8_t {
    Solid = 0,
    Dash = 1,        // 18 pixels on, 6 off
    Dot = 2,         // 3 on, 3 off
    DashDot = 3,     // 9 on, 6 off, 3 on, 6 off
    DashDotDot = 4,  // 9 on, 3 off, 3 on, 3 off, 3 on, 3 off
    Clear = 5,       // draws nothing
    InsideFrame = 6  // solid; closed figures keep the pen inside their rectangle
};

// Ends and joins of wide pens; a pen made with only a width has round ones.
enum class PenCap : std::uint8_t { Round, Square, Flat };
enum class PenJoin : std::uint8_t { Round, Bevel, Miter };

struct Pen {
    PenStyle style = PenStyle::Solid;
    // Logical units, scaled by the transform; 0 is always one device pixel. A styled pen
    // (dash, dot, ...) draws its pattern when it is one device pixel wide; a wider one is
    // drawn solid.
    std::int32_t width = 1;
    Color color = kBlack;
    PenCap cap = PenCap::Round;
    PenJoin join = PenJoin::Round;
    // One device pixel whatever the width and transform (metafiles' cosmetic pens).
    bool cosmetic = false;

    bool operator==(const Pen&) const = default;
};

}  // namespace fr
