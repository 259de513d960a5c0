#pragma once
// A font as report objects keep it (the platform's font object): face name in code-page
// bytes, size in points, style, colour and charset. The canvas turns it into a device font.

#include <cstdint>
#include <string>

#include "platform/gdi/Color.h"
#include "platform/gdi/FontStyle.h"

namespace fr {

struct Font {
    std::string name = "Arial";
    std::int32_t size = 10;  // points
    FontStyles style;
    Color color = kBlack;
    std::uint8_t charset = 1;  // the default charset

    bool operator==(const Font&) const = default;
};

}  // namespace fr
