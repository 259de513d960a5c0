/*
 * Draws bitmaps and metafiles onto a recording canvas and checks the calls that arrive there. Both
 * kinds of picture are first built in memory by the test writers and loaded from bytes, so loading
 * is covered on the way. The recorded calls show where the picture lands, and the canvas state
 * shows what drawing leaves behind.
 */
#include <gtest/gtest.h>

#include "platform/gdi/RecordingCanvas.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Metafile.h"
#include "support/MetafileWriters.h"
#include "support/PictureWriters.h"

namespace fr {
namespace {

std::vector<std::string> described(const RecordingCanvas& canvas) {
    std::vector<std::string> lines;
    for (const auto& record : canvas.records())
        lines.push_back(describe(record));
    return lines;
}

TEST(GraphicDrawTest, BitmapsStretchIntoTheDestination) {
    Bitmap bitmap;
    bitmap.loadFromBytes(test::writeBmp(test::quadrants(4, 2), {8, false, false, false, {}}));
    RecordingCanvas canvas;
    bitmap.draw(canvas, Rect{10, 20, 50, 40});
    ASSERT_EQ(canvas.records().size(), 1u);
    const auto& blit = std::get<record::StretchDIBits>(canvas.records()[0]);
    EXPECT_EQ(blit.dest, (Rect{10, 20, 50, 40}));
    EXPECT_EQ(blit.image.pixel(0, 0), qRgb(255, 0, 0));

    // The printer gets 24 bits per pixel, without dropping the stretch mode afterwards.
    RecordingCanvas printer;
    bitmap.drawOnPrinter(printer, Rect{0, 0, 8, 4});
    // Drawing for the printer adds one record before the blit and none after it, so the stretch
    // mode is still ColorOnColor when the call returns.
    ASSERT_EQ(printer.records().size(), 2u);
    EXPECT_EQ(printer.state().stretchMode, StretchMode::ColorOnColor);
    const auto& dib = std::get<record::StretchDIBits>(printer.records()[1]);
    EXPECT_EQ(dib.image.format(), QImage::Format_RGB888);
    EXPECT_EQ(dib.source, (Rect{0, 0, 4, 2}));

    // A bitmap that was never loaded draws nothing by either route, so the count stays at the one
    // record from above.
    Bitmap empty;
    empty.draw(canvas, Rect{0, 0, 5, 5});
    empty.drawOnPrinter(canvas, Rect{0, 0, 5, 5});
    EXPECT_EQ(canvas.records().size(), 1u);
}

TEST(GraphicDrawTest, MetafilesPlayWithinTheDestinationAndLeaveTheCanvasAsItWas) {
    auto bytes = test::EmfWriter()
                     .createBrush(1, 0, 0x0000FF)
                     .selectObject(1)
                     .rectangle({0, 0, 48, 48})
                     .textW(0, 60, QStringLiteral("Total"))
                     .finish();
    Metafile metafile;
    metafile.loadFromBytes(bytes);
    RecordingCanvas canvas;
    // The frame of 96 pixels lands on 192, a scale of 2. The rectangle's edge 48 becomes 100 + 96
    // = 196, and the text's y of 60 becomes 100 + 120 = 220.
    metafile.draw(canvas, Rect{100, 100, 292, 292});
    std::vector<std::string> lines = described(canvas);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "SaveDC");
    EXPECT_EQ(lines.back(), "RestoreDC -1");
    EXPECT_EQ(canvas.state().brush.color, kWhite);  // the metafile's brush is gone again

    // The checks in the loop run only for records that exist; without these flags a player that
    // drew nothing would pass.
    bool sawRectangle = false, sawText = false;
    for (const auto& record : canvas.records()) {
        if (auto* r = std::get_if<record::Rectangle>(&record)) {
            EXPECT_EQ(r->rect, (Rect{100, 100, 196, 196}));
            sawRectangle = true;
        }
        if (auto* t = std::get_if<record::Text>(&record)) {
            // The search reads wide metafile text as the code page holds it.
            EXPECT_EQ(t->ansi(), "Total");
            EXPECT_EQ(t->position, (Point{100, 220}));
            sawText = true;
        }
    }
    EXPECT_TRUE(sawRectangle);
    EXPECT_TRUE(sawText);
}

}  // namespace
}  // namespace fr
