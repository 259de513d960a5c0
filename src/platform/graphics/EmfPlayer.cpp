// The record reader of enhanced metafiles: each record's fields, read through a checked
// reader over that record alone, become calls on the device context.
#include <map>

#include "platform/CodePage.h"
#include "platform/graphics/ByteReader.h"
#include "platform/graphics/Dib.h"
#include "platform/graphics/MetafileDc.h"
#include "platform/graphics/MetafilePlayer.h"

namespace fr::metafile {
namespace {

// The numbers found in the first 32-bit field of a record. Types without a case in play, EmrEof
// among them, are skipped; playback ends with the list of records.
enum : std::uint32_t {
    EmrPolyBezier = 2,
    EmrPolygon = 3,
    EmrPolyline = 4,
    EmrPolyBezierTo = 5,
    EmrPolylineTo = 6,
    EmrPolyPolyline = 7,
    EmrPolyPolygon = 8,
    EmrSetWindowExtEx = 9,
    EmrSetWindowOrgEx = 10,
    EmrSetViewportExtEx = 11,
    EmrSetViewportOrgEx = 12,
    EmrEof = 14,
    EmrSetMapMode = 17,
    EmrSetBkMode = 18,
    EmrSetPolyFillMode = 19,
    EmrSetTextAlign = 22,
    EmrSetTextColor = 24,
    EmrSetBkColor = 25,
    EmrOffsetClipRgn = 26,
    EmrMoveToEx = 27,
    EmrExcludeClipRect = 29,
    EmrIntersectClipRect = 30,
    EmrScaleViewportExtEx = 31,
    EmrScaleWindowExtEx = 32,
    EmrSaveDc = 33,
    EmrRestoreDc = 34,
    EmrSelectObject = 37,
    EmrCreatePen = 38,
    EmrCreateBrushIndirect = 39,
    EmrDeleteObject = 40,
    EmrEllipse = 42,
    EmrRectangle = 43,
    EmrRoundRect = 44,
    EmrCreatePalette = 49,
    EmrLineTo = 54,
    EmrFillRgn = 71,
    EmrExtSelectClipRgn = 75,
    EmrBitBlt = 76,
    EmrStretchBlt = 77,
    EmrSetDiBitsToDevice = 80,
    EmrStretchDiBits = 81,
    EmrExtCreateFontIndirectW = 82,
    EmrExtTextOutA = 83,
    EmrExtTextOutW = 84,
    EmrPolyBezier16 = 85,
    EmrPolygon16 = 86,
    EmrPolyline16 = 87,
    EmrPolyBezierTo16 = 88,
    EmrPolylineTo16 = 89,
    EmrPolyPolyline16 = 90,
    EmrPolyPolygon16 = 91,
    EmrCreateMonoBrush = 93,
    EmrCreateDibPatternBrushPt = 94,
    EmrExtCreatePen = 95,
    EmrCreateColorSpace = 99,
    EmrCreateColorSpaceW = 122,
};

// This bit in an object index selects a stock object; the remaining bits are its number.
constexpr std::uint32_t kStockObject = 0x80000000;
// With this text option the advance array holds an x and a y value for each character.
constexpr std::uint32_t kEtoPdy = 0x2000;
constexpr std::uint32_t kDibRgbColors = 0;

LogFont stockFont(const QString& face, std::int32_t height) {
    LogFont font;
    font.faceName = face;
    font.height = height;
    return font;
}

// The stock objects a record can select by number.
std::optional<GdiObject> stockObject(std::uint32_t number) {
    // The numbers are those of GetStockObject: brushes up to 5, pens from 6 to 8, then fonts.
    // Brush style 1 and pen style 5 draw nothing. Numbers without an entry give no object, so
    // selecting them changes nothing.
    switch (number) {
        case 0:
            return MetafileBrush{0, kWhite, 0};
        case 1:
            return MetafileBrush{0, 0xC0C0C0, 0};
        case 2:
            return MetafileBrush{0, 0x808080, 0};
        case 3:
            return MetafileBrush{0, 0x404040, 0};
        case 4:
            return MetafileBrush{0, kBlack, 0};
        case 5:
            return MetafileBrush{1, kBlack, 0};
        case 6:
            return LogicalPen{0, 0, kWhite};
        case 7:
            return LogicalPen{0, 0, kBlack};
        case 8:
            return LogicalPen{5, 0, kBlack};
        case 10:
        case 11:
        case 16:
            return stockFont(QStringLiteral("Courier New"), 16);
        case 12:
            return stockFont(QStringLiteral("MS Sans Serif"), 13);
        case 13:
        case 14:
            return LogFont{};
        case 17:
            return stockFont(QStringLiteral("MS Shell Dlg"), -11);
        default:
            return std::nullopt;
    }
}

// One record and the decoding of its shared layouts. Offsets count from the record's first byte,
// with the type at 0, and a count or offset that points past the record's end raises instead of
// reaching into the next one.
class EmfRecord {
public:
    EmfRecord(std::span<const std::uint8_t> bytes) : in_(bytes, InvalidGraphic::metafile) {}
    const ByteReader& in() const { return in_; }

