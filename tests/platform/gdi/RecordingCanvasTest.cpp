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

TEST(RecordingCanvasTest, RecordsEveryCallInOrder) {
    RecordingCanvas canvas;
    canvas.setPen(Pen{PenStyle::Dot, 1, kSilver});
    canvas.moveTo(1, 2);
    canvas.lineTo(10, 2);
    canvas.fillRect(Rect{0, 0, 5, 5}, Brush{BrushStyle::Solid, 0x0000FF});
    EXPECT_EQ(describeAll(canvas),
              (std::vector<std::string>{"SetPen dot 1 C0C0C0", "MoveTo 1,2", "LineTo 10,2",
                                        "FillRect 0,0,5,5 solid 0000FF"}));
    EXPECT_EQ(canvas.currentPosition(), (Point{10, 2}));
}

}  // namespace
}  // namespace fr
