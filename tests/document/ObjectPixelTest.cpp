// Report objects drawn on the virtual printer's A4 page into a bitmap at device scales 1 and
// 2 (device pixels per report unit), read back pixel by pixel. Each pixel checked says why
// it has its colour. Colours: '#' black, '.' white, 'r' red, 'g' green, 'b' blue.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "document/DrawingFixture.h"
#include "document/TfrLineView.h"
#include "document/TfrPictureView.h"
#include "platform/gdi/PainterCanvas.h"
#include "support/CanvasPixels.h"
#include "support/MetafileWriters.h"
#include "support/PictureWriters.h"

namespace fr {
namespace {

// Colours keep red in the lowest byte and blue in the highest, the reverse of Qt's 0xRRGGBB, so
// 0x0000FF has to read back as 'r'.
constexpr Color kRed = 0x0000FF;
constexpr Color kGreen = 0x00FF00;

using test::FramedView;

// A pixel to check, in device pixels, with the colour it must have and why.
struct Pixel {
    int x, y;
    char colour;
    const char* why;
};

// The test parameter is the device scale. Object bounds are given in report units and the expected
// positions are those units times s(), while a bare + 1 or - 1 is one device pixel at either
// scale. An offset that should grow with the drawing has to be multiplied too.
class ObjectPixelTest : public test::DrawingTest, public testing::WithParamInterface<int> {
protected:
    int s() const { return GetParam(); }
    // A frame width of one device pixel at every scale, so the geometry alone scales.
    float onePixel() const { return 1.0f / static_cast<float>(s()); }

