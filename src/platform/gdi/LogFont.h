#pragma once
// The device font a canvas draws text with (the platform's logical font), and the metrics
// the canvas reports for it.

#include <QString>
#include <cstdint>

#include "platform/gdi/Font.h"

namespace fr {

constexpr std::int32_t kFontWeightNormal = 400;
constexpr std::int32_t kFontWeightBold = 700;

struct LogFont {
    // Unicode; a report font's code-page name is decoded on the way in (fromFont). Mapped
    // to an installed face through the font substitution table when the canvas uses it.
    QString faceName = QStringLiteral("Arial");
    // Logical units: negative is the character height (the em), positive the cell height
    // (ascent + descent), 0 a default size. Out-of-range values are clamped when used.
    std::int32_t height = 0;
    std::int32_t width = 0;  // average character width; 0 keeps the face's proportions
    // Tenths of a degree counter-clockwise: 900 is text running upward. The baseline and
    // the glyphs both turn by the escapement; orientation is kept but not used, as with
    // the platform's compatible graphics mode.
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = kFontWeightNormal;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint8_t charset = 1;

    bool operator==(const LogFont&) const = default;

    // The platform font object's device font at pixelsPerInch: height -MulDiv(size,
    // pixelsPerInch, 72) (rounded, halves away from zero, clamped), the style's weight and
    // flags, the name decoded through the ANSI code page. The colour is the canvas's text
    // colour, not part of the logical font.
    static LogFont fromFont(const Font& font, int pixelsPerInch);
};

// Metrics of the selected font, in logical units, derived from the face's own tables with
// the platform's rounding (they need not equal Qt's rounded metrics).
struct TextMetrics {
    std::int32_t height = 0;  // ascent + descent
    std::int32_t ascent = 0;
    std::int32_t descent = 0;
    std::int32_t internalLeading = 0;  // height - em
    std::int32_t externalLeading = 0;
    std::int32_t aveCharWidth = 0;
    std::int32_t maxCharWidth = 0;
    std::int32_t weight = kFontWeightNormal;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint8_t charset = 1;

    bool operator==(const TextMetrics&) const = default;
};

}  // namespace fr
