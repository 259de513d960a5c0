/*
 * Checks that a recording canvas turns drawing calls into a list of records that can be described
 * as text, searched and replayed onto another canvas. The helpers read that list back, as lines or
 * as pointers to its text records, and the tests compare it with the calls they made. The canvas
 * also has to follow its drawing state, because positions, text bounds and the results of saveDC
 * and restoreDC depend on earlier calls.
 */
#include <gtest/gtest.h>

#include "platform/gdi/RecordingCanvas.h"

namespace fr {
namespace {

std::vector<std::string> describeAll(const RecordingCanvas& canvas) {
    std::vector<std::string> lines;
    for (const CanvasRecord& record : canvas.records())
        lines.push_back(describe(record));
    return lines;
}

// The pointers lead into the canvas's own list of records, so finish drawing before calling this:
// a record added later may move the list and leave them dangling.
std::vector<const record::Text*> textRecords(const RecordingCanvas& canvas) {
    std::vector<const record::Text*> texts;
    for (const CanvasRecord& record : canvas.records())
        if (const auto* text = std::get_if<record::Text>(&record)) texts.push_back(text);
    return texts;
}

TEST(RecordingCanvasTest, RecordsEveryCallInOrderAndReplaysThem) {
    RecordingCanvas canvas;
    canvas.setPen(Pen{PenStyle::Dot, 1, kSilver});
    canvas.moveTo(1, 2);
    canvas.lineTo(10, 2);
    // The return value is the new save depth, counted from 1.
    EXPECT_EQ(canvas.saveDC(), 1);
    canvas.intersectClipRect(Rect{0, 0, 20, 20});
    canvas.fillRect(Rect{0, 0, 5, 5}, Brush{BrushStyle::Solid, 0x0000FF});
    EXPECT_TRUE(canvas.restoreDC());
    EXPECT_FALSE(canvas.restoreDC());  // nothing saved: no change, no record
    const std::vector<std::string> expected{"SetPen dot 1 C0C0C0",
                                            "MoveTo 1,2",
                                            "LineTo 10,2",
                                            "SaveDC",
                                            "IntersectClipRect 0,0,20,20",
                                            "FillRect 0,0,5,5 solid 0000FF",
                                            "RestoreDC -1"};
    // The failed second restore leaves no line. A plain restoreDC is written as level -1, meaning
    // the latest save.
    EXPECT_EQ(describeAll(canvas), expected);
    EXPECT_EQ(canvas.currentPosition(), (Point{10, 2}));
    // The clip was set after the save, so the restore took it away again; the position was set
    // before the save and stays 10,2.
    EXPECT_FALSE(canvas.clipRegion());

    RecordingCanvas copy;
    canvas.replay(copy);
    EXPECT_EQ(describeAll(copy), expected);
}

TEST(RecordingCanvasTest, TextRecordsKeepBytesPositionAndBounds) {
    RecordingCanvas canvas;  // a metafile measuring as a 96 pixels per inch screen
    EXPECT_TRUE(canvas.isMetafile());
    LogFont font;
    font.faceName = QStringLiteral("Arial");
    font.height = -13;
    canvas.setFont(font);
    canvas.textOut(10, 20, "Total");
    canvas.extTextOut(5, 40, TextOutOption::Clipped, Rect{5, 40, 20, 50}, "Clipped and long");
    canvas.setTextAlign(TextAlign::Right | TextAlign::Baseline);
    canvas.extTextOutW(100, 80, 0, std::nullopt, u"Sum");

    Size total = canvas.textExtent("Total");
    TextMetrics metrics = canvas.textMetrics();
    std::vector<const record::Text*> texts = textRecords(canvas);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->bytes, "Total");
    EXPECT_EQ(texts[0]->position, (Point{10, 20}));
    // With the default alignment the given point is the top left corner, and the box extends from
    // it by the measured width and line height.
    EXPECT_EQ(texts[0]->bounds, (Rect{10, 20, 10 + total.cx, 20 + metrics.height}));
    EXPECT_EQ(texts[1]->bounds, (Rect{5, 40, 20, 50}));  // cut by its clip rectangle
    EXPECT_TRUE(texts[2]->wide);
    EXPECT_EQ(texts[2]->ansi(), "Sum");
    Size sum = canvas.textExtent("Sum");
    // Right and baseline alignment put the point 100,80 at the end of the text on its baseline, so
    // the box extends left by the width, up by the ascent and down by the descent.
    EXPECT_EQ(texts[2]->bounds,
              (Rect{100 - sum.cx, 80 - metrics.ascent, 100, 80 + metrics.descent}));
}

TEST(RecordingCanvasTest, UpdateCpTextStartsAtAndMovesTheCurrentPosition) {
    RecordingCanvas canvas;
    canvas.setTextAlign(TextAlign::UpdateCP);
    canvas.moveTo(7, 9);
    canvas.textOut(100, 100, "ab");  // the given point is not used
    canvas.textOut(100, 100, "c");
    std::vector<const record::Text*> texts = textRecords(canvas);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->position, (Point{7, 9}));
    // The second text starts where the first one ended, so the position has moved on by the width
    // of "ab"; y does not change.
    EXPECT_EQ(texts[1]->position, (Point{7 + canvas.textWidth("ab"), 9}));
    EXPECT_EQ(canvas.currentPosition(), (Point{7 + canvas.textWidth("abc"), 9}));
}

TEST(RecordingCanvasTest, SaveDepthIsBounded) {
    RecordingCanvas canvas;
    for (int i = 0; i < Canvas::kMaxSaveDepth; ++i)
        ASSERT_EQ(canvas.saveDC(), i + 1);
    // At the limit saveDC returns 0 and, as the next line shows, adds no record.
    EXPECT_EQ(canvas.saveDC(), 0);
    EXPECT_EQ(canvas.records().size(), static_cast<std::size_t>(Canvas::kMaxSaveDepth));
    // A positive argument names an absolute depth, so all levels are dropped at once and the next
    // restore finds nothing.
    EXPECT_TRUE(canvas.restoreDC(1));  // straight back to the state before the first save
    EXPECT_FALSE(canvas.restoreDC());
}

}  // namespace
}  // namespace fr
