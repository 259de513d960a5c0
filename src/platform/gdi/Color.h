#pragma once
// Colours as report files store them: 0x00BBGGRR for a red-green-blue colour, 0xFF0000nn for
// system colour number nn, 0x1FFFFFFF for no colour (no fill).

#include <QColor>
#include <cstdint>

namespace fr {

using Color = std::uint32_t;

constexpr Color kNoColor = 0x1FFFFFFF;
constexpr Color kBlack = 0x000000;
constexpr Color kWhite = 0xFFFFFF;
constexpr Color kSilver = 0xC0C0C0;

// System colour numbers used by name.
constexpr Color kSystemColor = 0xFF000000;
constexpr Color kColorWindow = kSystemColor | 5;
constexpr Color kColorWindowText = kSystemColor | 8;
constexpr Color kColorBtnFace = kSystemColor | 15;
constexpr Color kColorGrayText = kSystemColor | 17;

constexpr bool isSystemColor(Color color) {
    return (color & 0xFF000000) == kSystemColor;
}

constexpr Color rgbColor(int red, int green, int blue) {
    return static_cast<Color>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

// The colour to draw with: system colours from a fixed table (a classic desktop scheme, so
// output does not depend on the user's theme); no colour and unknown values become white,
// as the platform's drawing took them.
QColor toQColor(Color color);
Color fromQColor(const QColor& color);

}  // namespace fr
