// The drawing services of report objects, on a recording canvas: placement by BandAlign,
// scaling to the device and back, background, frame and frame region.
#include <gtest/gtest.h>

#include <limits>

#include "document/DrawingFixture.h"
#include "document/TfrBandView.h"
#include "document/TfrView.h"

namespace fr {
namespace {

using test::FramedView;

// Runs views through the drawing steps and compares the recorded canvas calls and the fields left
// behind. ScaleToDevice rewrites an object's geometry in place and works out FrameRect;
// PaintBackground and PaintFrame then work from the scaled state, and RestoreGeometry puts the
// unscaled values back. The alignment tests mostly stop earlier, at PrepareDraw, which moves an
// object by its BandAlign and its neighbours on the current page. DocumentMode, DrawingSuppressed
// and CurrentPage are shared state that steers these steps, so they must be set before the call
// they are meant to affect.
class ObjectDrawingTest : public test::DrawingTest {};

TEST_F(ObjectDrawingTest, ScaleToDeviceGivesDeviceGeometryAndFrameRect) {
    // The two Rect fields are read differently: device holds a position and a size, while
    // frameRect holds two corners. At scale 1 and width 1 the same object is {10, 20, 30, 40} in
    // the first and {10, 20, 41, 61} in the second.
    struct Case {
        const char* what;
        double scale;
        std::int32_t ox, oy;
        std::int32_t left, top, width, height;
        float frameWidth;
        std::uint16_t sides;
        TfrView::Rect device;  // Left, Top, Width, Height after scaling
        std::int32_t gapX, gapY;
        TfrView::Rect frameRect;
    };
    // In the comments below R is the scaled right edge, a is half the scaled frame width, and e is
    // half of that width less one. FrameRect runs from Left + e to R - a + 1 on framed sides. For
    // width 3 at scale 1 that is 10 + 1 = 11 to 40 - 2 + 1 = 39. An unframed side ignores the
    // width, so its far edge stays at R + 1.
    const Case cases[] = {
        // R = round(12 × 2 + 10) = 34, a = round(1.0) = 1, e = round(0.5) = 0.
        {"scale 2 with offsets",
         2.0,
         10,
         20,
         5,
         3,
         7,
         4,
         1,
         kFrameAllSides,
         {20, 26, 14, 8},
         2 * 2 + 1,
         2 * 1 + 0,
         {20, 26, 34, 34}},
        // a = round(0.5) = 0: the rectangle grown by one pixel right and bottom.
        {"scale 1, width 1",
         1.0,
         0,
         0,
         10,
         20,
         30,
         40,
         1,
         kFrameAllSides,
         {10, 20, 30, 40},
         2,
         1,
         {10, 20, 41, 61}},
        // a = b = round(1.5) = 2, e = f = round(1) = 1: gaps grow by 2 and 1.
        {"scale 1, width 3",
         1.0,
         0,
         0,
         10,
         20,
         30,
         40,
         3,
         kFrameAllSides,
         {10, 20, 30, 40},
         4,
         2,
         {11, 21, 39, 59}},
        {"no sides framed",
         1.0,
         0,
         0,
         10,
         20,
         30,
         40,
         3,
         0,
         {10, 20, 30, 40},
         4,
         2,
         {10, 20, 41, 61}},
        {"left and top only",
         2.0,
         0,
         0,
         10,
         20,
         30,
         40,
         3,
         kFrameLeft | kFrameTop,
         {20, 40, 60, 80},
         4 + 3,
         2 + 1,
         {22, 42, 81, 121}},
        // Left = round(2.5) = 2, Top = round(3.5) = 4; the far edge R = round(6 × 0.5) = 3
        // comes from the unscaled sum, not from Left + Width = 2 + round(0.5) = 2.
        {"halves to even", 0.5, 0, 0, 5, 7, 1, 1, 1, 0, {2, 4, 0, 0}, 1, 0, {2, 4, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramedView view;
        view.SetBounds(c.left, c.top, c.width, c.height);
        view.FrameWidth = c.frameWidth;
        view.FrameTyp = c.sides;
        view.DeviceScaleX = view.DeviceScaleY = c.scale;
        view.DeviceOffsetX = c.ox;
        view.DeviceOffsetY = c.oy;
        // Scaling overwrites Left, Top, Width, Height, the gaps and FrameWidth, so each
        // expectation up to RestoreGeometry sees device values.
        view.ScaleToDevice();
        EXPECT_EQ((TfrView::Rect{view.Left, view.Top, view.Width, view.Height}), c.device);
        EXPECT_EQ(view.GapX, c.gapX);
        EXPECT_EQ(view.GapY, c.gapY);
        EXPECT_EQ(view.FrameRect, c.frameRect);
        // The frame width is scaled but not rounded: width 1 at scale 0.5 stays 0.5. Rounding
        // happens only where pixels are worked out from it.
        EXPECT_FLOAT_EQ(view.FrameWidth, c.frameWidth * static_cast<float>(c.scale));
        view.RestoreGeometry();
        EXPECT_EQ((TfrView::Rect{view.Left, view.Top, view.Width, view.Height}),
                  (TfrView::Rect{c.left, c.top, c.width, c.height}));
        // The gaps must return to their defaults of 2 and 1. If the scaled values stayed, a second
        // drawing would scale them again.
        EXPECT_EQ(view.GapX, 2);
        EXPECT_EQ(view.GapY, 1);
        EXPECT_EQ(view.FrameWidth, c.frameWidth);
    }
}

// With DocumentMode 0, ScaleToDevice resets the object's own scale and offset instead of using
// them. The 3.0 and 100 set here are dropped, and the frame rectangle ends at 10 + 30 + 1 = 41.
TEST_F(ObjectDrawingTest, DesignModeDrawsAtUnitScale) {
    DocumentMode = 0;
    FramedView view;
    view.SetBounds(10, 20, 30, 40);
    view.DeviceScaleX = view.DeviceScaleY = 3.0;
    view.DeviceOffsetX = 100;
    view.ScaleToDevice();
    EXPECT_EQ(view.DeviceScaleX, 1.0);
    EXPECT_EQ(view.DeviceOffsetX, 0);
    EXPECT_EQ(view.FrameRect, (TfrView::Rect{10, 20, 41, 61}));
}

// Each input is chosen so that plain 32-bit arithmetic would overflow at scale 2. The results must
// stop at the limits of the type, because a wrapped value would turn a far right edge into a
// negative one.
TEST_F(ObjectDrawingTest, SizesFromADamagedFileSaturateInsteadOfWrapping) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    FramedView view;
    view.SetBounds(kMax, kMin, kMax, kMax);
    view.FrameWidth = 3e30f;
    view.GapX = kMax;
    view.FrameTyp = kFrameAllSides;
    view.DeviceScaleX = view.DeviceScaleY = 2.0;
    view.DeviceOffsetX = view.DeviceOffsetY = -10;
    view.ScaleToDevice();
    // Twice kMax is clamped to kMax first and the offset of -10 is added afterwards, which gives
    // kMax - 10. Top is already at kMin after scaling, so the same offset has to be clamped once
    // more.
    EXPECT_EQ(view.Left, kMax - 10);
    EXPECT_EQ(view.Top, kMin);
    EXPECT_EQ(view.GapX, kMax);
    EXPECT_EQ(view.FrameRect.Right, 1);  // R − a + 1, both saturated
    RecordingCanvas canvas;
    view.Canvas = &canvas;
    view.FillColor = kWhite;
    view.PaintBackground();
    view.PaintFrame();  // a width of 6e30 is one solid pen: nothing to count
    // A dotted frame is built from one-pixel lines, one for each pixel of width, so an unbounded
    // loop over this width would never end. The limit on records below checks that the count is
    // capped.
    view.FrameStyle = psDot;
    view.PaintFrame();  // as many dotted lines as make sense, not 6e30
    EXPECT_LT(canvas.records().size(), 50000u);
    // The old width has to come from a saved copy. The scaled width was clamped to kMax, and
    // dividing that by 2 would give only about half the original.
    view.RestoreGeometry();
    EXPECT_EQ(view.Width, kMax);
}

// The view throws while its fields hold device values. The geometry must be restored on that path
// too, or the next drawing would start from scaled numbers. CurrentObject still names the view
// that failed after the exception has left drawPage.
TEST_F(ObjectDrawingTest, GeometryIsRestoredWhenDrawingRaises) {
    auto& view = add<FramedView>(10, 20, 30, 40);
    view.FillColor = kWhite;
    view.failWhileScaled = true;
    RecordingCanvas canvas;
    EXPECT_THROW(drawPage(canvas, 2.0, 5, 5), std::runtime_error);
    EXPECT_EQ((TfrView::Rect{view.Left, view.Top, view.Width, view.Height}),
              (TfrView::Rect{10, 20, 30, 40}));
    EXPECT_EQ(view.FrameWidth, 1.0f);
    EXPECT_EQ(view.GapX, 2);
    EXPECT_EQ(CurrentObject, &view);
}

TEST_F(ObjectDrawingTest, BackgroundFillsToTheFarEdgesOnlyWithAFill) {
    struct Case {
        const char* what;
        std::uint8_t documentMode;
        Color fill;
        const char* expected;
    };
    // FrameRect is {10, 20, 41, 61} in these cases. A real fill stops one pixel short of it on the
    // right and at the bottom, while the white used in design mode covers it whole.
    const Case cases[] = {
        {"fill in document mode: up to R - 1 and B - 1", 1, 0x0000FF,
         "FillRect 10,20,40,60 solid 0000FF\n"},
        {"no fill in document mode: nothing painted", 1, kNoColor, ""},
        {"no fill in design mode: FrameRect in white", 0, kNoColor,
         "FillRect 10,20,41,61 solid FFFFFF\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentMode = c.documentMode;
        FramedView view;
        view.SetBounds(10, 20, 30, 40);
        view.FillColor = c.fill;
        RecordingCanvas canvas;
        view.Canvas = &canvas;
        view.ScaleToDevice();
        view.PaintBackground();
        EXPECT_EQ(calls(canvas), c.expected);
        // Suppression is tested on the same scaled view with a fresh canvas, so earlier calls
        // cannot hide a new one. The flag is cleared at the end of the loop body because the next
        // case has to paint again.
        DrawingSuppressed = 1;
        RecordingCanvas suppressed;
        view.Canvas = &suppressed;
        view.PaintBackground();
        view.PaintFrame();
        EXPECT_TRUE(suppressed.records().empty());
        DrawingSuppressed = 0;
    }
}

// The expected text fixes the order of the calls as well as their coordinates. Side lines run
// along Left + Width = 40 and Top + Height = 60, not along the far edges of FrameRect, which lie
// one pixel further out at width 1.
TEST_F(ObjectDrawingTest, FrameSidesInTheirOrderAndStyles) {
    struct Case {
        const char* what;
        std::uint16_t sides;
        std::uint16_t style;
        float width;
        const char* expected;
    };
    // Dotted and dashed sides set the full-width pen, switch to a one-pixel pen for the parallel
    // lines, and then set the full width again for the next side. The offsets start at minus half
    // the width, rounded down: -1 to +1 for width 3, and -1 to 0 for width 2.
    const Case cases[] = {
        {"solid: right, left, bottom, top", kFrameAllSides, psSolid, 1,
         "SetPen solid 1 000000\n"
         "MoveTo 40,20\nLineTo 40,60\n"
         "MoveTo 10,20\nLineTo 10,60\n"
         "MoveTo 10,60\nLineTo 40,60\n"
         "MoveTo 10,20\nLineTo 40,20\n"},
        {"a dotted width of 3 is three one-pixel lines at -1, 0, +1", kFrameLeft, psDot, 3,
         "SetPen dot 3 000000\nSetPen dot 1 000000\n"
         "MoveTo 9,20\nLineTo 9,60\nMoveTo 10,20\nLineTo 10,60\nMoveTo 11,20\nLineTo 11,60\n"
         "SetPen dot 3 000000\n"},
        {"a dashed width of 2 is offsets -1 and 0", kFrameTop, psDash, 2,
         "SetPen dash 2 000000\nSetPen dash 1 000000\n"
         "MoveTo 10,19\nLineTo 40,19\nMoveTo 10,20\nLineTo 40,20\n"
         "SetPen dash 2 000000\n"},
        {"a dotted width that rounds to 0 still draws one line", kFrameTop, psDot, 0.4f,
         "SetPen dot 0 000000\nSetPen dot 1 000000\n"
         "MoveTo 10,20\nLineTo 40,20\n"
         "SetPen dot 0 000000\n"},
        {"double: x - 1, x, x + 1, the middle one in the fill colour", kFrameLeft, psDouble, 1,
         "SetPen solid 1 000000\n"
         "MoveTo 9,20\nLineTo 9,60\n"
         "SetPen solid 1 00FF00\nMoveTo 10,20\nLineTo 10,60\n"
         "SetPen solid 1 000000\nMoveTo 11,20\nLineTo 11,60\n"},
        {"no side: nothing in document mode", 0, psSolid, 1, ""},
        {"a style beyond double is solid", kFrameBottom, 9, 1,
         "SetPen solid 1 000000\nMoveTo 10,60\nLineTo 40,60\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramedView view;
        view.SetBounds(10, 20, 30, 40);
        view.FrameTyp = c.sides;
        view.FrameStyle = c.style;
        view.FrameWidth = c.width;
        // The fill colour matters to the double style, whose middle line is drawn in it. A solid
        // frame does not show it.
        view.FillColor = 0x00FF00;
        RecordingCanvas canvas;
        view.Canvas = &canvas;
        view.ScaleToDevice();
        view.PaintFrame();
        EXPECT_EQ(calls(canvas), c.expected);
    }
}

TEST_F(ObjectDrawingTest, StyledFrameGapsTakeTheFillColour) {
    FramedView view;
    view.SetBounds(10, 20, 30, 40);
    view.FrameTyp = kFrameTop;
    view.FrameStyle = psDash;
    view.FillColor = 0x00FF00;
    RecordingCanvas canvas;
    view.Canvas = &canvas;
    view.ScaleToDevice();
    view.PaintFrame();
    // The second argument brings the background settings into the text. The exact strings in the
    // table of sides leave them out, so they are checked here by a search. Opaque mode is what
    // paints the spaces between dashes in the fill colour.
    const std::string all = calls(canvas, true);
    EXPECT_NE(all.find("SetBkMode opaque\nSetBkColor 00FF00\n"), std::string::npos) << all;
}

TEST_F(ObjectDrawingTest, DesignModeDrawsCornerMarks) {
    DocumentMode = 0;
    FramedView view;
    view.SetBounds(10, 20, 30, 40);
    RecordingCanvas canvas;
    view.Canvas = &canvas;
    view.ScaleToDevice();
    view.PaintFrame();
    // Each corner gets two strokes: one arrives from 3 units away and the other leaves for 4
    // units. At the top left that is 23 to 20 down the side and 10 to 14 along the top. The
    // corners use Left + Width = 40 and Top + Height = 60.
    EXPECT_EQ(calls(canvas),
              "SetPen solid 1 000000\n"
              "MoveTo 10,23\nLineTo 10,20\nMoveTo 10,20\nLineTo 14,20\n"
              "MoveTo 10,57\nLineTo 10,60\nMoveTo 10,60\nLineTo 14,60\n"
              "MoveTo 37,20\nLineTo 40,20\nMoveTo 40,20\nLineTo 40,24\n"
              "MoveTo 37,60\nLineTo 40,60\nMoveTo 40,60\nLineTo 40,56\n"
              "SetPen solid 1 000000\n");
}

TEST_F(ObjectDrawingTest, FrameRegionCoversTheFrameLines) {
    struct Case {
        const char* what;
        float width;
        std::uint16_t style;
        std::uint16_t sides;
        bool grow;
        Rect expected;
    };
    // The starting rectangle is the bounds plus one pixel right and bottom, {10, 20, 41, 61}. The
    // outward part moves the left and top edges and the inward part the right and bottom ones: for
    // width 4, 10 - 2 = 8 and 41 + 2 = 43. Without sides the width has no effect, and growing adds
    // 10 on every side.
    const Case cases[] = {
        // out = round(0.5) = 0, in = round(0) = 0.
        {"width 1, all sides", 1, psSolid, kFrameAllSides, false, {10, 20, 41, 61}},
        // out = round(2) = 2, in = round(1.5) = 2.
        {"width 4, all sides", 4, psSolid, kFrameAllSides, false, {8, 18, 43, 63}},
        // Double: out = round(3) = 3, in = round(0.5 + 2) = 2.
        {"double width 2", 2, psDouble, kFrameAllSides, false, {7, 17, 43, 63}},
        {"width 4, no sides", 4, psSolid, 0, false, {10, 20, 41, 61}},
        {"grown", 1, psSolid, kFrameAllSides, true, {0, 10, 51, 71}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramedView view;
        view.SetBounds(10, 20, 30, 40);
        view.FrameWidth = c.width;
        view.FrameStyle = c.style;
        view.FrameTyp = c.sides;
        // ScaleToDevice is not called here, so the region comes from the unscaled fields. Only its
        // outer bounds are compared, not its shape inside them.
        EXPECT_EQ(view.FrameRegion(c.grow).boundingRect(), c.expected);
    }
}

// Left 18 and right 700: the printable border of 18 units on the left and a right margin
// of 758 - 700 = 58.
class BandAlignTest : public test::DrawingTest {
protected:
    void SetUp() override {
        test::DrawingTest::SetUp();
        page->RightMargin = 58;
    }
    // Objects join the page in call order, and the tests below rely on that when they index
    // ObjectList. The default top of 100 puts them on one row, where they can be neighbours.
    FramedView& aligned(std::uint8_t align, std::int32_t left, std::int32_t width,
                        std::int32_t top = 100) {
        auto& view = add<FramedView>(left, top, width, 20);
        view.BandAlign = align;
        return view;
    }
    // PrepareDraw keeps the address of the canvas in view.Canvas, and this canvas ends with the
    // function. A test that paints after place() must set another one first.
    void place(TfrView& view) {
        RecordingCanvas canvas;
        view.PrepareDraw(canvas);
    }
};

TEST_F(BandAlignTest, PlacementWithinTheContentArea) {
    struct Case {
        const char* what;
        std::uint8_t align;
        std::int32_t width;
        std::int32_t left, resultWidth;
    };
    // The area runs from 18 to 700 and is 682 wide. Centring 100 gives (682 - 100) div 2 = 291 to
    // add to 18. For 683 the division must round towards zero, as rounding down would give 17. The
    // full-width case ends one unit before the right edge, the rest case on it.
    const Case cases[] = {
        {"none", baNone, 100, 333, 100},
        {"centre", baCenter, 100, 18 + 291, 100},
        {"centre of a width one over the area: (682 - 683) div 2 = 0", baCenter, 683, 18, 683},
        {"right without neighbour", baRight, 100, 600, 100},
        {"left without neighbour", baLeft, 100, 18, 100},
        {"width outside a build", baWidth, 100, 18, 700 - 18 - 1},
        {"rest without neighbours", baRest, 100, 18, 700 - 18},
        {"bottom outside a designer", baBottom, 100, 333, 100},
        {"top outside a designer", baTop, 100, 333, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramedView& view = aligned(c.align, 333, c.width);
        place(view);
        EXPECT_EQ(view.Left, c.left);
        EXPECT_EQ(view.Width, c.resultWidth);
        EXPECT_EQ(view.Top, 100);
        // The page must be emptied between cases, or this object could become a neighbour of the
        // next one. It also destroys the view, so the reference must not be used afterwards.
        page->ObjectList.clear();
    }
}

TEST_F(BandAlignTest, NeighboursOnTheSameRow) {
    aligned(baLeft, 50, 100);                               // ends at 150
    aligned(baRight, 400, 50);                              // the right neighbour
    aligned(baRight, 450, 50);                              // further right: not the nearest
    aligned(baLeft, 200, 100, 300);                         // another row
    add<TfrBandView>(160, 100, 20, 20).BandAlign = baLeft;  // bands never count
    FramedView& rest = aligned(baRest, 300, 10);
    place(rest);
    // The object fills the space from 50 + 100 = 150 to the neighbour at 400, so its width is 250.
    // The band at 160 lies nearer, and counting it would have moved the left edge to 180.
    EXPECT_EQ(rest.Left, 150);
    EXPECT_EQ(rest.Width, 250);
    FramedView& right = aligned(baRight, 300, 100);
    place(right);
    // A right-aligned object keeps one unit free before its right neighbour, unlike the rest
    // object, which reaches it.
    EXPECT_EQ(right.Left, 400 - 100 - 1);
    FramedView& left = aligned(baLeft, 300, 30);
    place(left);
    // Neither the rest object nor the right-aligned one at 299 is a left neighbour.
    EXPECT_EQ(left.Left, 150);
    EXPECT_EQ(left.Width, 30);
}

TEST_F(BandAlignTest, AmongEqualLeftsTheEarlierLeftAndTheLaterRightNeighbourWin) {
    aligned(baLeft, 50, 30);  // earlier: the left neighbour
    aligned(baLeft, 50, 80);
    aligned(baRight, 500, 10);
    aligned(baRight, 500, 20);  // later: the right neighbour
    FramedView& view = aligned(baRest, 300, 10);
    // Both candidates on the right start at 500, so the placed width is 420 with either of them.
    // Only the pointer comparison shows which one was found. On the left the choice does show: 50
    // + 30 = 80, against 130 for the later object.
    EXPECT_EQ(view.FindLeftNeighbour(), page->ObjectList[0].get());
    EXPECT_EQ(view.FindRightNeighbour(), page->ObjectList[3].get());
    place(view);
    EXPECT_EQ(view.Left, 80);
    EXPECT_EQ(view.Width, 420);
}

TEST_F(BandAlignTest, NeighboursCompareByNumberBeyondFourDigits) {
    // As four-digit text keys 12000 would sort before 9000 and -5 after 3.
    aligned(baLeft, 9000, 10);
    aligned(baLeft, 12000, 10);
    FramedView& far = aligned(baLeft, 15000, 10);
    // The nearest left neighbour of 15000 is the one at 12000. Text order would rank 9000 above it
    // and pick the first object instead.
    EXPECT_EQ(far.FindLeftNeighbour(), page->ObjectList[1].get());
    aligned(baLeft, -5, 10);
    aligned(baLeft, 3, 10);
    FramedView& near = aligned(baLeft, 8, 10);
    EXPECT_EQ(near.FindLeftNeighbour(), page->ObjectList[4].get());
}

TEST_F(BandAlignTest, ANeighbourEndingBeyondTheAreaGivesNoNegativeWidth) {
    aligned(baLeft, 650, 100);  // ends at 750, beyond 700
    FramedView& left = aligned(baLeft, 720, 30);
    place(left);
    EXPECT_EQ(left.Left, 750);
    EXPECT_EQ(left.Width, 30);
    // The left neighbour ends at 750 and the area at 700, which would leave a width of -50. It is
    // held at 0, while the position still follows the neighbour.
    FramedView& rest = aligned(baRest, 730, 30);
    place(rest);
    EXPECT_EQ(rest.Left, 750);
    EXPECT_EQ(rest.Width, 0);
}

TEST_F(BandAlignTest, NothingIsPlacedWithoutAPageOrInDesignMode) {
    FramedView& view = aligned(baCenter, 333, 100);
    RecordingCanvas canvas;
    // Without a page only the placement is skipped. The canvas and CurrentObject are still set, so
    // the object can be drawn where it stands.
    CurrentPage = nullptr;
    view.PrepareDraw(canvas);
    EXPECT_EQ(view.Left, 333);
    EXPECT_EQ(view.Canvas, &canvas);
    EXPECT_EQ(CurrentObject, &view);
    // The page is put back so that design mode alone is what stops the placement in the second
    // half.
    CurrentPage = page.get();
    DocumentMode = 0;
    view.PrepareDraw(canvas);
    EXPECT_EQ(view.Left, 333);
}

TEST_F(BandAlignTest, PlacementStaysAfterDrawing) {
    FramedView& view = aligned(baCenter, 333, 100);
    RecordingCanvas canvas;
    drawPage(canvas, 2.0);
    // Placement comes before the geometry is saved for scaling. The restore after drawing
    // therefore undoes the scale of 2 but keeps the centred position, 18 + 291 = 309, and not the
    // original 333.
    EXPECT_EQ(view.Left, 309);
}

}  // namespace
}  // namespace fr
