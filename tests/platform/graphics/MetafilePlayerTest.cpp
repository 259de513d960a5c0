/*
 * Plays small EMF and placeable WMF metafiles, built record by record in memory, and checks what
 * reaches the output device. Most tests go through played(), which loads the bytes and has
 * playMetafile call a LogDevice; that writes each call as a line and keeps texts, fonts and images
 * for closer checks. Logged coordinates are destination pixels, after the metafile's frame or box
 * has been mapped onto dest. Damaged records have to be refused while loading, before anything is
 * played. The last test uses the painter device instead and looks at single pixels.
 */
#include <gtest/gtest.h>
#include <uemf.h>

#include "platform/CodePage.h"
#include "platform/LittleEndian.h"
#include "platform/graphics/GraphicError.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/MetafilePlayer.h"
#include "support/MetafileWriters.h"
#include "support/PictureWriters.h"

namespace fr {
namespace {

using test::EmfWriter;
using test::WmfWriter;

// Writes origin and size, while the writers below take left, top, right and bottom: {10, 10, 20,
// 20} at scale 1 reads "10,10 10x10".
QString str(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
// Style, width and colour, the colour padded to six hex digits: a red pen 4 wide reads "pen
// 0/4/0000ff".
QString str(const MetafilePen& p) {
    return QStringLiteral("pen %1/%2/%3").arg(p.style).arg(p.width).arg(p.color, 6, 16, QChar('0'));
}
QString str(const MetafileBrush& b) {
    return QStringLiteral("brush %1/%2").arg(b.style).arg(b.color, 6, 16, QChar('0'));
}

using Lines = std::vector<std::string>;
// Adds << for a QString to the vector of lines. Because it derives from that vector, a whole log
// can be compared with a list of expected lines, which checks order and number of calls too.
struct Log : Lines {
    Log& operator<<(const QString& line) {
        push_back(line.toStdString());
        return *this;
    }
};

// Writes each call as one line, so a test reads as what the player drew. Colours are
// written as stored, 0xBBGGRR: "0000ff" is red.
class LogDevice : public MetafileDevice {
public:
    Log log;
    std::vector<MetafileText> texts;
    std::vector<LogFont> fonts;
    std::vector<QImage> images;

    void setClip(const QRegion* region) override {
        // A null region means no clip, which is not the same as an empty region that lets nothing
        // through; that one would be logged as "clip" without rectangles.
        if (!region) {
            log << "clip none";
            return;
        }
        QStringList rects;
        // A QRegion hands out its rectangles from top to bottom and left to right, so the same
        // area gives the same line however it was put together.
        for (const QRect& r : *region)
            rects << str(r);
        log << "clip " + rects.join(" + ");
    }
    void polyline(const std::vector<QPoint>& points, const MetafilePen& pen) override {
        QStringList p;
        for (QPoint q : points)
            p << QStringLiteral("%1,%2").arg(q.x()).arg(q.y());
        log << "polyline " + p.join(" ") + " " + str(pen);
    }
    void polygons(const std::vector<std::vector<QPoint>>& outlines, const MetafilePen& pen,
                  const MetafileBrush& brush, bool winding) override {
        // All outlines of one call share a line, separated by bars, so a poly-polygon can be told
        // from several single polygons. That matters because the fill rule works across the
        // outlines together.
        QStringList all;
        for (const auto& outline : outlines) {
            QStringList p;
            for (QPoint q : outline)
                p << QStringLiteral("%1,%2").arg(q.x()).arg(q.y());
            all << p.join(" ");
        }
        log << "polygons " + all.join(" | ") + " " + str(pen) + " " + str(brush) +
                   (winding ? " winding" : "");
    }
    void rectangle(const QRect& r, const MetafilePen& pen, const MetafileBrush& brush) override {
        log << "rectangle " + str(r) + " " + str(pen) + " " + str(brush);
    }
    void ellipse(const QRect& r, const MetafilePen& pen, const MetafileBrush& brush) override {
        log << "ellipse " + str(r) + " " + str(pen) + " " + str(brush);
    }
    void roundRect(const QRect& r, QSize c, const MetafilePen& pen,
                   const MetafileBrush& brush) override {
        log << QStringLiteral("roundrect %1 corner %2x%3 ")
                       .arg(str(r))
                       .arg(c.width())
                       .arg(c.height()) +
                   str(pen) + " " + str(brush);
    }
    void fillRect(const QRect& r, Color color) override {
        log << QStringLiteral("fill %1 %2").arg(str(r)).arg(color, 6, 16, QChar('0'));
    }
    void text(const MetafileText& t, const LogFont& font) override {
        log << QStringLiteral("text %1,%2 \"%3\"")
                   .arg(t.reference.x())
                   .arg(t.reference.y())
                   .arg(t.text);
        // Text and font are added in the same call, so texts[i] was drawn with fonts[i].
        texts.push_back(t);
        fonts.push_back(font);
    }
    void image(const QRect& target, const QImage& image, const QRect& source) override {
        log << "image " + str(target) + " from " + str(source);
        // The line holds only the geometry; the image is kept so that tests can check its pixels
        // and which way up it is.
        images.push_back(image);
    }
};

// Loads bytes as a metafile and plays it into dest.
LogDevice played(const std::vector<std::uint8_t>& bytes, QRect dest) {
    Metafile metafile;
    metafile.loadFromBytes(bytes);
    LogDevice device;
    playMetafile(metafile.format(), metafile.bytes(), device, dest);
    return device;
}

TEST(MetafilePlayerTest, TheFrameMapsOntoTheDestination) {
    // An inch of frame (96 reference pixels) onto 192 pixels at (100, 50): twice the size.
    auto bytes = EmfWriter()
                     .rectangle({0, 0, 48, 48})
                     .setMapMode(8)
                     .setWindowExt(1000, 1000)
                     .setViewportExt(96, 96)
                     .ellipse({500, 0, 1000, 500})
                     .setMapMode(2)  // tenths of a millimetre, counting upwards
                     .rectangle({0, 0, 254, -127})
                     .finish();
    // The rectangle's 48 pixels become 96. For the ellipse, 1000 window units cover 96 reference
    // pixels, so x 500 is 48, doubled to 96 and moved by 100 to 196. In mode 2 the 254 tenths of a
    // millimetre are one inch, or 192 pixels, and y -127 lies half an inch below the origin, which
    // gives the height of 96.
    LogDevice device = played(bytes, QRect(100, 50, 192, 192));
    EXPECT_EQ(static_cast<const Lines&>(device.log),
              Lines({
                  "rectangle 100,50 96x96 pen 0/0/000000 brush 0/ffffff",
                  "ellipse 196,50 96x96 pen 0/0/000000 brush 0/ffffff",
                  "rectangle 100,50 192x96 pen 0/0/000000 brush 0/ffffff",
              }));
}

TEST(MetafilePlayerTest, IsotropicMappingKeepsTheAspect) {
    auto bytes = EmfWriter()
                     .setMapMode(7)
                     .setWindowExt(100, 100)
                     .setViewportExt(96, 48)
                     .rectangle({0, 0, 100, 100})
                     .finish();
    // Taken alone, the axes would scale by 0.96 and 0.48. Isotropic mapping uses the smaller
    // factor for both, so the square of 100 units becomes 48 × 48 rather than 96 × 48.
    EXPECT_EQ(played(bytes, QRect(0, 0, 96, 96)).log,
              Lines({"rectangle 0,0 48x48 pen 0/0/000000 brush 0/ffffff"}));
}

TEST(MetafilePlayerTest, SavedStatesBringBackObjectsAndClip) {
    auto bytes = EmfWriter()
                     .createPen(1, 0, 4, 0x0000FF)
                     .createBrush(2, 0, 0x00FF00)
                     .createPen(3, 2, 0, 0xFF0000)
                     .selectObject(1)
                     .selectObject(2)
                     .saveDc()
                     .selectObject(3)
                     .selectObject(0x80000005)  // stock hollow brush
                     .intersectClip({10, 10, 20, 20})
                     .rectangle({0, 0, 30, 30})
                     .restoreDc(-1)
                     .rectangle({0, 0, 30, 30})
                     .restoreDc(-1)  // nothing saved: ignored
                     .deleteObject(1)
                     .selectObject(1)  // a deleted object selects nothing
                     .lineTo(30, 0)
                     .finish();
    // The restore has to bring back pen 1 and brush 2 and report the clip's removal before the
    // second rectangle. Selecting the deleted handle changes nothing, so the line still uses the
    // pen 4 wide. The polyline keeps its end point 30,0: the device is given the full line and has
    // to apply the end point rule itself.
    EXPECT_EQ(played(bytes, QRect(0, 0, 96, 96)).log,
              Lines({
                  "clip 10,10 10x10",
                  "rectangle 0,0 30x30 pen 2/0/ff0000 brush 1/000000",
                  "clip none",
                  "rectangle 0,0 30x30 pen 0/4/0000ff brush 0/00ff00",
                  "polyline 0,0 30,0 pen 0/4/0000ff",
              }));
}

TEST(MetafilePlayerTest, ClipRegionsCombineAndReset) {
    // Region rectangles are reference pixels; here they map at twice the size.
    auto bytes = EmfWriter()
                     .selectClipRects({{0, 0, 10, 10}})
                     .excludeClip({0, 0, 5, 5})
                     .selectClipRects({})
                     .selectClipRects({{40, 40, 200, 200}})  // cut to the destination
                     .finish();
    // The first region doubles to 20 × 20. Excluding 5 × 5, or 10 × 10 when doubled, from its
    // corner leaves an L shape of two rectangles. An empty list removes the clip. The last region
    // would run from 80 to 400, but is cut at 192, which leaves 112 each way.
    EXPECT_EQ(played(bytes, QRect(0, 0, 192, 192)).log,
              Lines({"clip 0,0 20x20", "clip 10,0 10x10 + 0,10 20x10", "clip none",
                     "clip 80,80 112x112"}));
}

TEST(MetafilePlayerTest, PolygonsPolylinesAndBlitsWithoutSource) {
    auto bytes = EmfWriter()
                     .setPolyFillMode(2)
                     .polygon16({{0, 0}, {10, 0}, {10, 10}})
                     .polyPolygon16({{{0, 0}, {4, 0}, {4, 4}}, {{6, 6}, {8, 6}, {8, 8}}})
                     .polyline({{1, 1}, {2, 2}, {3, 1}})
                     .createBrush(1, 0, 0x123456)
                     .selectObject(1)
                     .bitBlt({5, 5, 15, 10}, U_PATCOPY)
                     .bitBlt({0, 0, 2, 2}, U_WHITENESS)
                     .finish();
    // Fill mode 2 is winding and applies to both polygon records. The blits have no source and
    // arrive as plain fills: PATCOPY takes the colour of the selected brush, while WHITENESS is
    // white whatever brush is selected.
    EXPECT_EQ(played(bytes, QRect(0, 0, 96, 96)).log,
              Lines({
                  "polygons 0,0 10,0 10,10 pen 0/0/000000 brush 0/ffffff winding",
                  "polygons 0,0 4,0 4,4 | 6,6 8,6 8,8 pen 0/0/000000 brush 0/ffffff winding",
                  "polyline 1,1 2,2 3,1 pen 0/0/000000",
                  "fill 5,5 10x5 123456",
                  "fill 0,0 2x2 ffffff",
              }));
}

TEST(MetafilePlayerTest, TextKeepsFontColoursAndAdvances) {
    // The ANSI code page is shared by the whole process, so it is remembered here and put back
    // after playing. It has to be 1252 for the byte e9 in the second text to read as é.
    int before = CodePage::ansi().number();
    CodePage::setAnsi(1252);
    auto bytes = EmfWriter()
                     .createFont(1, -20, QStringLiteral("Arial"), 700, true)
                     .selectObject(1)
                     .setTextColor(0x0000FF)
                     .setBkMode(1)
                     .setTextAlign(24)
                     .textW(10, 30, QStringLiteral("Grüße"), U_ETO_CLIPPED, {10, 10, 60, 40},
                            {10, 10, 10, 10, 11})
                     .textA(0, 0, "caf\xe9")
                     .finish();
    LogDevice device = played(bytes, QRect(0, 0, 192, 192));
    // Restored before the first ASSERT, which returns from the test when it fails and would leave
    // 1252 set for the tests that follow.
    CodePage::setAnsi(before);
    ASSERT_EQ(static_cast<const Lines&>(device.log),
              Lines({"text 20,60 \"Grüße\"", "text 0,0 \"café\""}));
    const MetafileText& t = device.texts[0];
    // Advances scale with the picture, here by 2: 10 becomes 20, and the final 11 becomes 22.
    EXPECT_EQ(t.advances, (std::vector<int>{20, 20, 20, 20, 22}));
    EXPECT_EQ(t.align, 24u);
    EXPECT_EQ(t.options, U_ETO_CLIPPED);
    // The writer's edges 10,10 to 60,40 double to 20,20 and 120,80, which is a size of 100 × 60.
    EXPECT_EQ(t.rect, QRect(20, 20, 100, 60));
    EXPECT_EQ(t.color, 0x0000FFu);
    EXPECT_FALSE(t.opaqueBackground);
    const LogFont& f = device.fonts[0];
    EXPECT_EQ(f.faceName, "Arial");
    // The sign survives scaling: in a LOGFONT a negative height is the character height, a
    // positive one the height of the whole cell.
    EXPECT_EQ(f.height, -40);
    EXPECT_EQ(f.weight, 700);
    EXPECT_TRUE(f.italic);
    EXPECT_EQ(device.texts[1].advances, (std::vector<int>{16, 16, 16, 16}));
}

TEST(MetafilePlayerTest, BitmapsArriveWithTheirSourceAndTarget) {
    QImage picture = test::quadrants(4, 2);
    auto bytes = EmfWriter()
                     .stretchDIBits({10, 10, 18, 14}, picture)
                     .stretchDIBits({0, 0, 4, 2}, picture, 8)
                     .bitBlt({0, 20, 4, 22}, U_SRCCOPY, picture)
                     .stretchBlt({0, 30, 8, 34}, picture)
                     .finish();
    LogDevice device = played(bytes, QRect(0, 0, 96, 96));
    // Four kinds of blit, with different records and colour depths, have to arrive as the same
    // call. The target sizes follow from the edges: 10 to 18 and 10 to 14 make 8 × 4, while the
    // source stays the full 4 × 2 picture.
    EXPECT_EQ(static_cast<const Lines&>(device.log), Lines({
                                                         "image 10,10 8x4 from 0,0 4x2",
                                                         "image 0,0 4x2 from 0,0 4x2",
                                                         "image 0,20 4x2 from 0,0 4x2",
                                                         "image 0,30 8x4 from 0,0 4x2",
                                                     }));
    // Bitmap rows in metafiles are commonly stored bottom up. If they were not turned, the top
    // left pixel would be the blue of the bottom left quadrant instead of red.
    for (const QImage& image : device.images) {
        EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));  // top left stays top left
        EXPECT_EQ(image.pixel(3, 1), qRgb(255, 255, 255));
    }
}

TEST(MetafilePlayerTest, UnknownRecordsAreSkipped) {
    // An EMF record starts with its type and its size in bytes, each 32 bits. The size lets a
    // reader step over a type it does not know, so here it must match the 16 bytes of the vector;
    // the rest is filler.
    std::vector<std::uint8_t> unknown(16, 0xAB);
    le::put32(unknown.data(), 300);
    le::put32(unknown.data() + 4, 16);
    std::vector<std::uint8_t> arc(40, 0);  // an arc: known to libuemf, not drawn here
    le::put32(arc.data(), U_EMR_ARC);
    le::put32(arc.data() + 4, 40);
    auto bytes = EmfWriter().raw(unknown).raw(arc).rectangle({0, 0, 1, 1}).finish();
    // Only the rectangle after the two skipped records is logged, so the player found its place
    // again behind both.
    EXPECT_EQ(played(bytes, QRect(0, 0, 96, 96)).log.size(), 1);
}

TEST(MetafilePlayerTest, DamageInsideARecordRaisesAtLoad) {
    QImage picture = test::quadrants(4, 2);
    auto stretch = EmfWriter().stretchDIBits({0, 0, 4, 2}, picture).finish();
    // Bytes 4 to 7 of the header record hold its size, which is also the offset of the first
    // record after it. The offsets below count from there.
    std::size_t record = le::get32(stretch.data() + 4);
    auto badBitmap = stretch;
    // The fixed part of a stretch record is 80 bytes long and the bitmap header follows it; the
    // bit count sits 14 bytes into that header.
    le::put16(badBitmap.data() + record + 80 + 14, 7);  // 7 bits per pixel
    auto shortBits = stretch;
    le::put32(shortBits.data() + record + 60, 4);  // fewer bytes of rows than the bitmap needs
    auto points = EmfWriter().polygon({{0, 0}, {1, 1}, {2, 0}}).finish();
    // Offset 24, after type, size and bounds, holds the number of points. The record has room for
    // three, so a reader trusting 1000 would run past its end.
    le::put32(points.data() + le::get32(points.data() + 4) + 24, 1000);  // points past the record
    auto text = EmfWriter().textW(0, 0, QStringLiteral("abc")).finish();
    // Offset 48 holds the position of the string within the record. The value is close to the
    // largest signed 32-bit number, so adding a length to it can overflow a careless bounds check.
    le::put32(text.data() + le::get32(text.data() + 4) + 48, 0x7FFFFFF0);  // string far outside

    for (const auto& bytes : {badBitmap, shortBits, points, text}) {
        Metafile metafile;
        try {
            metafile.loadFromBytes(bytes);
            // Reached only if no exception was thrown; without it a file that loads would pass the
            // test unnoticed.
            ADD_FAILURE() << "loaded";
        } catch (const InvalidGraphic& error) {
            EXPECT_STREQ(error.what(), "Metafile is not valid");
        }
        // A failed load has to leave the metafile empty, not holding the damaged bytes, so that
        // later drawing finds nothing to play.
        EXPECT_TRUE(metafile.isEmpty());
    }
}

TEST(MetafilePlayerTest, PlaceableMetafilesMapTheirBoxAndNumberTheirObjects) {
    int before = CodePage::ansi().number();
    CodePage::setAnsi(1252);
    // The box is 1440 × 720 units at 1440 per inch and lands on 96 × 48 pixels, so 15 units make
    // one pixel. WMF records name objects by slot number, and a new object takes the lowest free
    // slot; the second pen therefore becomes 0 after the first is deleted, while brush and font
    // keep 1 and 2.
    auto bytes = WmfWriter({0, 0, 1440, 720}, 1440)
                     .createPen(0, 30, 0x0000FF)                // slot 0
                     .createBrush(0, 0x00FF00)                  // slot 1
                     .createFont(-144, "Times New Roman", 400)  // slot 2
                     .selectObject(0)
                     .selectObject(1)
                     .selectObject(2)
                     .rectangle({0, 0, 720, 360})
                     .deleteObject(0)
                     .createPen(5, 0, 0)  // takes slot 0 again
                     .selectObject(0)
                     .ellipse({720, 360, 1440, 720})
                     .saveDc()
                     .setWindowOrg(720, 0)
                     .polygon({{0, 0}, {720, 0}, {720, 720}})
                     .restoreDc()
                     .textOut(0, 360, "Z\xfcrich")
                     .extTextOut(10, 20, "ab", U_ETO_OPAQUE, {0, 0, 100, 100})
                     .finish();
    LogDevice device = played(bytes, QRect(0, 0, 96, 48));
    CodePage::setAnsi(before);
    // The pen's width of 30 becomes 2. With the window origin at x 720, the polygon's x 0 maps to
    // -48 and its x 720 to 0. The restore reports "clip none" although no clip was set, and brings
    // the origin back, so the next text starts at x 0 again.
    EXPECT_EQ(static_cast<const Lines&>(device.log),
              Lines({
                  "rectangle 0,0 48x24 pen 0/2/0000ff brush 0/00ff00",
                  "ellipse 48,24 48x24 pen 5/0/000000 brush 0/00ff00",
                  "polygons -48,0 0,0 0,48 pen 5/0/000000 brush 0/00ff00",
                  "clip none",
                  "text 0,24 \"Zürich\"",
                  "text 1,1 \"ab\"",
              }));
    EXPECT_EQ(device.fonts[0].faceName, "Times New Roman");
    // The height of -144 units divided by 15 is -9.6, rounded to -10. In the same way the
    // rectangle's 100 units below give 6.67, rounded to 7.
    EXPECT_EQ(device.fonts[0].height, -10);
    EXPECT_EQ(device.texts[1].rect, QRect(0, 0, 7, 7));
    EXPECT_EQ(device.texts[1].advances, (std::vector<int>{1, 0}));
}

TEST(MetafilePlayerTest, PlaceableBitmapsDrawStretched) {
    QImage picture = test::quadrants(4, 2);
    // The target covers half of the 100-unit box each way, so on 200 × 200 pixels it becomes 100 ×
    // 100.
    auto bytes = WmfWriter({0, 0, 100, 100}, 100).stretchDib({0, 0, 50, 50}, picture).finish();
    LogDevice device = played(bytes, QRect(0, 0, 200, 200));
    EXPECT_EQ(static_cast<const Lines&>(device.log), Lines({"image 0,0 100x100 from 0,0 4x2"}));
    EXPECT_EQ(device.images[0].pixel(0, 0), qRgb(255, 0, 0));
}

}  // namespace
}  // namespace fr

