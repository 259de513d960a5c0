// One drawing, three ways: painted on a memory bitmap, recorded and replayed, and printed
// to a PDF that poppler renders at the same resolution, must give the same picture.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include "platform/gdi/PainterCanvas.h"
#include "platform/gdi/RecordingCanvas.h"
#include "support/CanvasPixels.h"

namespace fr {
namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 160;

// Frames, fills, styled and wide lines, clipped and turned text, an image and a shape.
void drawScene(Canvas& c) {
    c.fillRect(Rect{0, 0, kWidth, kHeight}, Brush{BrushStyle::Solid, kWhite});
    c.setBrush(Brush{BrushStyle::Solid, 0xE0FFE0});
    c.rectangle(Rect{5, 5, 120, 60});
    c.setPen(Pen{PenStyle::Dot, 1, 0x800000});
    c.setBackgroundMode(BackgroundMode::Opaque);
    c.setBackgroundColor(0x00FFFF);
    c.moveTo(5, 70);
    c.lineTo(120, 70);
    c.setPen(Pen{PenStyle::Solid, 3, 0x0000C0});
    c.moveTo(10, 80);
    c.lineTo(110, 80);
    c.setPen(Pen{PenStyle::Solid, 1, kBlack});
    c.moveTo(130, 5);
    c.lineTo(230, 55);

    LogFont font;
    font.faceName = QStringLiteral("Arial");
    font.height = -16;
    c.setFont(font);
    c.setTextColor(kBlack);
    c.setBackgroundMode(BackgroundMode::Transparent);
    c.textOut(12, 12, "Total 1,234.50");
    c.setBackgroundColor(0xC0C0FF);
    c.extTextOut(12, 34, TextOutOption::Opaque | TextOutOption::Clipped, Rect{10, 32, 90, 52},
                 "Clipped text runs on");
    font.faceName = QStringLiteral("SimSun");
    c.setFont(font);
    c.extTextOutW(130, 70, 0, std::nullopt, u"报表打印");
    font.faceName = QStringLiteral("Times New Roman");
    font.escapement = 900;
    c.setFont(font);
    c.textOut(215, 150, "Upward");

    // Grey blocks of 4 × 4 pixels: Qt writes images into PDFs as JPEG, which keeps them.
    QImage picture(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            picture.setPixel(x, y, (x / 4 + y / 4) % 2 ? qRgb(0, 0, 0) : qRgb(160, 160, 160));
    c.stretchDraw(Rect{10, 90, 74, 154}, picture);  // 4 times: poppler then keeps the pixels

    c.setPen(Pen{PenStyle::Solid, 1, kBlack});
    c.setBrush(Brush{BrushStyle::Solid, 0x00C0FF});
    c.saveDC();
    c.intersectClipRect(Rect{80, 90, 200, 150});
    c.ellipse(Rect{90, 95, 190, 160});  // cut by the clip at the bottom
    c.restoreDC();
}

TEST(CanvasDevicesTest, ReplayedRecordingPaintsTheSamePixels) {
    QImage direct = test::paintImage(kWidth, kHeight, drawScene);
    RecordingCanvas recording;
    drawScene(recording);
    QImage replayed = test::paintImage(kWidth, kHeight, [&](Canvas& c) { recording.replay(c); });
    EXPECT_EQ(test::differingPixels(direct, replayed, 0), 0);
}

TEST(CanvasDevicesTest, PdfRenderedByPopplerMatchesTheBitmap) {
    QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString pdf = dir.filePath(QStringLiteral("scene.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(96);
        writer.setPageSize(
            QPageSize(QSizeF(kWidth * 72.0 / 96, kHeight * 72.0 / 96), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        PainterCanvas canvas(painter);
        EXPECT_TRUE(canvas.isPrinter());
        EXPECT_EQ(canvas.pixelsPerInchX(), 96);
        drawScene(canvas);
    }
    QString png = dir.filePath(QStringLiteral("scene"));
    QProcess process;
    process.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("96"),
                             QStringLiteral("-aaVector"), QStringLiteral("no"),
                             QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, png});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QImage printed(png + QStringLiteral(".png"));
    ASSERT_FALSE(printed.isNull());
    printed = printed.convertToFormat(QImage::Format_RGB32);

    QImage direct = test::paintImage(kWidth, kHeight, drawScene);
    ASSERT_EQ(printed.size(), direct.size());
    // Renderers smooth glyph edges and round slanted edges a little differently: a pixel
    // agrees when the other picture has its colour within one pixel.
    int differing = test::differingPixels(direct, printed, 96, 1) +
                    test::differingPixels(printed, direct, 96, 1);
    EXPECT_LT(differing, kWidth * kHeight / 1000) << differing << " pixels differ";
}

}  // namespace
}  // namespace fr

namespace fr {
namespace {

// A window paints through the canvas as the screen, and sees only the area being painted.
class CanvasWindow : public QWidget {
public:
    DeviceInfo device;
    bool insideVisible = false;
    bool outsideVisible = true;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        PainterCanvas canvas(painter);
        device = canvas.device();
        insideVisible = canvas.rectVisible(Rect{10, 10, 20, 20});
        outsideVisible = canvas.rectVisible(Rect{60, 60, 70, 70});
        canvas.fillRect(Rect{0, 0, 100, 100}, Brush{BrushStyle::Solid, 0x0000FF});
    }
};

TEST(CanvasDevicesTest, WindowsAreTheScreenAndClipToThePaintedArea) {
    CanvasWindow window;
    window.resize(100, 100);
    window.show();
    QCoreApplication::processEvents();
    window.repaint(QRect(0, 0, 50, 50));
    EXPECT_EQ(window.device.kind, DeviceKind::Screen);
    EXPECT_EQ(window.device.pixelsPerInchX, 96);
    EXPECT_EQ(window.device.widthPixels, 100);
    EXPECT_TRUE(window.insideVisible);
    EXPECT_FALSE(window.outsideVisible);
}

TEST(CanvasDevicesTest, AChildWindowSeesThePaintedAreaAtItsOwnOrigin) {
    QWidget parent;
    parent.resize(100, 140);
    auto* window = new CanvasWindow;
    window->setParent(&parent);
    window->setGeometry(0, 33, 100, 100);
    parent.show();
    QCoreApplication::processEvents();
    window->repaint(QRect(0, 0, 50, 50));
    EXPECT_TRUE(window->insideVisible);
    EXPECT_FALSE(window->outsideVisible);
    // Painted whole into its window, the child covers its own area and no more.
    const QImage pixels = parent.grab().toImage();
    EXPECT_EQ(pixels.pixelColor(5, 35), QColor(255, 0, 0));
    EXPECT_EQ(pixels.pixelColor(95, 130), QColor(255, 0, 0));
}

TEST(CanvasDevicesTest, PrintersTakePointSizesAtTheirResolution) {
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("job.pdf")));
    QPainter painter(&printer);
    PainterCanvas canvas(painter);
    EXPECT_TRUE(canvas.isPrinter());
    EXPECT_EQ(canvas.pixelsPerInchY(), printer.resolution());
    Font font;
    font.size = 10;
    canvas.setFont(font);
    // 10 points at 1200 pixels per inch: 166.67 pixels, rounded.
    EXPECT_EQ(canvas.state().font.height, -(10 * printer.resolution() + 36) / 72);
}

}  // namespace
}  // namespace fr
