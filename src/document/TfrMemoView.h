#pragma once
// The text object: lines of text in one font, aligned inside its rectangle, optionally
// wrapped, hyphenated or rotated.

#include <cstdint>
#include <string>

#include "document/TfrStretcheable.h"
#include "platform/gdi/Font.h"

namespace fr {

// Text object Flags bits (bit 0 is Stretched).
constexpr std::uint16_t kFlagWordWrap = 2;
constexpr std::uint16_t kFlagWordBreak = 4;
constexpr std::uint16_t kFlagAutoWidth = 8;
constexpr std::uint16_t kFlagTextOnly = 16;
constexpr std::uint16_t kFlagSuppress = 32;
constexpr std::uint16_t kFlagHideZeros = 64;
constexpr std::uint16_t kFlagUnderlines = 128;
constexpr std::uint16_t kFlagRTLReading = 256;

class TfrMemoView : public TfrStretcheable {
public:
    TfrMemoView();

    const char* className() const override { return "TfrMemoView"; }

    // Arial 10, no style, black, charset ReportCharset.
    fr::Font Font;
    // While building: the text as last written into a page (for Suppress).
    std::string LastText;
    // The text already holds laid-out lines.
    std::uint8_t LaidOut = 0;
    // Painting stops at the first line that does not fit.
    std::uint8_t FitLines = 0;
    std::int32_t LineStep = 0;
    std::int32_t LinesPainted = 0;
    // Handed to the export filter rather than painted.
    std::uint8_t Exporting = 0;
    // Bits 0-1 horizontal (left, right, centre, justified), bit 2 rotated, bits 3-4 vertical.
    std::uint32_t Alignment = 0;
    // Font style word, font colour and fill used while the highlight condition holds.
    std::uint16_t HighlightStyle = 2;
    std::uint32_t HighlightColor = kBlack;
    std::uint32_t HighlightFillColor = kWhite;
    std::string HighlightCondition;
    // Extra space between lines and between characters, report units.
    std::int32_t LineSpacing = 2;
    std::int32_t CharSpacing = 0;
};

}  // namespace fr
