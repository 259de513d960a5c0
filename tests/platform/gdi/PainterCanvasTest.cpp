// Pixel rules of the painting canvas, on memory bitmaps at device pixel ratio 1 and 2: the
// same picture must come out, each pixel a 2 × 2 block at ratio 2.
#include <gtest/gtest.h>

#include "platform/gdi/PainterCanvas.h"
#include "support/CanvasPixels.h"

namespace fr {
namespace {

using test::paintImage;
using test::pixelArt;

// Each TEST_P on this fixture runs once per device pixel ratio listed in INSTANTIATE_TEST_SUITE_P.
// The expected pictures are written in logical pixels, so one string has to serve both ratios.
class PixelRulesTest : public testing::TestWithParam<qreal> {
protected:
    // Paints a canvas of w by h logical pixels at the ratio under test and returns all of it as
    // text: one character per logical pixel and a newline after each row. A dot is white, # is
    // black, and r, g and b are the pure colours.
    std::string draw(int w, int h, const std::function<void(Canvas&)>& paint) {
        return pixelArt(paintImage(w, h, paint, GetParam()), Rect{0, 0, w, h});
    }
};

INSTANTIATE_TEST_SUITE_P(Scales, PixelRulesTest, testing::Values(1.0, 2.0));

TEST_P(PixelRulesTest, LinesStopBeforeTheirEndPoint) {
    EXPECT_EQ(draw(7, 6,
                   [](Canvas& c) {
                       c.moveTo(1, 1);
                       c.lineTo(6, 1);  // x 1..5: the end point 6 stays white
                       c.moveTo(1, 3);
                       c.lineTo(1, 6);  // y 3..5
                       c.moveTo(3, 3);
                       c.lineTo(6, 6);  // diagonal: 3,3 4,4 5,5
                   }),
              ".......\n"
              ".#####.\n"
              ".......\n"
              ".#.#...\n"
              ".#..#..\n"
              ".#...#.\n");
}

TEST_P(PixelRulesTest, PolylineSegmentsMeetWithoutDrawingTheLastPoint) {
    EXPECT_EQ(draw(5, 4,
                   [](Canvas& c) {
                       // The first segment paints x 0..2 and the second y 0..2 at x 3, so the
                       // corner 3,0 is painted once, as the start of the second segment, and 3,3
                       // stays white.
                       Point points[] = {{0, 0}, {3, 0}, {3, 3}};
                       c.polyline(points);
                   }),
              "####.\n"
              "...#.\n"
              "...#.\n"
              ".....\n");
}

TEST_P(PixelRulesTest, RectanglesAndFillsExcludeRightAndBottomEdges) {
    EXPECT_EQ(draw(12, 6,
                   [](Canvas& c) {
                       // Colours are stored as 0xBBGGRR, so the low byte is red and 0xFF0000 in
                       // the fill below is blue.
                       c.setBrush(Brush{BrushStyle::Solid, 0x0000FF});  // red
                       // Covers pixels 0..4 both ways. The default black pen takes the outer ring
                       // and the brush the 3 × 3 pixels inside it.
                       c.rectangle(Rect{0, 0, 5, 5});
                       c.fillRect(Rect{6, 0, 9, 3}, Brush{BrushStyle::Solid, 0xFF0000});
                       c.setPen(Pen{PenStyle::Clear});
                       // The rectangle spans x 6..9 and y 3..5 with its edges excluded; the clear
                       // pen costs one more column and row, which leaves x 6..8 and y 3..4.
                       c.rectangle(Rect{6, 3, 10, 6});  // without a pen: one pixel smaller
                   }),
              "#####.bbb...\n"
              "#rrr#.bbb...\n"
              "#rrr#.bbb...\n"
              "#rrr#.rrr...\n"
              "#####.rrr...\n"
              "............\n");
}

TEST_P(PixelRulesTest, DottedPenGapsTakeTheBackgroundOnlyWhenOpaque) {
    // The green fill comes first so that a gap left alone shows as g, while a gap painted in the
    // background colour shows as r. The dots are three pixels on and three off; the line paints x
    // 0..12, and pixel 13 stays green in both modes.
    auto dotted = [](BackgroundMode mode) {
        return [mode](Canvas& c) {
            c.fillRect(Rect{0, 0, 14, 1}, Brush{BrushStyle::Solid, 0x00FF00});
            c.setPen(Pen{PenStyle::Dot, 1, kBlack});
            c.setBackgroundMode(mode);
            c.setBackgroundColor(0x0000FF);
            c.moveTo(0, 0);
            c.lineTo(13, 0);
        };
    };
    EXPECT_EQ(draw(14, 1, dotted(BackgroundMode::Opaque)), "###rrr###rrr#g\n");
    EXPECT_EQ(draw(14, 1, dotted(BackgroundMode::Transparent)), "###ggg###ggg#g\n");
}

// The three patterns repeat after 24 pixels: 18 on and 6 off, then 9-6-3-6, then 9-3-3-3-3-3. A
// line of 30 pixels therefore shows one full period and the first six pixels of the next, which
// proves that the pattern starts again with its long dash.
TEST_P(PixelRulesTest, DashPatternsAreThePlatformsInPixels) {
    auto line = [](PenStyle style) {
        return [style](Canvas& c) {
            c.setPen(Pen{style, 1, kBlack});
            c.setBackgroundMode(BackgroundMode::Transparent);
            c.moveTo(0, 0);
            c.lineTo(30, 0);
        };
    };
    EXPECT_EQ(draw(30, 1, line(PenStyle::Dash)), "##################......######\n");
    EXPECT_EQ(draw(30, 1, line(PenStyle::DashDot)), "#########......###......######\n");
    EXPECT_EQ(draw(30, 1, line(PenStyle::DashDotDot)), "#########...###...###...######\n");
}

// Not a TEST_P, because the corners of the round caps differ between the ratios and one picture
// cannot fit both. At ratio 2 only the middle row is compared, where the caps reach their full
// length.
TEST(WidePenTest, WidePensHaveRoundCapsAndDrawTheirEnd) {
    auto line = [](Canvas& c) {
        c.setPen(Pen{PenStyle::Solid, 5, kBlack});
        c.moveTo(4, 4);
        c.lineTo(10, 4);
    };
    // Width 5 from (4,4) to (10,4): the band y 2..6 and round ends reaching x 2 and 12.
    EXPECT_EQ(pixelArt(paintImage(15, 9, line), Rect{0, 0, 15, 9}),
              "...............\n"
              "...............\n"
              "...#########...\n"
              "..###########..\n"
              "..###########..\n"
              "..###########..\n"
              "...#########...\n"
              "...............\n"
              "...............\n");
    // At device pixel ratio 2 the caps are rounder, but reach as far.
    EXPECT_EQ(pixelArt(paintImage(15, 9, line, 2), Rect{0, 4, 15, 5}), "..###########..\n");
}

TEST_P(PixelRulesTest, ClippingIntersectsExcludesAndRestores) {
    EXPECT_EQ(draw(8, 4,
                   [](Canvas& c) {
                       Brush black{BrushStyle::Solid, kBlack};
                       c.saveDC();
                       // Leaves x 1..6 open; the exclusion below then cuts a hole at x 3..4, y
                       // 1..2. The fill covers rows 0 and 1 only, so the hole shows in row 1, and
                       // row 2 stays white because nothing is painted there.
                       c.intersectClipRect(Rect{1, 0, 7, 4});
                       c.excludeClipRect(Rect{3, 1, 5, 3});
                       c.fillRect(Rect{0, 0, 8, 2}, black);
                       // Drops both clip changes made since the save, so the last fill reaches
                       // columns 0 and 7 again.
                       c.restoreDC();
                       c.fillRect(Rect{0, 3, 8, 4}, black);  // no clip after the restore
                   }),
              ".######.\n"
              ".##..##.\n"
              "........\n"
              "########\n");
}

TEST_P(PixelRulesTest, PolygonsRunTheirOutlineThroughEveryPoint) {
    EXPECT_EQ(draw(9, 9,
                   [](Canvas& c) {
                       c.setBrush(Brush{BrushStyle::Solid, 0x0000FF});
                       // The first point is not repeated at the end: polygon closes the outline
                       // itself, with the diagonal from 7,7 back to 1,1. Unlike a polyline it
                       // leaves no end point white, so 7,7 is black.
                       Point points[] = {{1, 1}, {7, 1}, {7, 7}};
                       c.polygon(points);
                   }),
              ".........\n"
              ".#######.\n"
              "..#rrrr#.\n"
              "...#rrr#.\n"
              "....#rr#.\n"
              ".....#r#.\n"
              "......##.\n"
              ".......#.\n"
              ".........\n");
}

TEST_P(PixelRulesTest, PolygonsWithoutPenFillLeftAndTopEdgesOnly) {
    EXPECT_EQ(draw(6, 6,
                   [](Canvas& c) {
                       c.setPen(Pen{PenStyle::Clear});
                       c.setBrush(Brush{BrushStyle::Solid, 0x0000FF});
                       // The square from 1 to 5 fills pixels 1..4 both ways. This is one pixel
                       // more than a rectangle with the same edges gets under a clear pen, so the
                       // two shapes cannot share one rule.
                       Point square[] = {{1, 1}, {5, 1}, {5, 5}, {1, 5}};
                       c.polygon(square);
                   }),
              "......\n"
              ".rrrr.\n"
              ".rrrr.\n"
              ".rrrr.\n"
              ".rrrr.\n"
              "......\n");
}

TEST(ShapeTest, EllipsesStayInsideTheirRectangleWithoutRightAndBottomEdges) {
    QImage image = paintImage(20, 20, [](Canvas& c) {
        c.setBrush(Brush{BrushStyle::Solid, 0x0000FF});
        c.ellipse(Rect{2, 3, 17, 12});
    });
    // Rect edges on the right and bottom are exclusive, so the ink has to touch x 2 and 16 and y 3
    // and 11, and must not reach x 17 or y 12.
    EXPECT_EQ(test::inkBounds(image, 250), (Rect{2, 3, 17, 12}));
    EXPECT_EQ(image.pixel(9, 7), qRgb(255, 0, 0));  // filled inside
}

TEST(BrushTest, HatchesAndPenModes) {
    // Hatches are patterns of device pixels, so this holds at one scale only.
    QImage image = paintImage(8, 4, [](Canvas& c) {
        // "\\" down from left to right, in the brush colour; opaque gaps.
        c.setBackgroundColor(0x00FF00);
        // Painted before the mode changes to transparent, so the gaps take the green background
        // colour; the second hatch leaves its gaps white.
        c.fillRect(Rect{0, 0, 4, 4}, Brush{BrushStyle::ForwardDiagonal, kBlack});
        c.setBackgroundMode(BackgroundMode::Transparent);
        c.fillRect(Rect{4, 0, 8, 4}, Brush{BrushStyle::BackwardDiagonal, kBlack});
        // An exclusive-or white pen inverts what is there (the search's mark).
        c.setPenMode(PenMode::XorPen);
        // Exclusive-or with white flips each colour bit: green turns into magenta, printed as x,
        // while black and white change places. The bottom row goes from ggg##... to xxx..###.
        c.setPen(Pen{PenStyle::Solid, 1, kWhite});
        c.moveTo(0, 3);
        c.lineTo(8, 3);
    });
    EXPECT_EQ(pixelArt(image, Rect{0, 0, 8, 4}),
              "#ggg...#\n"
              "g#gg..#.\n"
              "gg#g.#..\n"
              "xxx..###\n");
}

TEST(ImageTest, StretchDIBitsMirrorsAndCombines) {
    QImage source(2, 1, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    source.setPixel(1, 0, qRgb(0, 0, 255));
    QImage image = paintImage(8, 2, [&](Canvas& c) {
        c.stretchDIBits(Rect{0, 0, 4, 1}, source, Rect{0, 0, 2, 1});       // each pixel twice
        // The third and fourth numbers are edges, not sizes, so this target runs from x 8 back to
        // 4. The negative width mirrors the source: red lands on x 6..7 and blue on x 4..5.
        c.stretchDIBits(Rect{8, 0, 4, 1}, source, Rect{0, 0, 2, 1});       // right to left
        c.fillRect(Rect{0, 1, 8, 2}, Brush{BrushStyle::Solid, 0x00FFFF});  // yellow
        // Source and destination: red and yellow leave red, blue and yellow black.
        c.stretchDIBits(Rect{0, 1, 8, 2}, source, Rect{0, 0, 2, 1}, RasterOp::SrcAnd);
    });
    EXPECT_EQ(pixelArt(image, Rect{0, 0, 8, 2}),
              "rrbbbbrr\n"
              "rrrr####\n");
}

TEST(CanvasClipTest, RectVisibleFollowsTheClipRegion) {
    QImage image(100, 100, QImage::Format_RGB32);
    // The painter works on the image and the canvas on the painter, so they are declared in this
    // order and destroyed in reverse; a QPainter must end before its image goes away.
    QPainter painter(&image);
    PainterCanvas canvas(painter);
    EXPECT_EQ(canvas.kind(), DeviceKind::Memory);
    // Without a clip there is no region at all, rather than one covering the bitmap. rectVisible
    // still stops at the bitmap's own edges.
    EXPECT_FALSE(canvas.clipRegion());
    // A partial overlap is enough: only 90..99 lies on the bitmap.
    EXPECT_TRUE(canvas.rectVisible(Rect{90, 90, 120, 120}));
    EXPECT_FALSE(canvas.rectVisible(Rect{100, 0, 120, 10}));  // beyond the bitmap
    canvas.intersectClipRect(Rect{10, 10, 50, 50});
    // Shares exactly one pixel with the clip, 49,49, the last one inside it.
    EXPECT_TRUE(canvas.rectVisible(Rect{49, 49, 60, 60}));
    EXPECT_FALSE(canvas.rectVisible(Rect{50, 10, 60, 20}));  // right edge excluded
    EXPECT_EQ(canvas.clipBox(), (Rect{10, 10, 50, 50}));
    // Passing nullopt removes the clip altogether, without a saveDC and restoreDC pair.
    canvas.selectClipRegion(std::nullopt);
    EXPECT_FALSE(canvas.clipRegion());
}

}  // namespace
}  // namespace fr
