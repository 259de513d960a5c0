// Coordinates, counts and sizes from damaged files: every call ends, draws at most what lies
// on the device and never overflows.
#include <gtest/gtest.h>

#include <limits>

#include "platform/gdi/PainterCanvas.h"
#include "platform/gdi/RecordingCanvas.h"
#include "support/CanvasPixels.h"

namespace fr {
namespace {

// The tests pass the ends of the 32-bit range as coordinates, sizes and counts. The distance from
// kMin to kMax is 4294967295, which does not fit in 32 bits itself, so even a plain width or
// height would overflow if computed in that type.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(CanvasRobustnessTest, FarAwayGeometryDrawsOnlyTheVisiblePart) {
    QImage image = test::paintImage(20, 20, [](Canvas& c) {
        c.moveTo(kMin, 10);
        c.lineTo(kMax, 10);  // a line across the whole range
        c.setPen(Pen{PenStyle::Dot, 1, kBlack});
        c.moveTo(5, kMin);
        c.lineTo(5, kMax);
        // The pen is as wide as the range allows but sits at the far corner: half its width
        // reaches only to about -1073741824, so no ink may arrive in the picture.
        c.setPen(Pen{PenStyle::Solid, kMax, kBlack});
        c.moveTo(kMin, kMin);
        c.lineTo(kMin + 1, kMin);
        c.setPen(Pen{PenStyle::Solid, 1, kBlack});
        Point far[] = {{kMin, kMin}, {kMax, kMin}, {kMax, kMax}, {kMin, 12}};
        // A clear brush leaves the insides of the polygon and ellipse unpainted. Otherwise they
        // could cover the pixels checked below.
        c.setBrush(Brush{BrushStyle::Clear});
        c.polygon(far);
        c.ellipse(Rect{kMin, kMin, kMax, kMax});
        c.fillRect(Rect{kMax - 1, kMax - 1, kMax, kMax}, Brush{BrushStyle::Solid, 0x0000FF});
        c.intersectClipRect(Rect{kMin, kMin, kMax, kMax});
        c.excludeClipRect(Rect{kMin, kMin, kMax, 0});
        // Shifting by kMax pushes the region's right and bottom edges past the 32-bit range.
        c.offsetClipRegion(kMax, kMax);
        c.textOut(kMax, kMax, "far");
        // Comes last because it maps even small coordinates far outside any integer type: 3
        // becomes 3e300.
        c.setTransform(QTransform::fromScale(1e300, 1e300));
        c.lineTo(3, 3);
        c.rectangle(Rect{0, 0, 2, 2});
    });
    EXPECT_EQ(image.pixel(0, 10), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(19, 10), qRgb(0, 0, 0));
    // Counts rows 0 to 9 only, which keeps the solid line on row 10 out of the sum.
    int dots = 0;
    for (int y = 0; y < 10; ++y)
        dots += image.pixel(5, y) == qRgb(0, 0, 0);
    EXPECT_GE(dots, 3);  // dotted: ink and gaps
    EXPECT_LE(dots, 7);
}

TEST(CanvasRobustnessTest, LongTextInAHugeFontEnds) {
    QImage image = test::paintImage(40, 40, [](Canvas& c) {
        LogFont font;
        // The magnitude of kMin has no positive 32-bit counterpart, so simply negating the height
        // would overflow.
        font.height = kMin;
        font.weight = kMax;
        c.setFont(font);
        c.textOut(-5000, 0, std::string(65535, 'W'));
        font.escapement = 900;
        c.setFont(font);
        // Starts far below the picture because text at 900 tenths of a degree runs upward, across
        // it.
        c.textOut(0, 5000, std::string(65535, 'W'));
    });
    EXPECT_EQ(image.size(), QSize(40, 40));
}

TEST(CanvasRobustnessTest, CountsBeyondThePointsAreDropped) {
    RecordingCanvas canvas;
    Point points[] = {{0, 0}, {5, 0}, {5, 5}};
    // The 2 takes two of the three points and -4 counts as 0. The 7 exceeds the one point left, so
    // it is dropped with everything after it, even the 1 that would have fitted.
    std::int32_t counts[] = {2, -4, 7, 1};
    canvas.polyPolygon(points, counts);
    canvas.polyPolyline(points, std::span<const std::int32_t>{});
    const auto& first = std::get<record::PolyPolygon>(canvas.records()[0]);
    EXPECT_EQ(first.counts, (std::vector<std::int32_t>{2, 0}));
    const auto& second = std::get<record::PolyPolyline>(canvas.records()[1]);
    EXPECT_TRUE(second.counts.empty());
    QImage image = test::paintImage(8, 8, [&](Canvas& c) { canvas.replay(c); });
    EXPECT_FALSE(image.isNull());
}

TEST(CanvasRobustnessTest, ImagesWithOutOfRangeRectanglesDrawTheirOverlapOnly) {
    QImage source(4, 4, QImage::Format_RGB32);
    source.fill(qRgb(0, 0, 255));
    QImage image = test::paintImage(10, 10, [&](Canvas& c) {
        c.stretchDIBits(Rect{0, 0, 5, 5}, source, Rect{2, 2, kMax, kMax});  // source cut to 2 × 2
        c.stretchDIBits(Rect{kMin, kMin, kMax, kMax}, source, Rect{0, 0, 4, 4});
        c.stretchDIBits(Rect{0, 0, 5, 5}, source, Rect{10, 10, 20, 20});  // outside: nothing
        c.stretchDIBits(Rect{0, 0, 5, 5}, QImage(), Rect{0, 0, 1, 1});
    });
    // This pixel lies outside the 5 × 5 targets, so its blue can only come from the image
    // stretched over the whole range.
    EXPECT_EQ(image.pixel(9, 9), qRgb(0, 0, 255));
}

}  // namespace
}  // namespace fr