    // The count is a 32-bit field at countAt. When small is set the points are pairs of 16-bit
    // values, otherwise of 32-bit values.
    std::vector<QPointF> points(std::uint64_t countAt, std::uint64_t pointsAt, bool small) const {
        return pointsFrom(in_.u32(countAt), pointsAt, small);
    }
    std::vector<QPointF> pointsFrom(std::uint64_t count, std::uint64_t at, bool small) const {
        std::uint64_t size = small ? 4 : 8;
        // The range is checked before memory is reserved, so an inflated count raises here. A
        // 32-bit count times 8 cannot overflow the 64-bit product.
        auto data = in_.sub(at, count * size);
        std::vector<QPointF> out;
        out.reserve(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* p = data.data() + i * size;
            out.emplace_back(small ? le::getI16(p) : le::getI32(p),
                             small ? le::getI16(p + 2) : le::getI32(p + 4));
        }
        return out;
    }
    // nPolys at 24, the point count at 28, the counts from 32, then the points.
    std::vector<std::vector<QPointF>> polyPoints(bool small) const {
        std::uint32_t polys = in_.u32(24);
        std::uint32_t total = in_.u32(28);
        auto counts = in_.sub(32, std::uint64_t{polys} * 4);
        std::vector<QPointF> all = pointsFrom(total, 32 + std::uint64_t{polys} * 4, small);
        std::vector<std::vector<QPointF>> out;
        std::size_t next = 0;
        for (std::uint32_t i = 0; i < polys; ++i) {
            std::uint32_t n = le::get32(counts.data() + 4 * i);
            // Compares with what is left rather than adding to next, which never passes the end.
            // With 7 points, counts 4 and 3 fit, while 4 and 4 raise at the second outline. Points
            // beyond the sum of the counts are ignored.
            in_.require(n <= all.size() - next);
            out.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(next),
                             all.begin() + static_cast<std::ptrdiff_t>(next + n));
            next += n;
        }
        return out;
    }
    // RGNDATA at offset, cb bytes: its rectangles in reference pixels.
    QRegion region(const MetafileDc& dc, std::uint64_t at, std::uint64_t cb) const {
        auto data = in_.sub(at, cb);
        ByteReader rgn(data, InvalidGraphic::metafile);
        // The region header takes 32 bytes with the rectangle count at 8; each rectangle that
        // follows is four 32-bit values.
        std::uint32_t count = rgn.u32(8);
        auto rects = rgn.sub(32, std::uint64_t{count} * 16);
        QRegion region;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint8_t* p = rects.data() + 16 * i;
            QPoint a = dc.referenceToDevice(le::getI32(p), le::getI32(p + 4));
            QPoint b = dc.referenceToDevice(le::getI32(p + 8), le::getI32(p + 12));
            // The right and bottom edges are exclusive, while QRect's corner constructor includes
            // both corners, hence the step back by one. If the mapping leaves (0,0) and (10,10)
            // unchanged, the corners become (0,0) and (9,9), 10 pixels wide. normalized() handles
            // a mapping that swaps the edges.
            region += QRect(a, b - QPoint(1, 1)).normalized();
        }
        return region;
    }

private:
    ByteReader in_;
};

