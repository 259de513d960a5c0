// The record reader of placeable Windows metafiles. Parameters come in the order the
// format stores them (most of them last to first); objects take the lowest free slot of
// the object table, as the format numbers them.
#include <optional>
#include <vector>

#include "platform/CodePage.h"
#include "platform/graphics/ByteReader.h"
#include "platform/graphics/Dib.h"
#include "platform/graphics/MetafileDc.h"
#include "platform/graphics/MetafilePlayer.h"

namespace fr::metafile {
namespace {

// Function numbers that play dispatches on; a number outside this list falls to its default case
// and draws nothing.
enum : std::uint16_t {
    MetaSaveDc = 0x001E,
    MetaCreatePalette = 0x00F7,
    MetaSetBkMode = 0x0102,
    MetaSetMapMode = 0x0103,
    MetaSetPolyFillMode = 0x0106,
    MetaRestoreDc = 0x0127,
    MetaSelectClipRegion = 0x012C,
    MetaSelectObject = 0x012D,
    MetaSetTextAlign = 0x012E,
    MetaDibCreatePatternBrush = 0x0142,
    MetaDeleteObject = 0x01F0,
    MetaCreatePatternBrush = 0x01F9,
    MetaSetBkColor = 0x0201,
    MetaSetTextColor = 0x0209,
    MetaSetWindowOrg = 0x020B,
    MetaSetWindowExt = 0x020C,
    MetaSetViewportOrg = 0x020D,
    MetaSetViewportExt = 0x020E,
    MetaOffsetWindowOrg = 0x020F,
    MetaOffsetViewportOrg = 0x0211,
    MetaLineTo = 0x0213,
    MetaMoveTo = 0x0214,
    MetaOffsetClipRgn = 0x0220,
    MetaCreatePenIndirect = 0x02FA,
    MetaCreateFontIndirect = 0x02FB,
    MetaCreateBrushIndirect = 0x02FC,
    MetaPolygon = 0x0324,
    MetaPolyline = 0x0325,
    MetaScaleWindowExt = 0x0410,
    MetaScaleViewportExt = 0x0412,
    MetaExcludeClipRect = 0x0415,
    MetaIntersectClipRect = 0x0416,
    MetaEllipse = 0x0418,
    MetaRectangle = 0x041B,
    MetaTextOut = 0x0521,
    MetaPolyPolygon = 0x0538,
    MetaRoundRect = 0x061C,
    MetaPatBlt = 0x061D,
    MetaCreateRegion = 0x06FF,
    MetaDibBitBlt = 0x0940,
    MetaExtTextOut = 0x0A32,
    MetaDibStretchBlt = 0x0B41,
    MetaStretchDib = 0x0F43,
};

// Record fields name objects by a 16-bit index, so this many slots, 0 to 65534, can still be
// addressed.
constexpr std::size_t kMaxObjects = 65535;

// Plays records one at a time onto a device context and keeps the table of objects they create.
// One player serves one whole playback, with the records in file order, since a record refers to
// objects and drawing state that earlier ones left behind.
class PlaceablePlayer {
public:
    PlaceablePlayer(MetafileDevice& device, const QRect& dest) : dc_(device, dest) {}
    MetafileDc& dc() { return dc_; }
    void play(const ByteReader& in);

private:
    void create(GdiObject object);
    std::vector<QPointF> points(const ByteReader& in, std::uint64_t count, std::uint64_t at) const;
    QString decode(std::span<const std::uint8_t> bytes) const {
        return CodePage::ansi().toUnicode(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    void text(const ByteReader& in, double x, double y, std::uint64_t at, std::uint64_t count,
              std::uint32_t options, std::optional<QRectF> rect, bool withDx);
    void dib(const ByteReader& in, std::uint64_t at, double x, double y, double cx, double cy,
             QRect source, bool fromBottom);

    MetafileDc dc_;
    // Slots are emptied but not removed, so an object keeps its index for as long as it lives.
    std::vector<std::optional<GdiObject>> objects_;
    // No slot below this index is free. The slot at the index may itself be taken, which create
    // checks.
    std::size_t firstFree_ = 0;
};

// Searches upwards from firstFree_. With slots 0, 1 and 2 taken, deleting 1 sets firstFree_ to 1;
// the next object goes into slot 1, and the one after passes 1 and 2 and adds slot 3.
void PlaceablePlayer::create(GdiObject object) {
    while (firstFree_ < objects_.size() && objects_[firstFree_])
        ++firstFree_;
    if (firstFree_ == objects_.size()) {
        // A full table drops the object without an error, and the playback goes on.
        if (objects_.size() >= kMaxObjects) return;
        objects_.emplace_back();
    }
    objects_[firstFree_] = std::move(object);
}

// Reads count points of four bytes each from offset at. Within a point x comes first and y second,
// the reverse of the order in which single coordinates are stored as parameters.
std::vector<QPointF> PlaceablePlayer::points(const ByteReader& in, std::uint64_t count,
                                             std::uint64_t at) const {
    // The span for the points is taken before memory is reserved, so that a count too large for
    // the record is met by the reader first.
    auto data = in.sub(at, count * 4);
    std::vector<QPointF> out;
    out.reserve(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < count; ++i)
        out.emplace_back(le::getI16(data.data() + 4 * i), le::getI16(data.data() + 4 * i + 2));
    return out;
}

// Decodes the string character by character so that the advances, stored one for each byte, can be
// turned into one for each UTF-16 unit of the decoded text, the form in which the text is drawn.
// rect is passed on as it comes.
void PlaceablePlayer::text(const ByteReader& in, double x, double y, std::uint64_t at,
                           std::uint64_t count, std::uint32_t options, std::optional<QRectF> rect,
                           bool withDx) {
    auto bytes = in.sub(at, count);
    std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    QString text;
    std::vector<double> advances;
    // The advances follow the string, padded to a whole word, when the record has room.
    std::uint64_t dxAt = at + count + (count & 1);
    // A record too short for the advances still plays its text, with an empty advance list. For 5
    // bytes of text at offset 14 the padding byte is 19, the advances start at 20 and the record
    // must hold at least 30 bytes.
    bool haveDx = withDx && in.size() >= dxAt + count * 2;
    const CodePage& codePage = CodePage::ansi();
    for (std::size_t i = 0; i < view.size();) {
        std::size_t n = codePage.charLength(view, i);
        QString part = codePage.toUnicode(view.substr(i, n));
        text += part;
        if (haveDx) {
            // A character of two bytes has two advances, which are added up: 6 and 6 become 12.
            double sum = 0;
            for (std::size_t j = i; j < i + n; ++j)
                sum += in.i16(dxAt + 2 * j);
            advances.push_back(sum);
            // When one character decodes to several UTF-16 units, the first carries the whole
            // advance and the others get 0, which keeps the list in step with the string.
            for (qsizetype k = 1; k < part.size(); ++k)
                advances.push_back(0);
        }
        i += n;
    }
    dc_.text(x, y, text, advances, options, rect);
}

// Decodes the packed bitmap at offset at, where the header is followed directly by the pixels, and
// draws the source part of it into the target given by x, y, cx and cy.
void PlaceablePlayer::dib(const ByteReader& in, std::uint64_t at, double x, double y, double cx,
                          double cy, QRect source, bool fromBottom) {
    auto packed = in.from(at);
    DibFormat format = dib::readFormat(packed);
    QImage image = dib::decodePixels(format, packed.subspan(format.headerBytes));
    // A source counted from the bottom row is turned into one counted from the top: in a bitmap
    // 100 rows high, 20 rows starting at 10 from the bottom begin at 100 - 10 - 20 = 70 from the
    // top. A top-down bitmap needs no change.
    if (fromBottom && !format.topDown)
        source.moveTop(format.height - source.top() - source.height());
    dc_.image(x, y, cx, cy, image, source);
}

// Runs one record. Its function number stands at byte 4 and its parameters start at byte 6, as
// 16-bit words.
void PlaceablePlayer::play(const ByteReader& in) {
    std::uint16_t function = in.u16(4);
    // Reads parameter word number word as a signed value, so p(0) is at byte 6 and p(1) at byte 8.
    // Counts, flags and indexes are read with u16 instead, so that large ones do not turn
    // negative.
    auto p = [&](std::uint64_t word) { return double(in.i16(6 + 2 * word)); };
    switch (function) {
        case MetaSaveDc:
            dc_.save();
            break;
        case MetaRestoreDc:
            // Read signed, since a saved state may be named relative to the current one by a
            // negative number.
            dc_.restore(in.i16(6));
            break;
        case MetaSetBkMode:
            dc_.setBkMode(in.u16(6));
            break;
        case MetaSetMapMode:
            dc_.setMapMode(in.u16(6));
            break;
        case MetaSetPolyFillMode:
            dc_.setPolyFillMode(in.u16(6));
            break;
        case MetaSetTextAlign:
            dc_.setTextAlign(in.u16(6));
            break;
        case MetaSetBkColor:
            // The colour takes the low three bytes; the top byte is masked off so that it does not
            // become part of it.
            dc_.setBkColor(in.u32(6) & 0xFFFFFF);
            break;
        case MetaSetTextColor:
            dc_.setTextColor(in.u32(6) & 0xFFFFFF);
            break;
        case MetaSetWindowOrg:
            // The y value is stored first, so x is p(1) and y is p(0). The other records with a
            // single pair of coordinates follow the same order.
            dc_.setWindowOrg(p(1), p(0));
            break;
        case MetaSetWindowExt:
            dc_.setWindowExt(p(1), p(0));
            break;
        case MetaSetViewportOrg:
            dc_.setViewportOrg(p(1), p(0));
            break;
        case MetaSetViewportExt:
            dc_.setViewportExt(p(1), p(0));
            break;
        case MetaOffsetWindowOrg:
            dc_.offsetWindowOrg(p(1), p(0));
            break;
        case MetaOffsetViewportOrg:
            dc_.offsetViewportOrg(p(1), p(0));
            break;
        case MetaScaleWindowExt:
            dc_.scaleWindowExt(p(3), p(2), p(1), p(0));
            break;
        case MetaScaleViewportExt:
            dc_.scaleViewportExt(p(3), p(2), p(1), p(0));
            break;
        case MetaLineTo:
            dc_.lineTo(p(1), p(0));
            break;
        case MetaMoveTo:
            dc_.moveTo(p(1), p(0));
            break;
        case MetaOffsetClipRgn:
            dc_.offsetClip(p(1), p(0));
            break;
        case MetaExcludeClipRect:
            dc_.excludeClip(p(3), p(2), p(1), p(0));
            break;
        case MetaIntersectClipRect:
            dc_.intersectClip(p(3), p(2), p(1), p(0));
            break;
        case MetaSelectClipRegion:
            // Region objects are not kept; selecting none resets the clip.
            if (in.u16(6) == 0) dc_.selectClip(nullptr, 5);
            break;
        case MetaEllipse:
            dc_.ellipse(p(3), p(2), p(1), p(0));
            break;
        case MetaRectangle:
            dc_.rectangle(p(3), p(2), p(1), p(0));
            break;
        case MetaRoundRect:
            dc_.roundRect(p(5), p(4), p(3), p(2), p(1), p(0));
            break;
        case MetaPatBlt:
            // The raster operation is a 32-bit value that fills words 0 and 1, so the height
            // starts at word 2, followed by width, y and x.
            dc_.patBlt(p(5), p(4), p(3), p(2), in.u32(6));
            break;
        case MetaPolygon:
            dc_.polygons({points(in, in.u16(6), 8)});
            break;
        case MetaPolyline:
            dc_.polyline(points(in, in.u16(6), 8));
            break;
        case MetaPolyPolygon: {
            std::uint16_t polys = in.u16(6);
            // The points start after the count of each polygon. With two polygons the counts lie
            // at bytes 8 and 10 and the points at 12; if the first has 3 points, the second one's
            // start at 12 + 3 * 4 = 24.
            std::uint64_t at = 8 + std::uint64_t{polys} * 2;
            std::vector<std::vector<QPointF>> outlines;
            for (std::uint16_t i = 0; i < polys; ++i) {
                std::uint16_t n = in.u16(8 + 2 * std::uint64_t{i});
                outlines.push_back(points(in, n, at));
                at += std::uint64_t{n} * 4;
            }
            // The outlines are passed on in one call so that the fill mode applies to them as a
            // whole.
            dc_.polygons(outlines);
            break;
        }
        case MetaSelectObject: {
            std::uint16_t index = in.u16(6);
            // An index beyond the table, or of an empty slot, leaves the current selection as it
            // is.
            if (index < objects_.size() && objects_[index]) dc_.select(*objects_[index]);
            break;
        }
        case MetaDeleteObject: {
            std::uint16_t index = in.u16(6);
            if (index < objects_.size()) {
                objects_[index].reset();
                // The mark moves down only when the freed slot lies below it, which keeps every
                // slot under firstFree_ taken.
                firstFree_ = std::min<std::size_t>(firstFree_, index);
            }
            break;
        }
        case MetaCreatePenIndirect:
            // The low four bits hold the line style; the bits above them are dropped. The width is
            // a point of which x, at byte 8, is used and y, at byte 10, is passed over.
            create(LogicalPen{in.u16(6) & 0xFu, double(in.i16(8)), in.u32(12) & 0xFFFFFF});
            break;
        case MetaCreateBrushIndirect: {
            std::uint16_t style = in.u16(6);
            // Styles above 2 fall back to 0 and keep their colour, so such a brush fills solid.
            create(MetafileBrush{style <= 2 ? style : 0u, in.u32(8) & 0xFFFFFF, in.u16(12)});
            break;
        }
        case MetaCreateFontIndirect: {
            LogFont font;
            font.height = in.i16(6);
            font.width = in.i16(8);
            font.escapement = in.i16(10);
            font.weight = in.i16(14);
            font.italic = in.u8(16) != 0;
            font.underline = in.u8(17) != 0;
            font.strikeOut = in.u8(18) != 0;
            font.charset = in.u8(19);
            // The face name: up to 32 bytes of the code page, ending at a zero byte or the
            // record's end.
            auto face = in.from(24).first(std::min<std::size_t>(32, in.size() - 24));
            // A name that uses the full 32 bytes has no zero byte, so the length of the field ends
            // the scan as well.
            std::size_t length = 0;
            while (length < face.size() && face[length] != 0)
                ++length;
            font.faceName = decode(face.first(length));
            create(font);
            break;
        }
        case MetaDibCreatePatternBrush:
        case MetaCreatePatternBrush:
            create(MetafileBrush{1, kBlack, 0});  // pattern brushes fill nothing
            break;
        case MetaCreatePalette:
        case MetaCreateRegion:
            // The object draws nothing but must take a slot, as the pattern brushes above do:
            // without it, objects created later would get lower numbers than the records use for
            // them.
            create(OtherObject{});
            break;
        case MetaTextOut: {
            std::uint16_t count = in.u16(6);
            // The position follows the string, which is padded to a whole word. For 5 characters
            // the string fills bytes 8 to 12, after is 14, y is read at 14 and x at 16.
            std::uint64_t after = 8 + count + (count & 1);
            text(in, in.i16(after + 2), in.i16(after), 8, count, 0, std::nullopt, false);
            break;
        }
        case MetaExtTextOut: {
            double y = p(0), x = p(1);
            std::uint16_t count = in.u16(10);
            std::uint16_t options = in.u16(12);
            std::uint64_t at = 14;
            std::optional<QRectF> rect;
            // The rectangle is present only when one of the option bits 2 and 4 is set. It then
            // takes 8 bytes, left, top, right and bottom, and moves the string from byte 14 to
            // byte 22.
            if (options & 6) {
                rect = QRectF(QPointF(in.i16(14), in.i16(16)), QPointF(in.i16(18), in.i16(20)));
                at += 8;
            }
            text(in, x, y, at, count, options, rect, true);
            break;
        }
        case MetaDibBitBlt:
            // 24 bytes are the 6 of the header and 9 parameter words. The reserved word is p(4),
            // so height, width, y and x sit one word higher here than in the form with a bitmap,
            // whose header starts at byte 22.
            if (in.size() == 24) {  // no bitmap, a reserved word instead: a pattern blit
                dc_.patBlt(p(8), p(7), p(6), p(5), in.u32(6));
            } else {
                // This record has no separate source size: the width and height of the target,
                // p(5) and p(4), serve for both, so nothing is scaled between source and target.
                dib(in, 22, p(7), p(6), p(5), p(4), MetafileDc::sourceRect(p(3), p(2), p(5), p(4)),
                    false);
            }
            break;
        case MetaDibStretchBlt:
            // The same distinction by length as in the blit above, with two more words for the
            // source's own size: 6 + 11 * 2 = 28 bytes without a bitmap, and a bitmap starting at
            // byte 26 otherwise.
            if (in.size() == 28) {
                dc_.patBlt(p(10), p(9), p(8), p(7), in.u32(6));
            } else {
                dib(in, 26, p(9), p(8), p(7), p(6), MetafileDc::sourceRect(p(5), p(4), p(3), p(2)),
                    false);
            }
            break;
        case MetaStretchDib:
            if (in.u16(10) != 0) break;  // palette indices: no palette to look them up in
            // Of the three bitmap records this is the one whose source row is counted from the
            // bottom, hence the true. The raster operation in words 0 and 1 is not used.
            dib(in, 28, p(10), p(9), p(8), p(7), MetafileDc::sourceRect(p(6), p(5), p(4), p(3)),
                true);
            break;
        default:
            break;  // not drawn here: skipped
    }
}

}  // namespace

void playPlaceable(const MetafileFormat& format, std::span<const std::uint8_t> bytes,
                   MetafileDevice& device, const QRect& dest) {
    PlaceablePlayer player(device, dest);
    // The mapping from the metafile's box to dest must stand before the first record runs, because
    // records give their coordinates in that box or change the mapping from there.
    player.dc().setPlaceableMapping(
        QRect(format.left, format.top, format.right - format.left, format.bottom - format.top));
    try {
        for (const auto& record : format.records)
            player.play(
                ByteReader(bytes.subspan(record.offset, record.size), InvalidGraphic::metafile));
    } catch (const InvalidGraphic&) {
        // An error from the bitmap or another reader is replaced by the metafile's own, so a
        // caller sees one message whichever part was damaged. What earlier records drew stays on
        // the device.
        throw InvalidGraphic::metafile();
    }
}

}  // namespace fr::metafile
