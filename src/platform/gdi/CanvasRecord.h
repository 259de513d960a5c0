#pragma once
// One call made on a canvas, as a value. Every public drawing and state call of Canvas
// becomes one record: a RecordingCanvas keeps them (our metafile), replays them onto any
// canvas and lets them be enumerated; describe() prints one as a line of text for tests.

#include <QImage>
#include <QPainterPath>
#include <QTransform>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/gdi/Brush.h"
#include "platform/gdi/DrawingModes.h"
#include "platform/gdi/Geometry.h"
#include "platform/gdi/LogFont.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Region.h"

namespace fr {

class CodePage;

namespace record {

// State.
struct SetPen {
    Pen pen;
};
struct SetBrush {
    Brush brush;
};
struct SetFont {
    LogFont font;
};
struct SetTextColor {
    Color color;
};
struct SetBackgroundMode {
    BackgroundMode mode;
};
struct SetBackgroundColor {
    Color color;
};
struct SetTextAlign {
    std::uint32_t align;
};
struct SetTextCharacterExtra {
    std::int32_t extra;
};
struct SetTextJustification {
    std::int32_t breakExtra;
    std::int32_t breakCount;
};
struct SetPenMode {
    PenMode mode;
};
struct SetPolyFillMode {
    PolyFillMode mode;
};
struct SetStretchMode {
    StretchMode mode;
};
struct SetArcDirection {
    ArcDirection direction;
};
struct SetTransform {
    QTransform transform;
};
struct SaveDC {};
struct RestoreDC {
    std::int32_t level;
};
struct IntersectClipRect {
    Rect rect;
};
struct ExcludeClipRect {
    Rect rect;
};
struct SelectClipRegion {
    std::optional<Region> region;
    RegionMode mode;
};
struct OffsetClipRegion {
    std::int32_t dx;
    std::int32_t dy;
};
struct MoveTo {
    Point point;
};

// Drawing.
struct LineTo {
    Point point;
};
struct Polyline {
    std::vector<Point> points;
};
struct PolylineTo {
    std::vector<Point> points;
};
struct PolyPolyline {
    std::vector<Point> points;
    std::vector<std::int32_t> counts;
};
struct Polygon {
    std::vector<Point> points;
};
struct PolyPolygon {
    std::vector<Point> points;
    std::vector<std::int32_t> counts;
};
struct PolyBezier {
    std::vector<Point> points;
};
struct PolyBezierTo {
    std::vector<Point> points;
};
struct Rectangle {
    Rect rect;
};
struct RoundRect {
    Rect rect;
    Size corner;
};
struct Ellipse {
    Rect rect;
};
enum class ArcKind : std::uint8_t { Arc, ArcTo, Pie, Chord };
struct Arc {
    ArcKind kind;
    Rect rect;
    Point start;
    Point end;
};
struct FillRect {
    Rect rect;
    Brush brush;
};
struct FillRegion {
    Region region;
    Brush brush;
};  // region in device pixels
struct DrawPath {
    QPainterPath path;
    bool fill;
    bool stroke;
};
struct SetPixel {
    Point point;
    Color color;
};
struct PatBlt {
    Rect rect;
    std::uint32_t rop;
};
// dest may run right to left or bottom to top: the image is mirrored.
struct StretchDIBits {
    Rect dest;
    QImage image;
    Rect source;
    std::uint32_t rop;
};
// ExtTextOut. 8-bit text keeps its bytes, in the code page of the charset of the font it is
// drawn in (CodePage::forCharset), as the platform decodes it; 16-bit text (from wide
// metafile records) keeps its UTF-16 units. bounds: device pixels the output covers (text
// box, opaque rectangle, cut by the clip rectangle when clipped), worked out when recorded.
struct Text {
    Point position;
    std::uint32_t options = 0;
    std::optional<Rect> rect;
    bool wide = false;
    std::string bytes;
    std::u16string units;
    std::vector<std::int32_t> dx;
    Rect bounds;
    // The charset of the font selected when the text is drawn (set by the canvas).
    std::uint8_t charset = 1;

    // The code page the bytes are in.
    const CodePage& codePage() const;
    // The text in Unicode.
    QString unicode() const;
    // The text as 8-bit bytes: its own, or wide text encoded to the ANSI code page.
    std::string ansi() const;
};

}  // namespace record

using CanvasRecord =
    std::variant<record::SetPen, record::SetBrush, record::SetFont, record::SetTextColor,
                 record::SetBackgroundMode, record::SetBackgroundColor, record::SetTextAlign,
                 record::SetTextCharacterExtra, record::SetTextJustification, record::SetPenMode,
                 record::SetPolyFillMode, record::SetStretchMode, record::SetArcDirection,
                 record::SetTransform, record::SaveDC, record::RestoreDC, record::IntersectClipRect,
                 record::ExcludeClipRect, record::SelectClipRegion, record::OffsetClipRegion,
                 record::MoveTo, record::LineTo, record::Polyline, record::PolylineTo,
                 record::PolyPolyline, record::Polygon, record::PolyPolygon, record::PolyBezier,
                 record::PolyBezierTo, record::Rectangle, record::RoundRect, record::Ellipse,
                 record::Arc, record::FillRect, record::FillRegion, record::DrawPath,
                 record::SetPixel, record::PatBlt, record::StretchDIBits, record::Text>;

// True for records that change state only and draw nothing.
bool isStateRecord(const CanvasRecord& record);

// One line such as "LineTo 10,20" or "Text 5,5 'Total' bounds 5,5,40,18": readable drawing
// tests compare these.
std::string describe(const CanvasRecord& record);

}  // namespace fr
