/*
 * Builds EMF and WMF files in memory with the libUEMF record constructors. A drawing method makes
 * one record and hands it to record(), which appends its bytes, frees it and returns the writer,
 * so calls can be chained in playing order. Along the way the writers track what the file headers
 * need: record count and handle slots for EMF, object count and largest record for WMF. finish()
 * puts the headers before the records and an end record after them; it leaves the writer
 * unchanged, so it can be called again.
 */
#include "support/MetafileWriters.h"

#include <uemf.h>
#include <uwmf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/LittleEndian.h"
#include "support/PictureWriters.h"

namespace fr::test {
namespace {

// Red is in the lowest byte: 0xFF8040 gives red 0x40, green 0x80 and blue 0xFF.
U_COLORREF colorRef(std::uint32_t c) {
    return colorref3_set(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
                         static_cast<std::uint8_t>(c >> 16));
}
U_RECTL rectL(IntRect r) {
    return rectl_set(point32_set(r.left, r.top), point32_set(r.right, r.bottom));
}
// The casts keep 16 bits, so coordinates must lie between -32768 and 32767.
U_RECT16 rect16(IntRect r) {
    return U_RECT16_set(
        point16_set(static_cast<std::int16_t>(r.left), static_cast<std::int16_t>(r.top)),
        point16_set(static_cast<std::int16_t>(r.right), static_cast<std::int16_t>(r.bottom)));
}
U_POINT16 point16(IntPoint p) {
    return point16_set(static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y));
}

// Right and bottom are the largest coordinates themselves, not one past them: (2, 3) and (10, 7)
// give {2, 3, 10, 7}. Starting from the first point keeps (0, 0) out of the result unless it is a
// point; no points give a zero rectangle.
IntRect boundsOf(const std::vector<IntPoint>& points) {
    IntRect r{0, 0, 0, 0};
    if (points.empty()) return r;
    r = {points[0].x, points[0].y, points[0].x, points[0].y};
    for (IntPoint p : points) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

// A packed DIB split into its header with colour table and its rows, as records keep them.
struct SplitDib {
    std::vector<std::uint8_t> info;
    std::vector<std::uint8_t> rows;
};
// Works back from the end of the DIB: the size of the rows is computed and whatever comes before
// them is the header with its colour table, however long that is. This relies on uncompressed rows
// being the last part.
SplitDib splitDib(const QImage& image, int bitCount) {
    BmpOptions options;
    options.bitCount = bitCount;
    std::vector<std::uint8_t> dib = writeDib(image, options);
    // Each row is padded to a multiple of 4 bytes. A width of 3 at 24 bits is 72 bits: (72 + 31) /
    // 32 * 4 = 12 bytes, 9 of pixels and 3 of padding.
    std::size_t rowBytes =
        (static_cast<std::size_t>(image.width()) * bitCount + 31) / 32 * 4 * image.height();
    std::size_t infoBytes = dib.size() - rowBytes;
    return {std::vector<std::uint8_t>(dib.begin(), dib.begin() + infoBytes),
            std::vector<std::uint8_t>(dib.begin() + infoBytes, dib.end())};
}

void appendRecord(std::vector<std::uint8_t>& out, const char* record, std::size_t size) {
    out.insert(out.end(), reinterpret_cast<const std::uint8_t*>(record),
               reinterpret_cast<const std::uint8_t*>(record) + size);
}

}  // namespace

EmfWriter::EmfWriter(IntRect frame) : frame_(frame) {}

// Takes ownership of r, which the library allocated with malloc; the caller must not use it
// afterwards.
EmfWriter& EmfWriter::record(char* r) {
    // An EMF record starts with its type, followed by its size in bytes at offset 4.
    appendRecord(records_, r, le::get32(reinterpret_cast<std::uint8_t*>(r) + 4));
    std::free(r);
    ++count_;
    return *this;
}

// Appends the bytes as they are and counts them as one record, so each call should pass exactly
// one. Handles created in them are not added to handles_.
EmfWriter& EmfWriter::raw(std::vector<std::uint8_t> r) {
    records_.insert(records_.end(), r.begin(), r.end());
    ++count_;
    return *this;
}

EmfWriter& EmfWriter::setMapMode(std::uint32_t mode) {
    return record(U_EMRSETMAPMODE_set(mode));
}
EmfWriter& EmfWriter::setWindowOrg(std::int32_t x, std::int32_t y) {
    return record(U_EMRSETWINDOWORGEX_set(point32_set(x, y)));
}
EmfWriter& EmfWriter::setWindowExt(std::int32_t cx, std::int32_t cy) {
    return record(U_EMRSETWINDOWEXTEX_set(sizel_set(cx, cy)));
}
EmfWriter& EmfWriter::setViewportOrg(std::int32_t x, std::int32_t y) {
    return record(U_EMRSETVIEWPORTORGEX_set(point32_set(x, y)));
}
EmfWriter& EmfWriter::setViewportExt(std::int32_t cx, std::int32_t cy) {
    return record(U_EMRSETVIEWPORTEXTEX_set(sizel_set(cx, cy)));
}
EmfWriter& EmfWriter::saveDc() {
    return record(U_EMRSAVEDC_set());
}
// A negative number counts back from the current state: -1 returns to the latest saveDc.
EmfWriter& EmfWriter::restoreDc(std::int32_t relative) {
    return record(U_EMRRESTOREDC_set(relative));
}

EmfWriter& EmfWriter::createPen(std::uint32_t handle, std::uint32_t style, std::int32_t width,
                                std::uint32_t color) {
    // The header counts handle slots from number 0 up, so creating handle 3 needs at least 4.
    // Using the maximum lets handles be created in any order or reused.
    handles_ = std::max(handles_, handle + 1);
    // The pen's width travels in the x of a point; y is not used.
    return record(
        U_EMRCREATEPEN_set(handle, logpen_set(style, point32_set(width, 0), colorRef(color))));
}
EmfWriter& EmfWriter::createBrush(std::uint32_t handle, std::uint32_t style, std::uint32_t color,
                                  std::int32_t hatch) {
    handles_ = std::max(handles_, handle + 1);
    return record(
        U_EMRCREATEBRUSHINDIRECT_set(handle, logbrush_set(style, colorRef(color), hatch)));
}
EmfWriter& EmfWriter::createFont(std::uint32_t handle, std::int32_t height, const QString& face,
                                 std::int32_t weight, bool italic, bool underline,
                                 std::int32_t escapement, std::uint8_t charset) {
    handles_ = std::max(handles_, handle + 1);
    std::uint16_t name[U_LF_FACESIZE] = {};
    // Stops one short of the array, so the zeroed last element still ends the name; a longer face
    // name is cut.
    for (qsizetype i = 0; i < face.size() && i < U_LF_FACESIZE - 1; ++i)
        name[i] = face[i].unicode();
    // The escapement is passed twice, the second time as the orientation, so the characters turn
    // with their baseline. It is in tenths of a degree: 900 is a quarter turn.
    U_LOGFONT font = logfont_set(height, 0, escapement, escapement, weight, italic, underline, 0,
                                 charset, 0, 0, 0, 0, name);
    return record(
        U_EMREXTCREATEFONTINDIRECTW_set(handle, reinterpret_cast<const char*>(&font), nullptr));
}
// Leaves handles_ alone, so selecting a stock object, whose number has the top bit set, does not
// inflate the header's count.
EmfWriter& EmfWriter::selectObject(std::uint32_t handle) {
    return record(U_EMRSELECTOBJECT_set(handle));
}
EmfWriter& EmfWriter::deleteObject(std::uint32_t handle) {
    return record(U_EMRDELETEOBJECT_set(handle));
}

EmfWriter& EmfWriter::setTextColor(std::uint32_t color) {
    return record(U_EMRSETTEXTCOLOR_set(colorRef(color)));
}
EmfWriter& EmfWriter::setBkColor(std::uint32_t color) {
    return record(U_EMRSETBKCOLOR_set(colorRef(color)));
}
EmfWriter& EmfWriter::setBkMode(std::uint32_t mode) {
    return record(U_EMRSETBKMODE_set(mode));
}
EmfWriter& EmfWriter::setTextAlign(std::uint32_t align) {
    return record(U_EMRSETTEXTALIGN_set(align));
}
EmfWriter& EmfWriter::setPolyFillMode(std::uint32_t mode) {
    return record(U_EMRSETPOLYFILLMODE_set(mode));
}

EmfWriter& EmfWriter::moveTo(std::int32_t x, std::int32_t y) {
    return record(U_EMRMOVETOEX_set(point32_set(x, y)));
}
EmfWriter& EmfWriter::lineTo(std::int32_t x, std::int32_t y) {
    return record(U_EMRLINETO_set(point32_set(x, y)));
}
EmfWriter& EmfWriter::rectangle(IntRect r) {
    return record(U_EMRRECTANGLE_set(rectL(r)));
}
EmfWriter& EmfWriter::ellipse(IntRect r) {
    return record(U_EMRELLIPSE_set(rectL(r)));
}
EmfWriter& EmfWriter::roundRect(IntRect r, std::int32_t cx, std::int32_t cy) {
    return record(U_EMRROUNDRECT_set(rectL(r), sizel_set(cx, cy)));
}

// Points are kept as 32-bit values; polygon16 and polyline16 write the compact records, whose
// points must fit 16 bits.
EmfWriter& EmfWriter::polygon(const std::vector<IntPoint>& points) {
    std::vector<U_POINTL> p;
    for (IntPoint q : points)
        p.push_back(point32_set(q.x, q.y));
    return record(
        U_EMRPOLYGON_set(rectL(boundsOf(points)), static_cast<std::uint32_t>(p.size()), p.data()));
}
EmfWriter& EmfWriter::polyline(const std::vector<IntPoint>& points) {
    std::vector<U_POINTL> p;
    for (IntPoint q : points)
        p.push_back(point32_set(q.x, q.y));
    return record(
        U_EMRPOLYLINE_set(rectL(boundsOf(points)), static_cast<std::uint32_t>(p.size()), p.data()));
}
EmfWriter& EmfWriter::polygon16(const std::vector<IntPoint>& points) {
    std::vector<U_POINT16> p;
    for (IntPoint q : points)
        p.push_back(point16(q));
    // The bounds come from the original points and stay 32-bit; only the points themselves are
    // narrowed.
    return record(U_EMRPOLYGON16_set(rectL(boundsOf(points)), static_cast<std::uint32_t>(p.size()),
                                     p.data()));
}
EmfWriter& EmfWriter::polyline16(const std::vector<IntPoint>& points) {
    std::vector<U_POINT16> p;
    for (IntPoint q : points)
        p.push_back(point16(q));
    return record(U_EMRPOLYLINE16_set(rectL(boundsOf(points)), static_cast<std::uint32_t>(p.size()),
                                      p.data()));
}
// The points of all polygons go into one list, and counts tells where each one ends: a triangle
// and a square give counts {3, 4} and 7 points. The same points are gathered un-narrowed in all
// for the common bounds.
EmfWriter& EmfWriter::polyPolygon16(const std::vector<std::vector<IntPoint>>& polygons) {
    std::vector<U_POINT16> p;
    std::vector<std::uint32_t> counts;
    std::vector<IntPoint> all;
    for (const auto& polygon : polygons) {
        counts.push_back(static_cast<std::uint32_t>(polygon.size()));
        for (IntPoint q : polygon) {
            p.push_back(point16(q));
            all.push_back(q);
        }
    }
    return record(U_EMRPOLYPOLYGON16_set(rectL(boundsOf(all)),
                                         static_cast<std::uint32_t>(counts.size()), counts.data(),
                                         static_cast<std::uint32_t>(p.size()), p.data()));
}

EmfWriter& EmfWriter::intersectClip(IntRect r) {
    return record(U_EMRINTERSECTCLIPRECT_set(rectL(r)));
}
EmfWriter& EmfWriter::excludeClip(IntRect r) {
    return record(U_EMREXCLUDECLIPRECT_set(rectL(r)));
}
EmfWriter& EmfWriter::selectClipRects(const std::vector<IntRect>& rects) {
    // An empty list gives a record with no region data, which in copy mode resets the clipping. It
    // is laid out by hand: type at 0, size 16 at 4, the region size at 8 left zero and the mode at
    // 12.
    if (rects.empty()) {
        std::vector<std::uint8_t> reset(16, 0);
        le::put32(reset.data(), U_EMR_EXTSELECTCLIPRGN);
        le::put32(reset.data() + 4, 16);
        le::put32(reset.data() + 12, U_RGN_COPY);
        return raw(reset);
    }
    std::vector<U_RECTL> list;
    std::vector<IntPoint> corners;
    for (IntRect r : rects) {
        list.push_back(rectL(r));
        // Two opposite corners of each rectangle are enough for the bounds of them all.
        corners.push_back({r.left, r.top});
        corners.push_back({r.right, r.bottom});
    }
    PU_RGNDATA region = rgndata_set(
        rgndataheader_set(static_cast<std::uint32_t>(list.size()), rectL(boundsOf(corners))),
        list.data());
    char* r = U_EMREXTSELECTCLIPRGN_set(U_RGN_COPY, region);
    // The record holds its own copy of the region, so this one can go before the record is
    // appended.
    std::free(region);
    return record(r);
}

EmfWriter& EmfWriter::textW(std::int32_t x, std::int32_t y, const QString& text,
                            std::uint32_t options, IntRect clip,
                            const std::vector<std::uint32_t>& dx) {
    // These are UTF-16 units: a character outside the basic plane takes two of them, and two
    // advances.
    std::vector<std::uint16_t> chars(text.utf16(), text.utf16() + text.size());
    std::vector<std::uint32_t> advances = dx;
    // Fits the advances to the text: "abc" with {10} becomes {10, 8, 8}, and surplus values are
    // dropped.
    advances.resize(chars.size(), 8);
    // The 2 is the size of a character in bytes; textA passes 1 here.
    char* t = emrtext_set(point32_set(x, y), static_cast<std::uint32_t>(chars.size()), 2,
                          chars.data(), options, rectL(clip), advances.data());
    // The bounds assume 8 units per character and a height of 16, whatever dx says: three
    // characters at (10, 20) give {10, 20, 34, 36}.
    IntRect bounds{x, y, x + static_cast<std::int32_t>(8 * chars.size()), y + 16};
    char* r = U_EMREXTTEXTOUTW_set(rectL(bounds), U_GM_COMPATIBLE, 1.0f, 1.0f,
                                   reinterpret_cast<PU_EMRTEXT>(t));
    // The text block was copied into r, so it is freed here, while record() frees r.
    std::free(t);
    return record(r);
}

EmfWriter& EmfWriter::textA(std::int32_t x, std::int32_t y, const std::string& bytes,
                            std::uint32_t options, IntRect clip) {
    // The library takes a pointer to mutable text, which the const parameter can't give.
    std::string copy = bytes;
    std::vector<std::uint32_t> advances(bytes.size(), 8);
    char* t = emrtext_set(point32_set(x, y), static_cast<std::uint32_t>(bytes.size()), 1,
                          copy.data(), options, rectL(clip), advances.data());
    IntRect bounds{x, y, x + static_cast<std::int32_t>(8 * bytes.size()), y + 16};
    char* r = U_EMREXTTEXTOUTA_set(rectL(bounds), U_GM_COMPATIBLE, 1.0f, 1.0f,
                                   reinterpret_cast<PU_EMRTEXT>(t));
    std::free(t);
    return record(r);
}

EmfWriter& EmfWriter::stretchDIBits(IntRect dest, const QImage& image, int bitCount) {
    // dib must live until the record is made, since the library reads the header and rows through
    // bare pointers into it.
    SplitDib dib = splitDib(image, bitCount);
    return record(U_EMRSTRETCHDIBITS_set(
        rectL(dest), point32_set(dest.left, dest.top),
        point32_set(dest.right - dest.left, dest.bottom - dest.top), point32_set(0, 0),
        point32_set(image.width(), image.height()), U_DIB_RGB_COLORS, U_SRCCOPY,
        reinterpret_cast<PU_BITMAPINFO>(dib.info.data()),
        static_cast<std::uint32_t>(dib.rows.size()), reinterpret_cast<char*>(dib.rows.data())));
}

EmfWriter& EmfWriter::bitBlt(IntRect dest, std::uint32_t rop, const QImage& image) {
    U_XFORM identity = xform_set(1, 0, 0, 1, 0, 0);
    U_POINTL size = point32_set(dest.right - dest.left, dest.bottom - dest.top);
    // A null image gives a record without a source bitmap, for raster operations that use only the
    // brush and the target.
    if (image.isNull()) {
        return record(U_EMRBITBLT_set(rectL(dest), point32_set(dest.left, dest.top), size,
                                      point32_set(0, 0), identity, colorRef(0xFFFFFF),
                                      U_DIB_RGB_COLORS, rop, nullptr, 0, nullptr));
    }
    SplitDib dib = splitDib(image, 24);
    // No source size is passed, unlike in stretchBlt: the target's size alone decides how much of
    // the image is used, without scaling.
    return record(U_EMRBITBLT_set(
        rectL(dest), point32_set(dest.left, dest.top), size, point32_set(0, 0), identity,
        colorRef(0xFFFFFF), U_DIB_RGB_COLORS, rop, reinterpret_cast<PU_BITMAPINFO>(dib.info.data()),
        static_cast<std::uint32_t>(dib.rows.size()), reinterpret_cast<char*>(dib.rows.data())));
}

EmfWriter& EmfWriter::stretchBlt(IntRect dest, const QImage& image) {
    U_XFORM identity = xform_set(1, 0, 0, 1, 0, 0);
    SplitDib dib = splitDib(image, 24);
    return record(U_EMRSTRETCHBLT_set(
        rectL(dest), point32_set(dest.left, dest.top),
        point32_set(dest.right - dest.left, dest.bottom - dest.top), point32_set(0, 0),
        point32_set(image.width(), image.height()), identity, colorRef(0xFFFFFF), U_DIB_RGB_COLORS,
        U_SRCCOPY, reinterpret_cast<PU_BITMAPINFO>(dib.info.data()),
        static_cast<std::uint32_t>(dib.rows.size()), reinterpret_cast<char*>(dib.rows.data())));
}

// Builds the file afresh on each call: the header, the collected records, the end record, and then
// the totals, which depend on all of these.
std::vector<std::uint8_t> EmfWriter::finish() const {
    // The frame serves as both the bounds and the frame of the header. A device of 960 pixels over
    // 254 mm, or 10 inches, makes 96 pixels per inch.
    char* header = U_EMRHEADER_set(rectL(frame_), rectL(frame_), nullptr, 0, nullptr,
                                   sizel_set(960, 960), sizel_set(254, 254), 0);
    std::vector<std::uint8_t> out;
    appendRecord(out, header, le::get32(reinterpret_cast<std::uint8_t*>(header) + 4));
    std::free(header);
    out.insert(out.end(), records_.begin(), records_.end());
    // The end record: no palette, its own size last.
    std::uint8_t eof[20] = {};
    le::put32(eof, U_EMR_EOF);
    le::put32(eof + 4, 20);
    // The offset at which palette entries would start, though their count at offset 8 stays 0.
    le::put32(eof + 12, 16);
    le::put32(eof + 16, 20);
    out.insert(out.end(), eof, eof + 20);
    // The header was made before the totals were known, so they are filled in now: file size at
    // 48, record count at 52 and handle slots at 56.
    le::put32(out.data() + 48, static_cast<std::uint32_t>(out.size()));
    // The two extra records are the header and the end record, so three drawing calls give 5.
    le::put32(out.data() + 52, count_ + 2);
    le::put16(out.data() + 56, static_cast<std::uint16_t>(handles_));
    return out;
}

WmfWriter::WmfWriter(IntRect bbox, std::uint16_t inch) : bbox_(bbox), inch_(inch) {}

WmfWriter& WmfWriter::record(char* r) {
    // A WMF record starts with its size in 16-bit words, not bytes: a value of 5 means 10 bytes.
    std::uint32_t words = le::get32(reinterpret_cast<std::uint8_t*>(r));
    appendRecord(records_, r, std::size_t{words} * 2);
    // The file header has to state the size of the largest record, in words.
    largest_ = std::max(largest_, words);
    std::free(r);
    return *this;
}

// Appends the bytes without reading them, so neither largest_ nor objects_ changes.
WmfWriter& WmfWriter::raw(std::vector<std::uint8_t> r) {
    records_.insert(records_.end(), r.begin(), r.end());
    return *this;
}

WmfWriter& WmfWriter::setWindowOrg(std::int16_t x, std::int16_t y) {
    return record(U_WMRSETWINDOWORG_set(point16_set(x, y)));
}
WmfWriter& WmfWriter::setWindowExt(std::int16_t cx, std::int16_t cy) {
    return record(U_WMRSETWINDOWEXT_set(point16_set(cx, cy)));
}
WmfWriter& WmfWriter::saveDc() {
    return record(U_WMRSAVEDC_set());
}
WmfWriter& WmfWriter::restoreDc(std::int16_t relative) {
    return record(U_WMRRESTOREDC_set(relative));
}
WmfWriter& WmfWriter::createPen(std::uint16_t style, std::uint16_t width, std::uint32_t color) {
    // WMF records carry no handle number: on playing, a new object takes the lowest free slot, and
    // selectObject names that slot. The count is not lowered by deleteObject, so for objects made
    // through these methods it is an upper bound on the slots in use.
    ++objects_;
    return record(U_WMRCREATEPENINDIRECT_set(U_PEN_set(style, width, colorRef(color))));
}
WmfWriter& WmfWriter::createBrush(std::uint16_t style, std::uint32_t color, std::uint16_t hatch) {
    ++objects_;
    return record(U_WMRCREATEBRUSHINDIRECT_set(U_WLOGBRUSH_set(style, colorRef(color), hatch)));
}
WmfWriter& WmfWriter::createFont(std::int16_t height, const std::string& face, std::int16_t weight,
                                 std::int16_t escapement) {
    ++objects_;
    // A copy, because the library takes a pointer to mutable text for the face name.
    std::string name = face;
    U_FONT* font =
        U_FONT_set(height, 0, escapement, escapement, weight, 0, 0, 0, 1, 0, 0, 0, 0, name.data());
    char* r = U_WMRCREATEFONTINDIRECT_set(font);
    // The font was copied into the record, so it can be freed before record() takes r over.
    std::free(font);
    return record(r);
}
WmfWriter& WmfWriter::selectObject(std::uint16_t index) {
    return record(U_WMRSELECTOBJECT_set(index));
}
WmfWriter& WmfWriter::deleteObject(std::uint16_t index) {
    return record(U_WMRDELETEOBJECT_set(index));
}
WmfWriter& WmfWriter::setTextColor(std::uint32_t color) {
    return record(U_WMRSETTEXTCOLOR_set(colorRef(color)));
}
WmfWriter& WmfWriter::setBkMode(std::uint16_t mode) {
    return record(U_WMRSETBKMODE_set(mode));
}
WmfWriter& WmfWriter::setTextAlign(std::uint16_t align) {
    return record(U_WMRSETTEXTALIGN_set(align));
}
WmfWriter& WmfWriter::moveTo(std::int16_t x, std::int16_t y) {
    return record(U_WMRMOVETO_set(point16_set(x, y)));
}
WmfWriter& WmfWriter::lineTo(std::int16_t x, std::int16_t y) {
    return record(U_WMRLINETO_set(point16_set(x, y)));
}
WmfWriter& WmfWriter::rectangle(IntRect r) {
    // WMF rectangles are 16-bit, so rect16 narrows the coordinates here and in the ellipse and
    // clip records.
    return record(U_WMRRECTANGLE_set(rect16(r)));
}
WmfWriter& WmfWriter::ellipse(IntRect r) {
    return record(U_WMRELLIPSE_set(rect16(r)));
}
WmfWriter& WmfWriter::polygon(const std::vector<IntPoint>& points) {
    std::vector<U_POINT16> p;
    for (IntPoint q : points)
        p.push_back(point16(q));
    return record(U_WMRPOLYGON_set(static_cast<std::uint16_t>(p.size()), p.data()));
}
WmfWriter& WmfWriter::polyline(const std::vector<IntPoint>& points) {
    std::vector<U_POINT16> p;
    for (IntPoint q : points)
        p.push_back(point16(q));
    return record(U_WMRPOLYLINE_set(static_cast<std::uint16_t>(p.size()), p.data()));
}
WmfWriter& WmfWriter::intersectClip(IntRect r) {
    return record(U_WMRINTERSECTCLIPRECT_set(rect16(r)));
}
WmfWriter& WmfWriter::textOut(std::int16_t x, std::int16_t y, const std::string& bytes) {
    std::string copy = bytes;
    // No length is passed, so the text ends at its first zero byte; extTextOut passes the length
    // and has no such limit.
    return record(U_WMRTEXTOUT_set(point16_set(x, y), copy.data()));
}
WmfWriter& WmfWriter::extTextOut(std::int16_t x, std::int16_t y, const std::string& bytes,
                                 std::uint16_t options, IntRect clip) {
    // Every byte advances by 8 units, the same default as in the EMF text records.
    std::vector<std::int16_t> dx(bytes.size(), 8);
    return record(U_WMREXTTEXTOUT_set(point16_set(x, y), static_cast<std::int16_t>(bytes.size()),
                                      options, bytes.data(), dx.data(), rect16(clip)));
}
WmfWriter& WmfWriter::stretchDib(IntRect dest, const QImage& image) {
    SplitDib dib = splitDib(image, 24);
    return record(U_WMRSTRETCHDIB_set(
        point16({dest.left, dest.top}), point16({dest.right - dest.left, dest.bottom - dest.top}),
        point16_set(0, 0), point16({image.width(), image.height()}), U_DIB_RGB_COLORS, U_SRCCOPY,
        reinterpret_cast<const U_BITMAPINFO*>(dib.info.data()),
        static_cast<std::uint32_t>(dib.rows.size()),
        reinterpret_cast<const char*>(dib.rows.data())));
}

std::vector<std::uint8_t> WmfWriter::finish() const {
    // Two headers come first: 22 bytes of placeable header with the bounding box and units per
    // inch, then 18 bytes of standard header. Zero filling covers the fields not set below.
    std::vector<std::uint8_t> out(22 + 18, 0);
    le::put32(out.data(), 0x9AC6CDD7);
    le::put16(out.data() + 6, static_cast<std::uint16_t>(bbox_.left));
    le::put16(out.data() + 8, static_cast<std::uint16_t>(bbox_.top));
    le::put16(out.data() + 10, static_cast<std::uint16_t>(bbox_.right));
    le::put16(out.data() + 12, static_cast<std::uint16_t>(bbox_.bottom));
    le::put16(out.data() + 14, inch_);
    // The checksum is the exclusive or of the ten 16-bit words before it, bytes 0 to 19, so it has
    // to be computed after all of them are set.
    std::uint16_t checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= le::get16(out.data() + 2 * i);
    le::put16(out.data() + 20, checksum);

    // The end record goes into a copy, so records_ stays as it was and more records can follow.
    std::vector<std::uint8_t> body = records_;
    char* eof = U_WMREOF_set();
    // The end record is three words long, 6 bytes.
    appendRecord(body, eof, 6);
    std::free(eof);
    std::uint8_t* h = out.data() + 22;
    le::put16(h, 1);
    // The header's own size in words: 9 words are its 18 bytes.
    le::put16(h + 2, 9);
    le::put16(h + 4, 0x0300);
    // Counted in words from the standard header on, without the placeable one. With a single
    // 10-byte record it is (18 + 10 + 6) / 2 = 17.
    le::put32(h + 6, static_cast<std::uint32_t>((18 + body.size()) / 2));
    le::put16(h + 10, objects_);
    // The end record did not pass through record(), so its 3 words are the lower limit here, which
    // also covers a file with no other records.
    le::put32(h + 12, std::max<std::uint32_t>(largest_, 3));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

}  // namespace fr::test
