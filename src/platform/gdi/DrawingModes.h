#pragma once
// The modes of a device context that are not pen, brush or font, numbered as the platform
// numbers them so that values read from metafiles pass through unchanged.

#include <cstdint>

namespace fr {

// What is drawn on: the drawing code asks instead of keeping flags of its own.
enum class DeviceKind : std::uint8_t {
    Screen,    // a window; 96 logical pixels per inch
    Printer,   // a printer or a PDF writer
    Metafile,  // a recording (search, pictures)
    Memory     // a bitmap in memory (MeasureBitmap and its like)
};

enum class BackgroundMode : std::uint8_t { Transparent = 1, Opaque = 2 };

// How pen and brush colours combine with the pixels already there (the platform's ROP2).
enum class PenMode : std::uint8_t {
    Black = 1,
    NotMergePen = 2,
    MaskNotPen = 3,
    NotCopyPen = 4,
    MaskPenNot = 5,
    Not = 6,
    XorPen = 7,
    NotMaskPen = 8,
    MaskPen = 9,
    NotXorPen = 10,
    Nop = 11,
    MergeNotPen = 12,
    CopyPen = 13,
    MergePenNot = 14,
    MergePen = 15,
    White = 16
};

enum class PolyFillMode : std::uint8_t { Alternate = 1, Winding = 2 };

// How images are shrunk: ColorOnColor drops pixels, Halftone averages them.
enum class StretchMode : std::uint8_t {
    BlackOnWhite = 1,
    WhiteOnBlack = 2,
    ColorOnColor = 3,
    Halftone = 4
};

enum class ArcDirection : std::uint8_t { CounterClockwise = 1, Clockwise = 2 };

// How a region combines with the clip region.
enum class RegionMode : std::uint8_t { And = 1, Or = 2, Xor = 3, Diff = 4, Copy = 5 };

// Text alignment flags (SetTextAlign): one horizontal and one vertical value, or-ed.
namespace TextAlign {
constexpr std::uint32_t NoUpdateCP = 0;
constexpr std::uint32_t UpdateCP = 1;  // output starts at, and advances, the current position
constexpr std::uint32_t Left = 0;
constexpr std::uint32_t Right = 2;
constexpr std::uint32_t Center = 6;
constexpr std::uint32_t HorizontalMask = 6;
constexpr std::uint32_t Top = 0;
constexpr std::uint32_t Bottom = 8;
constexpr std::uint32_t Baseline = 24;
constexpr std::uint32_t VerticalMask = 24;
constexpr std::uint32_t RtlReading = 256;
}  // namespace TextAlign

// ExtTextOut options.
namespace TextOutOption {
constexpr std::uint32_t Opaque = 0x0002;      // fill the rectangle with the background colour
constexpr std::uint32_t Clipped = 0x0004;     // clip the text to the rectangle
constexpr std::uint32_t RtlReading = 0x0080;  // right-to-left reading order
constexpr std::uint32_t Pdy = 0x2000;         // the advance array holds x, y pairs
}  // namespace TextOutOption

// Raster operations of image transfers (the platform's ternary ROP codes).
namespace RasterOp {
constexpr std::uint32_t SrcCopy = 0x00CC0020;
constexpr std::uint32_t SrcPaint = 0x00EE0086;   // source or destination
constexpr std::uint32_t SrcAnd = 0x008800C6;     // source and destination
constexpr std::uint32_t SrcInvert = 0x00660046;  // source xor destination
constexpr std::uint32_t SrcErase = 0x00440328;   // source and not destination
constexpr std::uint32_t NotSrcCopy = 0x00330008;
constexpr std::uint32_t NotSrcErase = 0x001100A6;  // not (source or destination)
constexpr std::uint32_t MergePaint = 0x00BB0226;   // not source or destination
constexpr std::uint32_t PatCopy = 0x00F00021;      // the brush
constexpr std::uint32_t PatInvert = 0x005A0049;    // brush xor destination
constexpr std::uint32_t DstInvert = 0x00550009;
constexpr std::uint32_t Blackness = 0x00000042;
constexpr std::uint32_t Whiteness = 0x00FF0062;
}  // namespace RasterOp

}  // namespace fr