// Cubic Bézier segments from start through groups of three points, flattened to lines.
std::vector<QPointF> flattenBezier(QPointF start, const std::vector<QPointF>& points) {
    constexpr int kSteps = 16;
    std::vector<QPointF> out{start};
    // Each group of three is two control points and an end point, and the end becomes the start of
    // the next segment. One or two points left over are ignored. Six points give 1 + 2 * 16 = 33
    // points.
    for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
        QPointF p0 = out.back(), p1 = points[i], p2 = points[i + 1], p3 = points[i + 2];
        for (int s = 1; s <= kSteps; ++s) {
            // At the last step t is exactly 1 and u is 0, so the segment ends on p3 itself and the
            // next one joins without a gap.
            double t = double(s) / kSteps, u = 1 - t;
            out.push_back(u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 +
                          t * t * t * p3);
        }
    }
    return out;
}

// Plays records one at a time against a single device context. Create records fill the object
// table, select and fill records look objects up in it, and drawing records use the state that
// earlier records left in the context. Records must therefore be played in file order.
class EnhancedPlayer {
public:
    EnhancedPlayer(MetafileDevice& device, const QRect& dest) : dc_(device, dest) {}
    MetafileDc& dc() { return dc_; }
    void play(const EmfRecord& r);

private:
    void bitmap(const EmfRecord& r, std::uint32_t type);
    void text(const EmfRecord& r, bool wide);
    const GdiObject* object(std::uint32_t index);

    MetafileDc dc_;
    // Keyed by the index the create record gives; creating at an index in use replaces the object
    // there.
    std::map<std::uint32_t, GdiObject> objects_;
    // Backs the pointer that object() returns for a stock object.
    GdiObject stock_;
};

// Finds an object by index, or returns null when there is none. The pointer is for immediate use:
// the next stock lookup overwrites stock_, and deleting or recreating a table entry invalidates or
// changes what it points to.
const GdiObject* EnhancedPlayer::object(std::uint32_t index) {
    if (index & kStockObject) {
        auto stock = stockObject(index & ~kStockObject);
        if (!stock) return nullptr;
        stock_ = *stock;
        return &stock_;
    }
    auto found = objects_.find(index);
    return found == objects_.end() ? nullptr : &found->second;
}

