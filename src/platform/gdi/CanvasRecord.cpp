/*
 * Decodes the text held in text records, sorts records into state and drawing, and turns a record
 * into one line of text. Both functions over CanvasRecord dispatch with std::visit on an
 * Overloaded set of lambdas, so the alternative held in the variant picks the branch. The line of
 * text is put together by small helpers in the unnamed namespace, which format points, rectangles,
 * colours, brushes and lists the same way for every record. Nothing here changes a record or keeps
 * state between calls.
 */
#include "platform/gdi/CanvasRecord.h"

#include <iomanip>
#include <span>
#include <sstream>

#include "platform/CodePage.h"
#include "platform/gdi/Overloaded.h"

namespace fr {

// Looked up from charset on each call, so the answer follows the field: decoding the bytes is only
// right once the canvas has set charset from the selected font.
const CodePage& record::Text::codePage() const {
    return CodePage::forCharset(charset);
}

// Wide text is built from its units with an explicit length, so a zero unit inside it does not end
// the string. Byte text goes through the code page of its charset, and the units are then ignored.
QString record::Text::unicode() const {
    if (wide) return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
    return codePage().toUnicode(bytes);
}

// The code page of the result depends on wide: byte text comes back untouched, still in the code
// page of its own charset, while wide text goes through unicode() and ends up in the ANSI code
// page.
std::string record::Text::ansi() const {
    if (!wide) return bytes;
    return CodePage::ansi().fromUnicode(unicode());
}

// An exact overload wins over the generic lambda at the end, which answers false for whatever is
// not listed. A new state record therefore compiles without an entry here but counts as drawing
// until it gets one. MoveTo is listed because it only moves the position; LineTo moves it too but
// draws, so it falls to the generic case.
bool isStateRecord(const CanvasRecord& record) {
    return std::visit(Overloaded{
                          [](const record::SetPen&) { return true; },
                          [](const record::SetBrush&) { return true; },
                          [](const record::SetFont&) { return true; },
                          [](const record::SetTextColor&) { return true; },
                          [](const record::SetBackgroundMode&) { return true; },
                          [](const record::SetBackgroundColor&) { return true; },
                          [](const record::SetTextAlign&) { return true; },
                          [](const record::SetTextCharacterExtra&) { return true; },
                          [](const record::SetTextJustification&) { return true; },
                          [](const record::SetPenMode&) { return true; },
                          [](const record::SetPolyFillMode&) { return true; },
                          [](const record::SetStretchMode&) { return true; },
                          [](const record::SetArcDirection&) { return true; },
                          [](const record::SetTransform&) { return true; },
                          [](const record::SaveDC&) { return true; },
                          [](const record::RestoreDC&) { return true; },
                          [](const record::IntersectClipRect&) { return true; },
                          [](const record::ExcludeClipRect&) { return true; },
                          [](const record::SelectClipRegion&) { return true; },
                          [](const record::OffsetClipRegion&) { return true; },
                          [](const record::MoveTo&) { return true; },
                          [](const auto&) { return false; },
                      },
                      record);
}

namespace {

// The pieces, streamed one after the other.
template <class... Parts>
std::string cat(const Parts&... parts) {
    // Default stream formatting applies: a floating-point part keeps six significant digits, so
    // 1.23456789 becomes 1.23457.
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

std::string hex(std::uint32_t value, int digits = 6) {
    // A stream of its own keeps the hexadecimal base and zero fill from leaking into the numbers
    // that the caller prints next to the result.
    std::ostringstream out;
    // The width is a minimum: 255 gives 0000FF with six digits, and a value needing more digits is
    // printed in full, not cut.
    out << std::uppercase << std::hex << std::setw(digits) << std::setfill('0') << value;
    return out.str();
}
std::string point(Point p) {
    return cat(p.x, ",", p.y);
}
std::string rect(const Rect& r) {
    return cat(r.left, ",", r.top, ",", r.right, ",", r.bottom);
}
// Items one after the other, with a separator between them.
template <class Items, class Print>
std::string joined(const Items& items, const char* separator, Print print) {
    // The separator goes before each item but the first, so nothing trails the last one and an
    // empty list gives an empty string.
    std::ostringstream out;
    bool first = true;
    for (const auto& item : items) {
        if (!first) out << separator;
        print(out, item);
        first = false;
    }
    return out.str();
}
std::string points(std::span<const Point> ps) {
    return joined(ps, " ", [](std::ostream& out, Point p) { out << p.x << ',' << p.y; });
}
// Also prints the dx advances of a text record, which have the same element type.
std::string counts(const std::vector<std::int32_t>& cs) {
    return joined(cs, ",", [](std::ostream& out, std::int32_t c) { out << c; });
}
std::string brush(const Brush& b) {
    // Indexed by the numeric value of the style, so the order must match the style's enumerators,
    // and a new style needs its name here at the same position.
    static const char* const names[] = {"solid",     "clear", "horizontal", "vertical", "fdiagonal",
                                        "bdiagonal", "cross", "diagcross",  "pattern"};
    return cat(names[static_cast<int>(b.style)], " ", hex(b.color));
}
const char* penStyle(PenStyle style) {
    // The same rule as for the brush names: position in the table is the numeric value of the pen
    // style.
    static const char* const names[] = {"solid",      "dash",  "dot",        "dashdot",
                                        "dashdotdot", "clear", "insideframe"};
    return names[static_cast<int>(style)];
}

}  // namespace

// Unlike isStateRecord there is no generic lambda, so a record type added to the variant does not
// compile until it has a line here. std::visit also needs one return type, hence the explicit
// std::string where a branch returns a plain literal.
std::string describe(const CanvasRecord& record) {
    using namespace record;
    return std::visit(
        Overloaded{
            [](const SetPen& r) {
                return cat("SetPen ", penStyle(r.pen.style), " ", r.pen.width, " ",
                           hex(r.pen.color));
            },
            [](const SetBrush& r) { return cat("SetBrush ", brush(r.brush)); },
            [](const SetFont& r) {
                return cat("SetFont '", r.font.faceName.toStdString(), "' ", r.font.height, " esc ",
                           r.font.escapement, " weight ", r.font.weight,
                           r.font.italic ? " italic" : "", r.font.underline ? " underline" : "",
                           r.font.strikeOut ? " strikeout" : "");
            },
            [](const SetTextColor& r) { return cat("SetTextColor ", hex(r.color)); },
            [](const SetBackgroundMode& r) {
                return cat("SetBkMode ",
                           r.mode == BackgroundMode::Opaque ? "opaque" : "transparent");
            },
            [](const SetBackgroundColor& r) { return cat("SetBkColor ", hex(r.color)); },
            [](const SetTextAlign& r) { return cat("SetTextAlign ", r.align); },
            [](const SetTextCharacterExtra& r) { return cat("SetTextCharacterExtra ", r.extra); },
            [](const SetTextJustification& r) {
                return cat("SetTextJustification ", r.breakExtra, " ", r.breakCount);
            },
            [](const SetPenMode& r) { return cat("SetPenMode ", static_cast<int>(r.mode)); },
            [](const SetPolyFillMode& r) {
                // Modes are printed as the number of their enumerator, so renumbering an
                // enumeration changes the text that tests compare.
                return cat("SetPolyFillMode ", static_cast<int>(r.mode));
            },
            [](const SetStretchMode& r) {
                return cat("SetStretchMode ", static_cast<int>(r.mode));
            },
            [](const SetArcDirection& r) {
                return cat("SetArcDirection ", static_cast<int>(r.direction));
            },
            [](const SetTransform& r) {
                const QTransform& t = r.transform;
                // The four matrix entries, then the translation: the identity reads "SetTransform
                // 1 0 0 1 0 0". The projective entries are not printed.
                return cat("SetTransform ", t.m11(), " ", t.m12(), " ", t.m21(), " ", t.m22(), " ",
                           t.dx(), " ", t.dy());
            },
            [](const SaveDC&) { return std::string("SaveDC"); },
            [](const RestoreDC& r) { return cat("RestoreDC ", r.level); },
            [](const IntersectClipRect& r) { return cat("IntersectClipRect ", rect(r.rect)); },
            [](const ExcludeClipRect& r) { return cat("ExcludeClipRect ", rect(r.rect)); },
            [](const SelectClipRegion& r) {
                // No region is told apart from an empty one: the first prints "none" without its
                // mode, the second prints the mode with no rectangles after it.
                if (!r.region) return std::string("SelectClipRegion none");
                std::string out = cat("SelectClipRegion ", static_cast<int>(r.mode));
                for (const Rect& part : r.region->rects())
                    out += cat(" ", rect(part));
                return out;
            },
            [](const OffsetClipRegion& r) { return cat("OffsetClipRegion ", r.dx, ",", r.dy); },
            [](const MoveTo& r) { return cat("MoveTo ", point(r.point)); },
            [](const LineTo& r) { return cat("LineTo ", point(r.point)); },
            [](const Polyline& r) { return cat("Polyline ", points(r.points)); },
            [](const PolylineTo& r) { return cat("PolylineTo ", points(r.points)); },
            [](const PolyPolyline& r) {
                // The counts come first and are joined by commas, the points by spaces: counts 2,2
                // with four points reads "PolyPolyline 2,2 0,0 9,0 0,5 9,5".
                return cat("PolyPolyline ", counts(r.counts), " ", points(r.points));
            },
            [](const Polygon& r) { return cat("Polygon ", points(r.points)); },
            [](const PolyPolygon& r) {
                return cat("PolyPolygon ", counts(r.counts), " ", points(r.points));
            },
            [](const PolyBezier& r) { return cat("PolyBezier ", points(r.points)); },
            [](const PolyBezierTo& r) { return cat("PolyBezierTo ", points(r.points)); },
            [](const Rectangle& r) { return cat("Rectangle ", rect(r.rect)); },
            [](const RoundRect& r) {
                return cat("RoundRect ", rect(r.rect), " ", r.corner.cx, ",", r.corner.cy);
            },
            [](const Ellipse& r) { return cat("Ellipse ", rect(r.rect)); },
            [](const Arc& r) {
                // In the order of ArcKind, whose value is the index: Pie is 2 and takes the third
                // name.
                static const char* const names[] = {"Arc", "ArcTo", "Pie", "Chord"};
                return cat(names[static_cast<int>(r.kind)], " ", rect(r.rect), " ", point(r.start),
                           " ", point(r.end));
            },
            [](const FillRect& r) { return cat("FillRect ", rect(r.rect), " ", brush(r.brush)); },
            [](const FillRegion& r) {
                std::string out = cat("FillRegion ", brush(r.brush));
                for (const Rect& part : r.region.rects())
                    out += cat(" ", rect(part));
                return out;
            },
            [](const DrawPath& r) {
                // Only the number of path elements is printed, so paths that differ just in
                // coordinates read the same. A curve counts as three elements: a move followed by
                // one cubic gives "4 elements".
                return cat(r.fill && r.stroke ? "StrokeAndFillPath"
                           : r.fill           ? "FillPath"
                                              : "StrokePath",
                           " ", r.path.elementCount(), " elements");
            },
            [](const SetPixel& r) { return cat("SetPixel ", point(r.point), " ", hex(r.color)); },
            [](const PatBlt& r) { return cat("PatBlt ", rect(r.rect), " ", hex(r.rop, 8)); },
            [](const StretchDIBits& r) {
                // The image is represented by its size alone, not its pixels. The corners of dest
                // are printed as given, so a mirrored output shows as left greater than right or
                // top greater than bottom. The raster code takes eight digits, where colours take
                // six.
                return cat("StretchDIBits ", rect(r.dest), " ", r.image.width(), "x",
                           r.image.height(), " ", rect(r.source), " ", hex(r.rop, 8));
            },
            [](const Text& r) {
                // Both kinds of text are shown decoded, as UTF-8, so the same characters recorded
                // as bytes or as UTF-16 differ only in the leading word.
                std::string out = cat(r.wide ? "TextW" : "Text", " ", point(r.position), " '",
                                      r.unicode().toStdString(), "'");
                // Options, rectangle and advances appear only when present, which keeps plain text
                // short; bounds always close the line. With advances 7 and 7 the middle part reads
                // " dx 7,7".
                if (r.options != 0) out += cat(" options ", r.options);
                if (r.rect) out += cat(" rect ", rect(*r.rect));
                if (!r.dx.empty()) out += cat(" dx ", counts(r.dx));
                return cat(out, " bounds ", rect(r.bounds));
            },
        },
        record);
}

}  // namespace fr
