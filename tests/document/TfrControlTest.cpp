// Window-control objects drawn as report objects: the control's own rendering placed in the
// object's device rectangle on a bitmap and at printer resolution, damaged sizes, objects
// without a control, and controls placed on a dialog.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <memory>

#include "document/DrawingFixture.h"
#include "document/ReportUnits.h"
#include "document/TfrControl.h"
#include "platform/gdi/PainterCanvas.h"
#include "support/CanvasPixels.h"

namespace fr {
namespace {

// Button face, as the classic desktop scheme gives it.
const QRgb kButtonFace = toQColor(kColorBtnFace).rgb();

class TfrControlTest : public test::DrawingTest {
protected:
    TfrControl& control(QWidget* widget, std::int32_t left, std::int32_t top, std::int32_t width,
                        std::int32_t height) {
        auto& object = add<TfrControl>(left, top, width, height);
        object.WrappedControl = widget;
        return object;
    }

    // Pixels of image outside rect that are not white.
    static int inkOutside(const QImage& image, const QRect& rect) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!rect.contains(x, y) && image.pixel(x, y) != qRgb(255, 255, 255)) ++count;
            }
        }
        return count;
    }

    // The page on a white image of width × height device pixels, as a printer at dpi.
    QImage drawOnPrinter(int width, int height, int dpi) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        {
            PainterCanvas canvas(painter, DeviceInfo{DeviceKind::Printer, dpi, dpi, width, height});
            drawPage(canvas, dpi / kUnitsPerInch);
        }
        painter.end();
        return image;
    }
};

std::unique_ptr<QWidget> checkBox() {
    auto box = std::make_unique<QCheckBox>("Paid in full");
    box->setChecked(true);
    return box;
}

std::unique_ptr<QWidget> label() {
    return std::make_unique<QLabel>("Total due");
}