// Dispatches on the record type. Simple records have their parameters from byte 8, after the type
// and size fields. A record too short for its fields raises, which ends the playback.
void EnhancedPlayer::play(const EmfRecord& r) {
    const ByteReader& in = r.in();
    std::uint32_t type = in.u32(0);
    switch (type) {
        case EmrPolygon:
        case EmrPolygon16:
            // A single polygon is passed as a list with one outline, so it takes the same path as
            // a group of polygons.
            dc_.polygons({r.points(24, 28, type == EmrPolygon16)});
            break;
        case EmrPolyline:
        case EmrPolyline16:
            dc_.polyline(r.points(24, 28, type == EmrPolyline16));
            break;
        case EmrPolyBezier:
        case EmrPolyBezier16: {
            auto points = r.points(24, 28, type == EmrPolyBezier16);
            // front() needs at least one point; an empty record draws nothing.
            if (points.empty()) break;
            // This record carries its own start point and neither reads nor moves the current
            // position, unlike the "To" records below.
            QPointF start = points.front();
            points.erase(points.begin());
            dc_.polyline(flattenBezier(start, points));
            break;
        }
        case EmrPolylineTo:
        case EmrPolylineTo16:
        case EmrPolyBezierTo:
        case EmrPolyBezierTo16: {
            auto points = r.points(24, 28, type == EmrPolylineTo16 || type == EmrPolyBezierTo16);
            if (points.empty()) break;
            // The "To" records continue from the current position, which the device context keeps
            // between records.
            QPointF start(dc_.currentX(), dc_.currentY());
            std::vector<QPointF> path;
            if (type == EmrPolylineTo || type == EmrPolylineTo16) {
                path.push_back(start);
                path.insert(path.end(), points.begin(), points.end());
            } else {
                path = flattenBezier(start, points);
            }
            dc_.polyline(path);
            // The path holds at least the start, so back() is valid. A curve with fewer than three
            // points yields only the start and leaves the position where it was.
            dc_.moveTo(path.back().x(), path.back().y());
            break;
        }
        case EmrPolyPolyline:
        case EmrPolyPolyline16:
            for (const auto& line : r.polyPoints(type == EmrPolyPolyline16))
                dc_.polyline(line);
            break;
        case EmrPolyPolygon:
        case EmrPolyPolygon16:
            // All outlines go together, so that the fill mode can decide about overlaps; the
            // polylines above have no fill and are drawn one by one.
            dc_.polygons(r.polyPoints(type == EmrPolyPolygon16));
            break;
        case EmrSetWindowExtEx:
            dc_.setWindowExt(in.i32(8), in.i32(12));
            break;
        case EmrSetWindowOrgEx:
            dc_.setWindowOrg(in.i32(8), in.i32(12));
            break;
        case EmrSetViewportExtEx:
            dc_.setViewportExt(in.i32(8), in.i32(12));
            break;
        case EmrSetViewportOrgEx:
            dc_.setViewportOrg(in.i32(8), in.i32(12));
            break;
        case EmrScaleViewportExtEx:
            dc_.scaleViewportExt(in.i32(8), in.i32(12), in.i32(16), in.i32(20));
            break;
        case EmrScaleWindowExtEx:
            dc_.scaleWindowExt(in.i32(8), in.i32(12), in.i32(16), in.i32(20));
            break;
        case EmrSetMapMode:
            dc_.setMapMode(static_cast<int>(in.u32(8)));
            break;
        case EmrSetBkMode:
            dc_.setBkMode(static_cast<int>(in.u32(8)));
            break;
        case EmrSetPolyFillMode:
            dc_.setPolyFillMode(static_cast<int>(in.u32(8)));
            break;
        case EmrSetTextAlign:
            dc_.setTextAlign(in.u32(8));
            break;
        case EmrSetTextColor:
            // Only the three colour bytes are kept; the high byte of the field is not part of the
            // colour.
            dc_.setTextColor(in.u32(8) & 0xFFFFFF);
            break;
        case EmrSetBkColor:
            dc_.setBkColor(in.u32(8) & 0xFFFFFF);
            break;
        case EmrOffsetClipRgn:
            dc_.offsetClip(in.i32(8), in.i32(12));
            break;
        case EmrMoveToEx:
            dc_.moveTo(in.i32(8), in.i32(12));
            break;
        case EmrLineTo:
            dc_.lineTo(in.i32(8), in.i32(12));
            break;
        case EmrExcludeClipRect:
            dc_.excludeClip(in.i32(8), in.i32(12), in.i32(16), in.i32(20));
            break;
        case EmrIntersectClipRect:
            dc_.intersectClip(in.i32(8), in.i32(12), in.i32(16), in.i32(20));
            break;
        case EmrSaveDc:
            dc_.save();
            break;
        case EmrRestoreDc:
            dc_.restore(in.i32(8));
            break;
        case EmrSelectObject:
            // An index that leads to no object leaves the current selection in place.
            if (const GdiObject* o = object(in.u32(8))) dc_.select(*o);
            break;
        case EmrDeleteObject:
            objects_.erase(in.u32(8));
            break;
        case EmrCreatePen:
            // The low four bits hold the line style. The width is a point in the record, of which
            // only x, at 16, is used.
            objects_[in.u32(8)] =
                LogicalPen{in.u32(12) & 0xF, double(in.i32(16)), in.u32(24) & 0xFFFFFF};
            break;
        case EmrExtCreatePen: {
            bool hollow = in.u32(36) == 1;  // BS_NULL: a pen that draws nothing
            // The style field also carries flags for pen type, caps and joins, which the mask
            // removes. Pen style 5 draws nothing.
            objects_[in.u32(8)] = LogicalPen{hollow ? 5u : in.u32(28) & 0xF, double(in.u32(32)),
                                             in.u32(40) & 0xFFFFFF};
            break;
        }
        case EmrCreateBrushIndirect: {
            std::uint32_t style = in.u32(12);
            // Styles 0 to 2 are kept; others become 0, a solid fill in the record's colour.
            objects_[in.u32(8)] =
                MetafileBrush{style <= 2 ? style : 0, in.u32(16) & 0xFFFFFF, in.u32(20)};
            break;
        }
        case EmrCreateMonoBrush:
        case EmrCreateDibPatternBrushPt:
            // Pattern brushes are not drawn: they fill nothing rather than a wrong colour.
            objects_[in.u32(8)] = MetafileBrush{1, kBlack, 0};
            break;
        case EmrCreatePalette:
        case EmrCreateColorSpace:
        case EmrCreateColorSpaceW:
            // The object has no effect here but must occupy its index; otherwise a later select
            // could find an older object left at that index.
            objects_[in.u32(8)] = OtherObject{};
            break;
        case EmrExtCreateFontIndirectW: {
            LogFont font;
            // The font description starts at 12, after the object index. The field at 24 is not
            // read.
            font.height = in.i32(12);
            font.width = in.i32(16);
            font.escapement = in.i32(20);
            font.weight = in.i32(28);
            font.italic = in.u8(32) != 0;
            font.underline = in.u8(33) != 0;
            font.strikeOut = in.u8(34) != 0;
            font.charset = in.u8(35);
            // The face name is a fixed field of 32 code units. It ends at the first zero or, with
            // no zero, at the end of the field.
            auto face = in.sub(40, 64);
            // Removes any default face name of LogFont, since the loop below appends.
            font.faceName.clear();
            for (std::size_t i = 0; i < 32; ++i) {
                char16_t c = le::get16(face.data() + 2 * i);
                if (c == 0) break;
                font.faceName += QChar(c);
            }
            objects_[in.u32(8)] = font;
            break;
        }
        case EmrEllipse:
            dc_.ellipse(in.i32(8), in.i32(12), in.i32(16), in.i32(20));
            break;
        case EmrRectangle:
            dc_.rectangle(in.i32(8), in.i32(12), in.i32(16), in.i32(20));
            break;
        case EmrRoundRect:
            dc_.roundRect(in.i32(8), in.i32(12), in.i32(16), in.i32(20), in.i32(24), in.i32(28));
            break;
        case EmrExtSelectClipRgn: {
            std::uint32_t cb = in.u32(8);
            int mode = static_cast<int>(in.u32(12));
            if (cb == 0) {
                // An empty region field means there is no region to combine; the null pointer
                // tells the context so, together with the mode.
                dc_.selectClip(nullptr, mode);
            } else {
                QRegion region = r.region(dc_, 16, cb);
                dc_.selectClip(&region, mode);
            }
            break;
        }
        case EmrFillRgn: {
            // The region's size is at 24 and the brush index at 28; the region data follows at 32.
            QRegion region = r.region(dc_, 32, in.u32(24));
            const GdiObject* o = object(in.u32(28));
            // get_if gives null for an object of another kind, so an index that names a pen or a
            // font fills nothing.
            if (auto* brush = o ? std::get_if<MetafileBrush>(o) : nullptr)
                dc_.fillRegion(region, *brush);
            break;
        }
        case EmrBitBlt:
        case EmrStretchBlt:
        case EmrStretchDiBits:
        case EmrSetDiBitsToDevice:
            bitmap(r, type);
            break;
        case EmrExtTextOutA:
        case EmrExtTextOutW:
            text(r, type == EmrExtTextOutW);
            break;
        default:
            break;  // not drawn here: skipped
    }
}

