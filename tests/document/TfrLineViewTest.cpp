// The line object: its orientation rule (kept on the object and in its record), its drawing
// as one frame side, its region.
#include <gtest/gtest.h>

#include "document/DrawingFixture.h"
#include "document/PageStreamEntry.h"
#include "document/TfrLineView.h"
#include "platform/MemoryStream.h"

namespace fr {
namespace {

class TfrLineViewTest : public test::DrawingTest {};

// Width greater than height makes the line horizontal and sets its height to 0; otherwise, equal
// sides included, it is vertical and its width becomes 0. The result satisfies the same rule
// again, so 200 by 0 stays horizontal and 0 by 10 stays vertical on later drawings.
TEST_F(TfrLineViewTest, DrawingSettlesTheOrientationForGood) {
    struct Case {
        const char* what;
        std::int32_t width, height;
        std::uint16_t frameTyp;
        std::int32_t widthAfter, heightAfter;
        const char* drawn;
    };
    const Case cases[] = {
        {"lower than wide: horizontal, the top side", 200, 10, kFrameTop, 200, 0,
         "SetPen solid 1 000000\nMoveTo 10,20\nLineTo 210,20\n"},
        {"as high as wide: vertical, the left side", 10, 10, kFrameLeft, 0, 10,
         "SetPen solid 1 000000\nMoveTo 10,20\nLineTo 10,30\n"},
        {"higher than wide: vertical", 5, 80, kFrameLeft, 0, 80,
         "SetPen solid 1 000000\nMoveTo 10,20\nLineTo 10,100\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& line = add<TfrLineView>(10, 20, c.width, c.height);
        line.FrameTyp = kFrameAllSides;  // whatever it was, the rule decides
        RecordingCanvas canvas;
        drawPage(canvas, 1.0);
        EXPECT_EQ(calls(canvas), c.drawn);
        EXPECT_EQ(line.FrameTyp, c.frameTyp);
        EXPECT_EQ(line.Width, c.widthAfter);
        EXPECT_EQ(line.Height, c.heightAfter);

        // The line is written after drawing, so the record must carry the settled sides and not
        // the original 200 by 10. The version goes first in the stream and is read first, before
        // the object entry.
        MemoryStream stream;
        WritePageStreamVersion(stream);
        WriteObjectEntry(stream, line);
        stream.setPosition(0);
        ReadPageStreamVersion(stream);
        std::unique_ptr<TfrView> read = ReadObjectEntry(stream);
        EXPECT_EQ(read->FrameTyp, c.frameTyp);
        EXPECT_EQ(read->Width, c.widthAfter);
        EXPECT_EQ(read->Height, c.heightAfter);
        // The page owns its objects, so this destroys the line and leaves the reference unusable.
        // Without it the next case would draw this line as well.
        page->ObjectList.clear();
    }
}

// The fill colour must show up only as the pen of the middle line, with no FillRect call. Across,
// scale 2 takes x 10 to 20 and the right end 10 + 100 to 220.
TEST_F(TfrLineViewTest, NoBackgroundEvenWithAFill) {
    auto& line = add<TfrLineView>(10, 20, 100, 0);
    line.FillColor = 0x0000FF;
    line.FrameStyle = psDouble;
    line.FrameWidth = 2;
    RecordingCanvas canvas;
    drawPage(canvas, 2.0);
    // Double at scale 2: w = 4, lines at y 40 - 4, 40 and 40 + 4, the middle one in the fill.
    EXPECT_EQ(calls(canvas),
              "SetPen solid 4 000000\n"
              "MoveTo 20,36\nLineTo 220,36\n"
              "SetPen solid 4 0000FF\nMoveTo 20,40\nLineTo 220,40\n"
              "SetPen solid 4 000000\nMoveTo 20,44\nLineTo 220,44\n");
}

TEST_F(TfrLineViewTest, FrameRegionSpansThePenAcrossTheLine) {
    struct Case {
        const char* what;
        std::uint16_t frameTyp;
        float width;
        std::uint16_t style;
        bool grow;
        Rect expected;
    };
    // The far edges are exclusive, hence one more than the last pixel. Vertical with width 5: x
    // runs from 10 - 2 = 8 to 10 + 2 + 1 = 13, y from 20 to 20 + 40 + 1 = 61. Growing adds 10 on
    // each side: the plain region (10, 20, 41, 21) becomes (0, 10, 51, 31).
    const Case cases[] = {
        // out = trunc(2.5) = 2, in = trunc(2) = 2, across x.
        {"vertical, width 5", kFrameLeft, 5, psSolid, false, {8, 20, 13, 61}},
        // Across y.
        {"horizontal, width 5", kFrameTop, 5, psSolid, false, {10, 18, 41, 23}},
        // out = trunc(1.5) = 1 where rounding would give 2, in = trunc(1) = 1.
        {"horizontal, width 3", kFrameTop, 3, psSolid, false, {10, 19, 41, 22}},
        // Double: out = trunc(4.5) = 4, in = trunc(trunc(1) + 3) = 4.
        {"vertical double, width 3", kFrameLeft, 3, psDouble, false, {6, 20, 15, 61}},
        {"grown", kFrameTop, 1, psSolid, true, {0, 10, 51, 31}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TfrLineView line;
        // Nothing is drawn here to settle the orientation, so the side across the line is set to 0
        // by hand, in step with FrameTyp.
        line.SetBounds(10, 20, c.frameTyp == kFrameLeft ? 0 : 30,
                       c.frameTyp == kFrameLeft ? 40 : 0);
        line.FrameTyp = c.frameTyp;
        line.FrameWidth = c.width;
        line.FrameStyle = c.style;
        EXPECT_EQ(line.FrameRegion(c.grow).boundingRect(), c.expected);
    }
}

// The content height is simply the line's own Height, 17 here, while the minimum of 1 and the
// remainder of 0 do not follow it.
TEST_F(TfrLineViewTest, StretchableHeights) {
    TfrLineView line;
    line.Height = 17;
    EXPECT_EQ(line.MeasureContentHeight(), 17);
    EXPECT_EQ(line.MinimumHeight(), 1);
    EXPECT_EQ(line.RemainderHeight(), 0);
}

}  // namespace
}  // namespace fr