namespace fr {
namespace {

// Pixel checks of the painter device: what GDI's rules leave where.
TEST(MetafilePaintTest, PixelsFollowGdiRules) {
    // The handles 0x80000008 and 0x80000007 are the stock empty pen and black pen. The state is
    // saved while the black pen and red brush are selected; the clip, blue brush and empty pen
    // that follow must all vanish with the restore, or the last rectangle at 80,80 would be cut
    // away or drawn in blue.
    auto bytes = EmfWriter()  // one inch: 96 × 96 pixels
                     .createBrush(1, 0, 0x0000FF)
                     .selectObject(1)
                     .selectObject(0x80000008)
                     .rectangle({10, 10, 20, 20})
                     .selectObject(0x80000007)
                     .moveTo(30, 5)
                     .lineTo(40, 5)
                     .stretchDIBits({50, 50, 58, 54}, test::quadrants(4, 2))
                     .saveDc()
                     .intersectClip({60, 0, 70, 10})
                     .createBrush(2, 0, 0xFF0000)
                     .selectObject(2)
                     .selectObject(0x80000008)
                     .rectangle({55, 0, 80, 20})
                     .restoreDc(-1)
                     .rectangle({80, 80, 90, 90})
                     .finish();
    Metafile metafile;
    metafile.loadFromBytes(bytes);
    // No destination is given here, so the image takes the metafile's own size: a frame of one
    // inch gives 96 × 96 pixels.
    QImage image = metafile.toImage24();
    // An ASSERT, because the table below reads fixed positions that are only valid in an image of
    // this size.
    ASSERT_EQ(image.size(), QSize(96, 96));
    EXPECT_EQ(image.format(), QImage::Format_RGB888);
    struct Pixel {
        int x, y;
        QRgb want;
        const char* why;
    };
    const QRgb red = qRgb(255, 0, 0), white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
    // Many of the points are neighbours on either side of an edge, so a shift by one pixel shows
    // up. The rectangle from 10 to 20 without a pen, for instance, fills 10..18, so 18,18 is red
    // and 19,19 already white.
    const Pixel pixels[] = {
        {10, 10, red, "rectangle's top-left corner is filled"},
        {18, 18, red, "last pixel inside the rectangle"},
        {19, 19, white, "without a pen the rectangle loses its right and bottom edges"},
        {30, 5, black, "line's start point is drawn"},
        {39, 5, black, "the pixel before the end point"},
        {40, 5, white, "line's end point is not drawn"},
        {50, 50, red, "bitmap's top-left quadrant is red"},
        {57, 50, qRgb(0, 255, 0), "top-right quadrant green"},
        {50, 53, qRgb(0, 0, 255), "bottom-left quadrant blue"},
        {57, 53, white, "bottom-right quadrant white"},
        {60, 0, qRgb(0, 0, 255), "inside the clip the blue rectangle shows"},
        {59, 0, white, "left of the clip nothing is drawn"},
        {70, 5, white, "right of the clip nothing is drawn"},
        {80, 80, black, "the restored state brings back the black pen"},
        {85, 85, red, "and the red brush"},
    };
    for (const Pixel& p : pixels)
        EXPECT_EQ(image.pixel(p.x, p.y), p.want) << p.why;
}

}  // namespace
}  // namespace fr