// Draws the four bitmap records. They share the target position at 24 and 28 but place the
// bitmap's offsets and sizes differently, so the first part gathers them into common variables and
// the second decodes and draws.
void EnhancedPlayer::bitmap(const EmfRecord& r, std::uint32_t type) {
    const ByteReader& in = r.in();
    std::uint32_t offBmi, cbBmi, offBits, cbBits, usage;
    double x = in.i32(24), y = in.i32(28), cx, cy;
    QRect source;
    bool fromBottom = false;  // source y counts from the bottom row (the DIB calls)
    if (type == EmrBitBlt || type == EmrStretchBlt) {
        cx = in.i32(32);
        cy = in.i32(36);
        std::uint32_t rop = in.u32(40);
        usage = in.u32(80);
        offBmi = in.u32(84);
        cbBmi = in.u32(88);
        offBits = in.u32(92);
        cbBits = in.u32(96);
        // Without a bitmap header there is no source, and the raster operation works with the
        // brush alone. This must return before the header is read below.
        if (cbBmi == 0) {
            dc_.patBlt(x, y, cx, cy, rop);
            return;
        }
        // The source through its transform's scale and offset.
        double m11 = in.f32(52), m22 = in.f32(64), dx = in.f32(68), dy = in.f32(72);
        // A stretch record has its own source size at 100 and 104; for EmrBitBlt the source is as
        // large as the target.
        double sw = type == EmrStretchBlt ? in.i32(100) : cx;
        double sh = type == EmrStretchBlt ? in.i32(104) : cy;
        // Only the scale and offset of the transform are used. A source x of 10 with scale 2 and
        // offset 5 becomes 25.
        double sx = in.i32(44) * m11 + dx, sy = in.i32(48) * m22 + dy;
        source = MetafileDc::sourceRect(sx, sy, sw * m11, sh * m22);
    } else {
        offBmi = in.u32(48);
        cbBmi = in.u32(52);
        offBits = in.u32(56);
        cbBits = in.u32(60);
        usage = in.u32(64);
        source = MetafileDc::sourceRect(in.i32(32), in.i32(36), in.i32(40), in.i32(44));
        if (type == EmrStretchDiBits) {
            cx = in.i32(72);
            cy = in.i32(76);
        } else {
            // Only whole bitmaps: bands of scan lines are skipped.
            cx = source.width();
            // This record type has no target size, so the source size serves as the target size.
            cy = source.height();
        }
        fromBottom = true;
    }
    if (usage != kDibRgbColors) return;  // palette indices: no palette to look them up in
    // Header and pixels are located by offsets from the record's start, and both ranges are
    // checked against the record.
    DibFormat format = dib::readFormat(in.sub(offBmi, cbBmi));
    // The first scan line is at 68 and their number at 72: for height 100, only start 0 with at
    // least 100 lines is drawn. The test comes before the pixels are decoded, because a band holds
    // fewer rows than the header announces and would raise, ending the whole playback.
    if (type == EmrSetDiBitsToDevice &&
        (in.u32(68) != 0 || in.u32(72) < static_cast<std::uint32_t>(format.height)))
        return;
    QImage image = dib::decodePixels(format, in.sub(offBits, cbBits));
    // The decoded image has its top line first, so a source counted from the bottom is turned
    // over: in height 100, top 10 with height 20 becomes 100 - 10 - 20 = 70. Top-down bitmaps keep
    // their source as it is.
    if (fromBottom && !format.topDown)
        source.moveTop(format.height - source.top() - source.height());
    dc_.image(x, y, cx, cy, image, source);
}

