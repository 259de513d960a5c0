#pragma once
// The kinds of graphic a picture can hold, numbered as the picture record stores them.

#include <cstdint>

namespace fr {

enum class GraphicKind : std::uint8_t { None = 0, Bitmap = 1, Metafile = 2, Icon = 3, Jpeg = 4 };

// The kind a stored byte names; any unknown value is None.
constexpr GraphicKind graphicKindFromByte(std::uint8_t value) {
    return value >= 1 && value <= 4 ? static_cast<GraphicKind>(value) : GraphicKind::None;
}

}  // namespace fr