TEST_F(TfrControlTest, OnABitmapTheControlPaintsItsOwnPixelsInsideItsRectangleOnly) {
    for (auto make : {checkBox, label}) {
        std::unique_ptr<QWidget> widget = make();
        SCOPED_TRACE(widget->metaObject()->className());
        control(widget.get(), 20, 10, 120, 40);
        const QImage image = test::paintImage(200, 100, [&](Canvas& c) { drawPage(c, 1.0); });

        // Scale 1: the device rectangle is the report rectangle, one pixel wider and higher.
        const QRect rect(20, 10, 121, 41);
        EXPECT_EQ(widget->size(), QSize(120, 40));
        EXPECT_EQ(inkOutside(image, rect), 0);
        // Qt's own rendering of the control on the button face, pixel for pixel.
        QImage expected(rect.size(), QImage::Format_RGB32);
        expected.fill(kButtonFace);
        widget->render(&expected, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_EQ(image.copy(rect), expected);
        EXPECT_FALSE(test::inkBounds(expected).isEmpty()) << "the control drew nothing";
        EXPECT_FALSE(widget->isVisible()) << "rendering showed the control";
        page->ObjectList.clear();
    }
}

TEST_F(TfrControlTest, AtPrinterResolutionTheControlFillsTheWholeDeviceRectangle) {
    const std::unique_ptr<QWidget> widget = checkBox();
    control(widget.get(), 20, 10, 120, 40);
    const QImage screen = test::paintImage(200, 100, [&](Canvas& c) { drawPage(c, 1.0); });
    const Rect screenInk = test::inkBounds(screen.copy(20, 10, 121, 41));
    ASSERT_FALSE(screenInk.isEmpty());

    const int dpi = 600;
    const double s = dpi / kUnitsPerInch;
    const QImage image = drawOnPrinter(roundHalfEven(200 * s), roundHalfEven(100 * s), dpi);
    // The control keeps its size in report units, the pixels of its dialog.
    EXPECT_EQ(widget->size(), QSize(120, 40));
    const int left = roundHalfEven(20 * s), top = roundHalfEven(10 * s);
    const QRect rect(left, top, roundHalfEven(120 * s) + 1, roundHalfEven(40 * s) + 1);
    EXPECT_EQ(inkOutside(image, rect), 0);
    EXPECT_EQ(image.pixel(rect.right(), rect.bottom()), kButtonFace) << "the far corner is filled";
    // The control's ink lies where the bitmap's lies, scaled: not in the corner a control
    // drawn at its own size would cover.
    const Rect ink = test::inkBounds(image.copy(rect));
    const double tolerance = 3 * s;
    EXPECT_NEAR(ink.left, screenInk.left * s, tolerance);
    EXPECT_NEAR(ink.top, screenInk.top * s, tolerance);
    EXPECT_NEAR(ink.right, screenInk.right * s, tolerance);
    EXPECT_NEAR(ink.bottom, screenInk.bottom * s, tolerance);
}

TEST_F(TfrControlTest, DamagedSizesDrawWithinTheImageAndNeverDivideByZero) {
    struct Case {
        const char* what;
        std::int32_t width;
        int firstWhiteX;  // the device rectangle ends before it (-1: nothing drawn)
    };
    const Case cases[] = {
        {"a width far beyond any image is stretched, not allocated", 0x7FFFFFF0, 200},
        {"width 0: the column of its one pixel", 0, 21},
        {"a negative width draws nothing", -5, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<QWidget> widget = checkBox();
        control(widget.get(), 20, 10, c.width, 40);
        const QImage image =
            test::paintImage(200, 100, [&](Canvas& canvas) { drawPage(canvas, 1.0); });
        if (c.firstWhiteX < 0) {
            EXPECT_EQ(inkOutside(image, QRect()), 0);
        } else {
            EXPECT_EQ(image.pixel(20, 50), kButtonFace);
            EXPECT_EQ(image.pixel(c.firstWhiteX - 1, 50), kButtonFace);
            EXPECT_EQ(inkOutside(image, QRect(20, 10, c.firstWhiteX - 20, 41)), 0);
        }
        page->ObjectList.clear();
    }
}

TEST_F(TfrControlTest, WithoutAControlOnlyTheFrameIsDrawnAndTheControlOperationsDoNothing) {
    for (bool hadOne : {false, true}) {
        SCOPED_TRACE(hadOne ? "its control was deleted" : "it never had a control");
        auto& object = add<TfrControl>(20, 10, 60, 30);
        object.FrameTyp = kFrameAllSides;
        if (hadOne) {
            auto widget = checkBox();
            object.WrappedControl = widget.get();
        }
        RecordingCanvas canvas;
        drawPage(canvas, 1.0);
        EXPECT_EQ(calls(canvas),
                  "SetPen solid 1 000000\n"
                  "MoveTo 80,10\nLineTo 80,40\n"
                  "MoveTo 20,10\nLineTo 20,40\n"
                  "MoveTo 20,40\nLineTo 80,40\n"
                  "MoveTo 20,10\nLineTo 80,10\n");
        QDialog dialog;
        object.AttachToDialog(dialog);
        object.SetControlVisible(false);
        EXPECT_TRUE(dialog.children().isEmpty());
        page->ObjectList.clear();
    }
}

TEST_F(TfrControlTest, AttachingPlacesTheControlOnTheDialogVisibleAsTheObjectIs) {
    QDialog dialog;
    auto* shown = new QCheckBox("Shown");
    auto* hidden = new QCheckBox("Hidden");
    TfrControl first, second;
    first.SetBounds(30, 40, 120, 24);
    first.WrappedControl = shown;
    second.SetBounds(30, 70, 120, 24);
    second.Visible = 0;
    second.WrappedControl = hidden;

    // A control on no dialog is never opened as a window of its own.
    first.SetControlVisible(true);
    EXPECT_FALSE(shown->isVisible());

    first.AttachToDialog(dialog);
    second.AttachToDialog(dialog);
    dialog.show();
    EXPECT_EQ(shown->parentWidget(), &dialog);
    EXPECT_EQ(shown->geometry(), QRect(30, 40, 120, 24));
    EXPECT_EQ(hidden->geometry(), QRect(30, 70, 120, 24));
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(hidden->isVisible());

    first.SetControlVisible(false);
    second.SetControlVisible(true);
    EXPECT_FALSE(shown->isVisible());
    EXPECT_TRUE(hidden->isVisible());
    // The dialog owns its controls now: when it goes they go, and the objects let go of them.
}

}  // namespace
}  // namespace fr