// Reads a text record in either encoding and passes on UTF-16 text with its advances. The string
// and the advance array are found by offsets from the record's start.
void EnhancedPlayer::text(const EmfRecord& r, bool wide) {
    const ByteReader& in = r.in();
    std::uint32_t count = in.u32(44);
    std::uint32_t offString = in.u32(48);
    std::uint32_t options = in.u32(52);
    std::uint32_t offDx = in.u32(72);
    QString text;
    std::vector<double> advances;
    std::vector<double> dx;
    // Offset 0 means there is no advance array; advances then stays empty.
    if (offDx != 0) {
        // With x and y pairs each entry takes 8 bytes, and only the x value is read.
        std::uint64_t step = options & kEtoPdy ? 8 : 4;
        auto data = in.sub(offDx, std::uint64_t{count} * step);
        for (std::size_t i = 0; i < count; ++i)
            dx.push_back(le::getI32(data.data() + i * step));
    }
    if (wide) {
        auto data = in.sub(offString, std::uint64_t{count} * 2);
        for (std::size_t i = 0; i < count; ++i)
            text += QChar(char16_t(le::get16(data.data() + 2 * i)));
        // Wide text has one advance for each code unit, so the array can be used unchanged.
        advances = dx;
    } else {
        // Bytes of the code page; a double-byte character takes the advances of both bytes.
        auto data = in.sub(offString, count);
        std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
        const CodePage& codePage = CodePage::ansi();
        for (std::size_t i = 0; i < bytes.size();) {
            std::size_t n = codePage.charLength(bytes, i);
            QString part = codePage.toUnicode(bytes.substr(i, n));
            text += part;
            // Advances given for bytes are regrouped by character. Two bytes with advances 6 and 7
            // that form one character give a single advance of 13.
            if (!dx.empty()) {
                double sum = 0;
                for (std::size_t j = i; j < i + n; ++j)
                    sum += dx[j];
                advances.push_back(sum);
                // When a character converts to several code units, the first carries the whole
                // advance and the others get 0, so later advances stay in step with the text.
                for (qsizetype k = 1; k < part.size(); ++k)
                    advances.push_back(0);
            }
            i += n;
        }
    }
    std::optional<QRectF> rect;
    // 2 is the opaque option and 4 the clipped one. Without either, the rectangle's fields are not
    // read.
    if (options & 6)
        rect = QRectF(QPointF(in.i32(56), in.i32(60)), QPointF(in.i32(64), in.i32(68)));
    dc_.text(in.i32(36), in.i32(40), text, advances, options, rect);
}

}  // namespace