    // The page drawn at the scale into a bitmap of width × height report units.
    QImage draw(int width, int height) {
        return test::paintImage(width * s(), height * s(), [&](Canvas& c) { drawPage(c, s()); });
    }
    static char at(const QImage& image, int x, int y) {
        return test::pixelArt(image, Rect{x, y, x + 1, y + 1})[0];
    }
    static void expectPixels(const QImage& image, std::initializer_list<Pixel> pixels) {
        for (const Pixel& p : pixels) {
            EXPECT_EQ(at(image, p.x, p.y), p.colour) << p.why << " at " << p.x << "," << p.y;
        }
    }
    // Returns a reference so that a test can go on setting the fill or alignment before draw().
    // The page's list holds the object, so the reference must not be used after
    // ObjectList.clear().
    FramedView& framed(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                       std::uint16_t sides) {
        auto& view = add<FramedView>(left, top, width, height);
        view.FrameTyp = sides;
        // At scale 2 this is 0.5 units, again one device pixel. A width of 1 would give two lines
        // there, and the end-point checks, which count in single pixels, would no longer fit.
        view.FrameWidth = onePixel();
        return view;
    }
};

INSTANTIATE_TEST_SUITE_P(Scales, ObjectPixelTest, testing::Values(1, 2));

// Left 2 plus width 6 puts the right side at 8, and top 2 plus height 3 puts the bottom side at 5.
// The sides lie on R and B themselves, one pixel past the fill, so at scale 1 a frame six units
// wide covers seven columns.
TEST_P(ObjectPixelTest, FrameOfAllSidesAndItsEndPoints) {
    framed(2, 2, 6, 3, kFrameAllSides).FillColor = kGreen;
    const QImage image = draw(11, 8);
    const int l = 2 * s(), t = 2 * s(), r = 8 * s(), b = 5 * s();
    // Each side leaves out its own end point. Top-right and bottom-left are black all the same
    // because another side starts there, but the right and the bottom side both end at R, B, so
    // neither paints that corner.
    expectPixels(image, {
                            {l, t, '#', "top-left: the left and top sides start there"},
                            {r, t, '#', "top-right: the right side starts at Top"},
                            {l, b, '#', "bottom-left: the bottom side starts at Left"},
                            {r - 1, b, '#', "the bottom side runs up to R - 1"},
                            {r, b - 1, '#', "the right side runs down to B - 1"},
                            {r, b, '.', "bottom-right: the end point is not drawn"},
                            {l + 1, t + 1, 'g', "the fill inside"},
                            {r - 1, b - 1, 'g', "the fill reaches R - 1, B - 1"},
                            {l - 1, t, '.', "nothing left of the frame"},
                            {r + 1, t, '.', "nothing right of the frame"},
                        });
    // The text has one character per device pixel, so it fits scale 1 only. It catches stray
    // pixels that the single checks do not visit.
    if (s() == 1) {
        EXPECT_EQ(test::pixelArt(image, Rect{0, 0, 11, 8}),
                  "...........\n"
                  "...........\n"
                  "..#######..\n"
                  "..#ggggg#..\n"
                  "..#ggggg#..\n"
                  "..######...\n"
                  "...........\n"
                  "...........\n");
    }
}

TEST_P(ObjectPixelTest, EachSideAlone) {
    struct Case {
        std::uint16_t side;
        const char* name;
    };
    for (const Case& c : {Case{kFrameRight, "right"}, Case{kFrameBottom, "bottom"},
                          Case{kFrameLeft, "left"}, Case{kFrameTop, "top"}}) {
        SCOPED_TRACE(c.name);
        // Without this the sides of the earlier rounds would still be drawn.
        page->ObjectList.clear();
        framed(2, 2, 6, 3, c.side);
        const QImage image = draw(11, 8);
        const int l = 2 * s(), t = 2 * s(), r = 8 * s(), b = 5 * s();
        // The points must lie clear of the corners. midY is 3, between 2 and 5, at scale 1, and 6
        // + 1 = 7, between 4 and 10, at scale 2.
        const int midX = 5 * s(), midY = 3 * s() + s() / 2;
        auto on = [&](std::uint16_t side) { return side == c.side ? '#' : '.'; };
        expectPixels(image, {
                                {r, midY, on(kFrameRight), "the right side at R"},
                                {midX, b, on(kFrameBottom), "the bottom side at B"},
                                {l, midY, on(kFrameLeft), "the left side at Left"},
                                {midX, t, on(kFrameTop), "the top side at Top"},
                                {r, b, '.', "no side draws the far corner"},
                                {midX, midY, '.', "no fill"},
                            });
    }
}

TEST_P(ObjectPixelTest, DashedGapsTakeTheFillColour) {
    // The bottom side lies at B, just below the fill: what is red there is a gap of the
    // dash pattern (18 on, 6 off), not the fill. At scale 2 the side is two lines, B - 1
    // and B.
    auto& dashed = add<FramedView>(2, 2, 28, 2);
    // FrameWidth keeps its default here, unlike in framed(), hence the two lines at scale 2. The
    // dash pattern is not scaled: it counts device pixels from Left, so l + 17 and l + 18 hold at
    // both scales.
    dashed.FrameTyp = kFrameBottom;
    dashed.FrameStyle = psDash;
    dashed.FillColor = kRed;
    // With no fill the gaps are white (no colour draws as white), also over another object.
    add<FramedView>(2, 10, 28, 6).FillColor = kGreen;
    // Added later, so drawn over the green. Its bottom side is at 10 + 2 = 12, inside the green
    // area from 10 to 16; a gap left unpainted would therefore show green instead of white.
    auto& noFill = add<FramedView>(2, 10, 28, 2);
    noFill.FrameTyp = kFrameBottom;
    noFill.FrameStyle = psDash;
    const QImage image = draw(33, 17);
    const int l = 2 * s(), b = 4 * s(), b2 = 12 * s();
    expectPixels(image, {
                            {l, b, '#', "the first dash starts at Left"},
                            {l + 17, b, '#', "the dash's last pixel"},
                            {l + 18, b, 'r', "a gap, in the fill colour"},
                            {l + 23, b, 'r', "the gap's last pixel"},
                            {l + 24, b, '#', "the next dash"},
                            {l + 18, b - 1, 'r', "the fill, or at scale 2 a gap of the first line"},
                            {l, b + 1, '.', "nothing below the side"},
                            {l + 18, b2, '.', "a gap of a no-fill frame is white"},
                            {l + 18, b2 - s(), 'g', "the object beneath, above the side"},
                            {l + 24, b2, '#', "its next dash"},
                        });
}

TEST_P(ObjectPixelTest, EveryStyleKeepsItsPatternWithGapsInTheFillColour) {
    // The first 30 pixels of a bottom side at B, below the fill, at any scale.
    struct Case {
        std::uint16_t style;
        const char* row;
    };
    // Dash, dash-dot and dash-dot-dot repeat after 24 pixels, so the last six characters of their
    // rows are the start of the pattern again. Dot repeats after 6 and fits five times.
    const Case cases[] = {
        {psSolid, "##############################"},
        {psDash, "##################rrrrrr######"},
        {psDot, "###rrr###rrr###rrr###rrr###rrr"},
        {psDashDot, "#########rrrrrr###rrrrrr######"},
        {psDashDotDot, "#########rrr###rrr###rrr######"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        page->ObjectList.clear();
        auto& view = add<FramedView>(2, 2, 40, 2);
        view.FrameTyp = kFrameBottom;
        view.FrameStyle = c.style;
        view.FillColor = kRed;
        const QImage image = draw(45, 6);
        // The side is at least 40 pixels long, at scale 1, which keeps the 30 pixels read here
        // clear of its end.
        const int l = 2 * s(), b = 4 * s();
        EXPECT_EQ(test::pixelArt(image, Rect{l, b, l + 30, b + 1}), std::string(c.row) + "\n");
    }
}

TEST_P(ObjectPixelTest, WideStyledFramesAreParallelOnePixelLines) {
    // A dotted bottom side of width 2 at scale s is n = 2s lines at B - s .. B + s - 1,
    // each 3 on, 3 off.
    auto& dotted = add<FramedView>(2, 2, 12, 2);
    dotted.FrameTyp = kFrameBottom;
    dotted.FrameStyle = psDot;
    dotted.FrameWidth = 2;
    dotted.FillColor = kRed;
    const QImage image = draw(17, 8);
    // At scale 1 B is 4 and the lines are rows 3 and 4; at scale 2 B is 8 and they are rows 6 to
    // 9. Each line starts its pattern at Left, so the dots stand above each other and l + 3 is a
    // gap in both rows checked.
    const int l = 2 * s(), b = 4 * s();
    expectPixels(image, {
                            {l, b - s(), '#', "the first line, a dot"},
                            {l, b + s() - 1, '#', "the last line, a dot"},
                            {l + 2, b, '#', "a dot is three pixels"},
                            {l + 3, b, 'r', "its gap takes the fill colour"},
                            {l + 3, b + s() - 1, 'r', "below the fill, still the gap's colour"},
                            {l + 6, b, '#', "the next dot"},
                            {l, b + s(), '.', "no line beyond n"},
                            {l, b - s() - 1, 'r', "the fill above the lines"},
                        });
}

TEST_P(ObjectPixelTest, DoubleFrameHasItsMiddleLineInTheFillColour) {
    // Lines at x - w, x and x + w, w = round(FrameWidth) = s, each w wide.
    auto& view = add<FramedView>(4, 2, 6, 4);
    view.FrameTyp = kFrameLeft;
    view.FrameStyle = psDouble;
    view.FillColor = kGreen;
    const QImage image = draw(12, 8);
    // At scale 1 the lines are columns 3, 4 and 5 and the fill starts at 4. The inner line thus
    // lies on the fill and has to be painted after it, or it would be covered. y is halfway down,
    // away from the ends.
    const int l = 4 * s(), y = 4 * s();
    expectPixels(image, {
                            {l - s(), y, '#', "the outer line"},
                            {l, y, 'g', "the middle line, in the fill colour"},
                            {l + s(), y, '#', "the inner line, over the fill"},
                            {l + 3 * s(), y, 'g', "the fill"},
                            {l - 3 * s(), y, '.', "outside"},
                        });
}

TEST_P(ObjectPixelTest, FillsCoverUpToTheFarEdgesAndNoFillPaintsNothing) {
    add<FramedView>(2, 2, 10, 6).FillColor = kGreen;
    add<FramedView>(4, 4, 4, 2);  // no fill, no frame: the green beneath shows
    add<FramedView>(14, 2, 4, 3).FillColor = kRed;
    const QImage image = draw(20, 10);
    expectPixels(image, {
                            {5 * s(), 5 * s(), 'g', "a no-fill object paints nothing"},
                            {14 * s(), 2 * s(), 'r', "the fill starts at Left, Top"},
                            {18 * s() - 1, 5 * s() - 1, 'r', "and covers R - 1, B - 1"},
                            {18 * s(), 3 * s(), '.', "but not R"},
                            {15 * s(), 5 * s(), '.', "nor B"},
                        });
}

TEST_P(ObjectPixelTest, LinesNormaliseToOneSide) {
    // One device pixel wide at every scale.
    add<TfrLineView>(2, 2, 20, 3).FrameWidth = onePixel();  // lower than wide: the top side
    // Equal sides are the boundary case and give a vertical line. Its width is then 0 and it runs
    // from 2 to 5 at x = 30.
    add<TfrLineView>(30, 2, 3, 3).FrameWidth = onePixel();  // as high as wide: the left side
    const QImage image = draw(36, 8);
    expectPixels(image, {
                            {2 * s(), 2 * s(), '#', "the horizontal line at Top"},
                            {22 * s() - 1, 2 * s(), '#', "up to R - 1"},
                            {22 * s(), 2 * s(), '.', "its end point is not drawn"},
                            {2 * s(), 2 * s() + 1, '.', "its height became 0"},
                            {30 * s(), 5 * s() - 1, '#', "the vertical line down to B - 1"},
                            {30 * s(), 5 * s(), '.', "its end point"},
                            {30 * s() + 1, 3 * s(), '.', "its width became 0"},
                        });
}

TEST_P(ObjectPixelTest, AlignedObjectsAndTheirNeighbours) {
    // Content area 18 .. 740 across.
    framed(0, 100, 100, 20, kFrameAllSides).BandAlign = baLeft;     // to 18 .. 118
    // Its own Left of 300 is overridden: it goes where the first object ends, at 18 + 100 = 118.
    // Since the result depends on the neighbours, each group of objects stands in a row of its
    // own.
    framed(300, 100, 50, 20, kFrameAllSides).BandAlign = baLeft;    // after it: 118 .. 168
    framed(400, 100, 100, 20, kFrameAllSides).BandAlign = baRight;  // 640 .. 740
    framed(0, 200, 100, 20, kFrameAllSides).BandAlign = baCenter;   // 329 .. 429
    // The width comes to 721, not 722, so R is 739. A top side leaves out its end point, which
    // makes 738 the last black pixel at scale 1.
    framed(0, 300, 10, 20, kFrameTop).BandAlign = baWidth;          // 18 .. 739
    framed(0, 400, 100, 20, kFrameAllSides).BandAlign = baLeft;     // 18 .. 118
    framed(600, 400, 50, 20, kFrameAllSides).BandAlign = baRight;   // 690 .. 740
    // It gets 690 - 118 = 572 units, measured between the two neighbours in this row. The objects
    // at Top 100, which reach 168 from the left, do not count.
    FramedView& rest = framed(300, 400, 10, 20, 0);                 // 118 .. 690
    rest.BandAlign = baRest;
    rest.FillColor = kGreen;
    const QImage image = draw(758, 430);
    const int k = s();
    expectPixels(image, {
                            {18 * k - 1, 100 * k, '.', "left of the content area"},
                            {18 * k, 105 * k, '#', "a left-aligned object starts at its left"},
                            {168 * k, 105 * k, '#', "its neighbour ends at 118 + 50"},
                            {168 * k + 1, 105 * k, '.', "nothing right of it, where it stood"},
                            {640 * k, 105 * k, '#', "right-aligned: 740 - 100"},
                            {740 * k, 105 * k, '#', "its right side at the content's right"},
                            {740 * k + 1, 105 * k, '.', "beyond the content area"},
                            {329 * k, 205 * k, '#', "centred: 18 + (722 - 100) div 2"},
                            {328 * k, 205 * k, '.', "left of the centred one"},
                            {18 * k, 300 * k, '#', "full width from 18"},
                            {739 * k - 1, 300 * k, '#', "to 740 - 1, not drawing R"},
                            {739 * k, 300 * k, '.', "R itself"},
                            {119 * k, 410 * k, 'g', "the rest starts after its left neighbour"},
                            {690 * k - 1, 410 * k, 'g', "and fills up to its right neighbour"},
                            {690 * k + 1, 410 * k, '.', "inside the right neighbour"},
                        });
}

// A colour near another: JPEG and scaling smudge a little.
MATCHER_P(Near, rgb, "") {
    // Each channel must differ by less than 48; alpha is not compared. Pure red, green and blue
    // are 255 apart in two channels, so one quadrant cannot pass for another.
    const QRgb c = arg;
    return std::abs(qRed(c) - qRed(rgb)) < 48 && std::abs(qGreen(c) - qGreen(rgb)) < 48 &&
           std::abs(qBlue(c) - qBlue(rgb)) < 48;
}

std::unique_ptr<Graphic> graphic(GraphicKind kind, const std::vector<std::uint8_t>& bytes) {
    std::unique_ptr<Graphic> result = Picture::makeGraphic(kind);
    result->loadFromBytes(bytes);
    return result;
}

TEST_P(ObjectPixelTest, PicturesInEachDrawingMode) {
    // Quadrants red, green / blue, white of 8 × 4 pixels in objects of 40 × 40 units at
    // (10, 10): FrameRect (10s, 10s, 50s + 1, 50s + 1).
    struct Case {
        const char* what;
        std::uint16_t flags;
        Rect expected;  // where the picture lands, device pixels
    };
    const int k = s();
    // Flags 7 and 5 differ only in the bit of value 2, the one that centres. Centred at scale 1,
    // the top is 10 + 21 / 2 = 20 and the bottom 20 + 20 = 40; at scale 2 they are 20 + 41 / 2 =
    // 40 and 40 + 40 = 80. The integer division drops the half pixel.
    const Case cases[] = {
        {"stretched into FrameRect", kFlagStretched, {10 * k, 10 * k, 50 * k + 1, 50 * k + 1}},
        // kx = 5s < ky = 10s: height round(4 × 5s) = 20s, centred by (40s + 1 - 20s) div 2.
        {"in proportion, centred",
         7,
         {10 * k, 10 * k + (20 * k + 1) / 2, 50 * k + 1, 10 * k + (20 * k + 1) / 2 + 20 * k}},
        {"in proportion from the top", 5, {10 * k, 10 * k, 50 * k + 1, 30 * k}},
        // The picture's pixels count as report units: 8s × 4s.
        {"own size", 0, {10 * k, 10 * k, 18 * k, 14 * k}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        page->ObjectList.clear();
        auto& picture = add<TfrPictureView>(10, 10, 40, 40);
        picture.Flags = c.flags;
        // The picture's bottom-right quadrant is white, so against this green a picture that ended
        // one pixel too soon would give 'g' as its last pixel.
        picture.FillColor = kGreen;
        picture.Picture.setGraphic(
            graphic(GraphicKind::Bitmap, test::writeBmp(test::quadrants(8, 4))));
        const QImage image = draw(60, 60);
        const Rect& r = c.expected;
        // A quarter of the size in from each edge is the middle of a quadrant, away from the
        // borders where stretching can shift colours. For 8 × 4 pixels that is 2 and 1.
        const int qx = r.width() / 4, qy = r.height() / 4;
        expectPixels(image, {
                                {r.left + qx, r.top + qy, 'r', "top-left quadrant"},
                                {r.right - 1 - qx, r.top + qy, 'g', "top-right quadrant"},
                                {r.left + qx, r.bottom - 1 - qy, 'b', "bottom-left quadrant"},
                                {r.right - 1 - qx, r.bottom - 1 - qy, '.', "bottom-right"},
                                {r.left, r.top, 'r', "the picture's first pixel"},
                                {r.right - 1, r.bottom - 1, '.', "its last pixel"},
                            });
        // Only the centred picture leaves fill above it. The others start at the object's top, and
        // the pixel above them is outside the object.
        if (r.top > 10 * k) {
            EXPECT_EQ(at(image, r.left + qx, r.top - 1), 'g') << "the fill above it";
        }
        if (r.right < 50 * k) {
            EXPECT_EQ(at(image, r.right, r.top), 'g') << "the fill right of it";
        }
    }
}

TEST_P(ObjectPixelTest, JpegIconAndMetafilePictures) {
    const int k = s();
    auto& jpeg = add<TfrPictureView>(10, 10, 40, 20);
    jpeg.Flags = kFlagStretched;
    jpeg.Picture.setGraphic(graphic(GraphicKind::Jpeg, test::writeJpeg(test::quadrants(32, 16))));
    auto& icon = add<TfrPictureView>(60, 10, 32, 32);
    icon.Flags = 0;  // own size
    icon.FillColor = kGreen;
    QImage iconImage = test::quadrants(16, 16);
    // Transparent pixels need a format with an alpha channel; in Format_RGB32 setPixel would store
    // them as opaque black.
    iconImage = iconImage.convertToFormat(QImage::Format_ARGB32);
    for (int y = 8; y < 16; ++y)
        for (int x = 8; x < 16; ++x)
            iconImage.setPixel(x, y, qRgba(0, 0, 0, 0));  // a transparent corner
    icon.Picture.setGraphic(graphic(GraphicKind::Icon, test::writeIco({{iconImage}})));
    // A red rectangle with a black outline over the whole 100 × 50 pixel frame.
    test::EmfWriter emf({0, 0, 2646, 1323});
    // The brush takes handle 1 and must be selected before the rectangle is drawn. No pen is
    // selected, so the outline comes from the default black one. The frame is in hundredths of a
    // millimetre: 2646 is 26.46 mm, or 100 pixels at 96 per inch.
    emf.createBrush(1, 0, kRed).selectObject(1).rectangle({0, 0, 100, 50});
    auto& metafile = add<TfrPictureView>(10, 40, 40, 20);
    metafile.Flags = kFlagStretched;
    metafile.Picture.setGraphic(graphic(GraphicKind::Metafile, emf.finish()));
    const QImage image = draw(100, 70);
    EXPECT_THAT(image.pixel(15 * k, 15 * k), Near(qRgb(255, 0, 0))) << "JPEG, top left";
    EXPECT_THAT(image.pixel(45 * k, 15 * k), Near(qRgb(0, 255, 0))) << "JPEG, top right";
    EXPECT_THAT(image.pixel(15 * k, 26 * k), Near(qRgb(0, 0, 255))) << "JPEG, bottom left";
    expectPixels(image, {
                            {62 * k, 12 * k, 'r', "icon, top-left quadrant"},
                            {76 * k, 12 * k, 'g', "right of its 16s pixels, the fill"},
                            {70 * k, 20 * k, 'g', "its transparent corner shows the fill"},
                            {62 * k, 20 * k, 'b', "icon, bottom-left quadrant"},
                            {30 * k, 50 * k, 'r', "the metafile's brush"},
                            {10 * k, 50 * k, '#', "the metafile's outline at the left"},
                            {9 * k, 50 * k, '.', "nothing left of it"},
                        });
}

class PagePictureTest : public test::DrawingTest {};

// Draws one page by three routes: straight into a bitmap, recorded and replayed, and through a PDF
// that is turned back into pixels. The direct bitmap is the reference for both others. The
// recording must match it exactly, the PDF only within a tolerance, since a different renderer
// makes its pixels.
TEST_F(PagePictureTest, SamePageOnABitmapFromARecordingAndInAPdf) {
    // Frames in every style, fills, lines and pictures of every kind over an A4 page at
    // 96 pixels per inch (794 × 1123 pixels).
    auto& solid = add<FramedView>(40, 40, 300, 60);
    solid.FrameTyp = kFrameAllSides;
    solid.FillColor = 0x80C0FF;
    std::uint16_t style = psDash;
    // y takes the values 120, 180, 240, 300 and 360 while style counts up from psDash. This relies
    // on the style constants being consecutive, with psDouble the fifth.
    for (std::int32_t y = 120; y < 400; y += 60, ++style) {
        auto& view = add<FramedView>(40, y, 300, 40);
        view.FrameTyp = kFrameAllSides;
        view.FrameStyle = style;  // dash, dot, dash-dot, dash-dot-dot, double
        view.FrameWidth = 2;
        view.FillColor = style % 2 ? kNoColor : 0xC0FFC0;
    }
    add<TfrLineView>(400, 40, 300, 2).FrameWidth = 3;
    add<TfrLineView>(400, 60, 2, 300).FrameStyle = psDashDot;
    // Pictures larger than where they land, as photographs and scans are: a renderer that
    // smooths scaled images then mixes colours only along the quadrants' edges.
    auto& bitmap = add<TfrPictureView>(450, 100, 200, 100);
    bitmap.Picture.setGraphic(
        graphic(GraphicKind::Bitmap, test::writeBmp(test::quadrants(400, 200))));
    auto& icon = add<TfrPictureView>(450, 220, 64, 64);
    icon.Picture.setGraphic(
        graphic(GraphicKind::Icon, test::writeIco({{test::quadrants(128, 128)}})));
    auto& jpeg = add<TfrPictureView>(550, 220, 128, 64);
    jpeg.Picture.setGraphic(graphic(GraphicKind::Jpeg, test::writeJpeg(test::quadrants(256, 128))));
    test::EmfWriter emf({0, 0, 2646, 2646});
    emf.createBrush(1, 0, kRed)
        .selectObject(1)
        .rectangle({10, 10, 90, 60})
        .ellipse({20, 20, 80, 90});
    auto& metafile = add<TfrPictureView>(450, 320, 200, 200);
    metafile.Picture.setGraphic(graphic(GraphicKind::Metafile, emf.finish()));
    const Rect target{0, 0, 794, 1123};

    const QImage direct =
        test::paintImage(target.right, target.bottom, [&](Canvas& c) { drawPage(c, target); });
    // Keeps the drawing calls, not pixels; replay() issues them again on another canvas. A call
    // that was lost or altered shows up as a differing pixel.
    RecordingCanvas recording;
    drawPage(recording, target);
    const QImage replayed =
        test::paintImage(target.right, target.bottom, [&](Canvas& c) { recording.replay(c); });
    EXPECT_EQ(test::differingPixels(direct, replayed, 0), 0);

    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // The skip ends the test after the recording has been compared, so that part is checked on
    // machines without the tool too.
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    {
        // The braces matter: canvas, painter and writer are destroyed at their end, in that order,
        // which completes the PDF before pdftoppm opens it. Resolution 96 and zero margins make
        // one painter unit one pixel of the target, with the origin at the corner of the page.
        QPdfWriter writer(pdf);
        writer.setResolution(96);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        PainterCanvas canvas(painter);
        ASSERT_TRUE(canvas.isPrinter());
        drawPage(canvas, target);
    }
    EXPECT_EQ(bitmap.Width, 200) << "the printer drawing leaves the geometry as it was";
    const QString png = dir.filePath(QStringLiteral("page"));
    QProcess process;
    // 96 pixels per inch gives an image of the same size as the direct one. Vector smoothing is
    // off because blended frame edges would count as differences. With -singlefile the output is
    // page.png, with no page number in its name.
    process.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("96"),
                             QStringLiteral("-aaVector"), QStringLiteral("no"),
                             QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, png});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QImage printed(png + QStringLiteral(".png"));
    ASSERT_FALSE(printed.isNull());
    printed = printed.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(printed.size(), direct.size());
    // Counted both ways, each image being the first argument once, so a pixel can count twice. The
    // limit is 794 * 1123 / 1000 = 891 by integer division, and the sum has to stay below it.
    const int differing = test::differingPixels(direct, printed, 64, 1) +
                          test::differingPixels(printed, direct, 64, 1);
    EXPECT_LT(differing, 794 * 1123 / 1000) << differing << " pixels differ";
}

}  // namespace
}  // namespace fr