// Fits the metafile's frame to dest, then plays the records in order. The mapping has to be set
// first, since region records convert reference pixels while they are being read.
void playEnhanced(const MetafileFormat& format, std::span<const std::uint8_t> bytes,
                  MetafileDevice& device, const QRect& dest) {
    EnhancedPlayer player(device, dest);
    // The reference device's pixels per millimetre; a header without them means the screen.
    auto perMm = [](std::int32_t pixels, std::int32_t mm) {
        // Falls back to 96 dots per inch when either value is not positive. A device of 1920
        // pixels over 508 mm gives about 3.78 pixels per millimetre, the same as the fallback.
        return pixels > 0 && mm > 0 ? double(pixels) / mm : 96 / 25.4;
    };
    double ppmX = perMm(format.devicePixelsX, format.deviceMillimetresX);
    double ppmY = perMm(format.devicePixelsY, format.deviceMillimetresY);
    // The frame, in reference pixels, onto the destination.
    double left = format.left * ppmX / 100, right = format.right * ppmX / 100;
    // The frame is in hundredths of a millimetre, hence the division: 10000 units are 100 mm,
    // about 378 pixels at 3.78 pixels per millimetre.
    double top = format.top * ppmY / 100, bottom = format.bottom * ppmY / 100;
    // A frame without width or height gets scale 0, which avoids a division by zero and collapses
    // that axis onto the edge of the destination.
    double sx = right != left ? dest.width() / (right - left) : 0;
    double sy = bottom != top ? dest.height() / (bottom - top) : 0;
    // The offset carries the frame's corner to the corner of dest. With a frame from 100 to 500
    // and dest at 50 with width 200, the scale is 0.5 and the offset 0, so 100 lands on 50 and 500
    // on 250.
    player.dc().setReferenceMapping({sx, dest.left() - left * sx}, {sy, dest.top() - top * sy},
                                    ppmX, ppmY);
    try {
        for (const auto& record : format.records)
            player.play(EmfRecord(bytes.subspan(record.offset, record.size)));
    } catch (const InvalidGraphic&) {
        // An embedded bitmap raises the bitmap error; it is replaced so that callers see a
        // metafile error whichever part of the record was bad.
        throw InvalidGraphic::metafile();
    }
}

}  // namespace fr::metafile
