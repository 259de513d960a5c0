// The page box: the desk, framed sheets and their shadows, pages drawn into their paper or
// printable area, the limit of the view, pages released out of view, damaged pages, and the
// mouse (object clicks and mouse-over, dragging, the current page, the menus, double clicks).
#include <gtest/gtest.h>

#include <QMenu>
#include <QMouseEvent>
#include <algorithm>
#include <limits>
#include <vector>

#include "document/PageStreamEntry.h"
#include "document/TfrMemoView.h"
#include "preview/PreviewFixture.h"
#include "support/PaperPages.h"

namespace fr {
namespace {

using test::MessageBoxes;
using test::PageSpec;
using test::PreviewTest;
using test::settle;

const QColor kGrey(128, 128, 128);
const QColor kInk(0, 0, 0);
const QColor kPaper(255, 255, 255);
const QColor kRed(255, 0, 0);

void mouse(QWidget& widget, QEvent::Type type, Qt::MouseButton button, QPoint at) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

void press(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    mouse(widget, QEvent::MouseButtonPress, button, at);
}

void release(QWidget& widget, QPoint at) {
    mouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton, at);
}

void move(QWidget& widget, QPoint at) {
    QMouseEvent event(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// A text object without text, filled red, at (left, top) of size width × height units.
void addRedBox(TfrPreparedPage& page, int left, int top, int width, int height) {
    TfrMemoView memo;
    memo.SetBounds(left, top, width, height);
    memo.FillColor = rgbColor(255, 0, 0);
    memo.FrameTyp = 0;
    WriteObjectEntry(page.PageStream, memo);
}

TEST_F(PreviewTest, TheDeskFramesEachSheetWithAShadowAt100Percent) {
    // 200 × 100 units at 100 % in a box of 400 × 300: the sheet covers (100, 10)-(300, 110).
    embed(400, 300);
    show(1, PageSpec{200, 100, {}});
    const QImage pixels = grabBox();
    struct Pixel {
        int x, y;
        QColor colour;
        const char* why;
    };
    for (const Pixel& p : {
             Pixel{50, 50, kGrey, "desk"},
             Pixel{100, 10, kInk, "frame, top left"},
             Pixel{299, 109, kInk, "frame, bottom right: the sheet's last pixel"},
             Pixel{150, 50, kPaper, "inside the sheet"},
             Pixel{300, 11, kGrey, "the shadow starts two pixels below the top"},
             Pixel{300, 12, kInk, "right shadow"},
             Pixel{300, 110, kInk, "shadow corner"},
             Pixel{100, 110, kGrey, "the shadow starts a pixel right of the left edge"},
             Pixel{101, 110, kInk, "bottom shadow"},
             Pixel{301, 50, kGrey, "desk beside the shadow"},
             Pixel{150, 111, kGrey, "desk below the shadow"},
         }) {
        EXPECT_EQ(pixels.pixelColor(p.x, p.y), p.colour)
            << p.why << " (" << p.x << ", " << p.y << ")";
    }
}

TEST_F(PreviewTest, APageWithoutTheUseMarginsFlagFillsItsPrintableAreaWithinTheMargins) {
    embed(400, 300);
    auto sheet = test::paperPage(256, 2000, 2800, 0, 0xFFFF, 0, {10, 10, 10, 10});
    test::setUnitMetrics(*sheet, {200, 100, 20, 20, 160, 60});
    report->EMFPages->AppendPage(*sheet);
    addRedBox(report->EMFPages->PreparedPageAt(0), 0, 0, 200, 100);
    report->ShowPreview();
    settle();
    // The sheet at (100, 10); its printable area within the margins (130, 40)-(270, 80).
    const QImage pixels = grabBox();
    EXPECT_EQ(pixels.pixelColor(129, 60), kPaper);
    EXPECT_EQ(pixels.pixelColor(131, 41), kRed);
    EXPECT_EQ(pixels.pixelColor(268, 78), kRed);
    EXPECT_EQ(pixels.pixelColor(271, 60), kPaper);
    EXPECT_EQ(pixels.pixelColor(200, 82), kPaper);
}

TEST_F(PreviewTest, PagesBelowTwoThousandPixelsAreDrawnOnATallBox) {
    // Sheets of 1000 pixels: the third starts at 2030.
    embed(400, 3000);
    show(3, PageSpec{200, 1000, {}});
    const QImage pixels = grabBox();
    EXPECT_EQ(pixels.pixelColor(100, 2030), kInk);
    EXPECT_EQ(pixels.pixelColor(150, 2500), kPaper);
    EXPECT_EQ(window().HeldPages->PreparedPageAt(2).Visible, 1);
    EXPECT_EQ(box().pagesInView(), (std::vector<int>{0, 1, 2}));
}

TEST_F(PreviewTest, NothingIsPaintedBeforeTheFirstLayout) {
    embed(400, 300);
    show(1, PageSpec{200, 100, {}});
    QImage pixels(box().size(), QImage::Format_RGB32);
    pixels.fill(kRed);
    window().PaintEnabled = 0;
    box().render(&pixels, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_EQ(pixels.pixelColor(50, 50), kRed);
    EXPECT_EQ(pixels.pixelColor(150, 50), kRed);
}

TEST_F(PreviewTest, OnlyPagesInViewHoldTheirObjects) {
    show(60, PageSpec{test::kPageWidth, test::kPageHeight, "Invoice"});
    const auto cached = [this] {
        std::vector<int> result;
        for (int i = 0; i < window().HeldPages->PageCount(); ++i) {
            if (window().HeldPages->PreparedPageAt(i).CachedPage) result.push_back(i);
        }
        return result;
    };
    box().repaint();
    EXPECT_EQ(cached(), std::vector<int>{0});

    panel->GoToPage(50);
    settle();
    box().repaint();
    EXPECT_EQ(cached(), std::vector<int>{49});
    EXPECT_EQ(window().HeldPages->PreparedPageAt(0).Visible, 0);

    // Half-way between two pages both are in view.
    window().VScrollBar->setValue(window().VScrollBar->value() + 800);
    box().repaint();
    EXPECT_EQ(cached(), (std::vector<int>{49, 50}));
    EXPECT_EQ(box().pagesInView(), cached());
}

TEST_F(PreviewTest, ADamagedPageShowsWhatWasReadAndIsReportedOnce) {
    embed(400, 300);
    addPages(*report, 1, PageSpec{200, 100, {}});
    TfrPreparedPage& page = report->EMFPages->PreparedPageAt(0);
    addRedBox(page, 0, 0, 50, 50);
    page.PageStream.writeU8(7);  // a type code of no kind
    MessageBoxes boxes;
    report->ShowPreview();
    settle();
    box().repaint();
    settle();
    box().repaint();
    settle();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].find("Page 1"), std::string::npos) << boxes.texts[0];
    // The sheet at (100, 10), framed; the box read before the damage covers its first 50
    // × 50 pixels, also when the page is read again after a view reset.
    for (int time = 0; time < 2; ++time) {
        const QImage pixels = grabBox();
        EXPECT_EQ(pixels.pixelColor(250, 10), kInk);
        EXPECT_EQ(pixels.pixelColor(125, 35), kRed);
        EXPECT_EQ(pixels.pixelColor(175, 35), kPaper);
        box().ReleaseAllPages();
    }
    settle();
    EXPECT_EQ(boxes.texts.size(), 2u);  // a view reset shows it again, once
}

TEST_F(PreviewTest, AtTheEndOfAHugeReportWheelKeysDragsAndClicksStayThere) {
    // Pages of a billion units at 200 %: the layout is held at the 32-bit limit, and so is
    // the scroll range.
    const int max = std::numeric_limits<std::int32_t>::max();
    LastZoom = 2.0;
    embed(400, 300);
    show(3, PageSpec{100, max / 2, {}});
    QScrollBar& bar = *window().VScrollBar;
    ASSERT_EQ(bar.maximum(), max);
    const auto atEnd = [&](const char* after) {
        EXPECT_EQ(bar.value(), max) << after;
        bar.setValue(max);
    };
    bar.setValue(max);
    window().WheelScrollDown();
    atEnd("a wheel notch down");
    for (int code : {Qt::Key_Down, Qt::Key_PageDown}) {
        int key = code;
        window().FormKeyDown(key, Qt::NoModifier);
        atEnd("a key down");
    }
    // A press on the last row of the view, then a drag upwards: the view goes down.
    press(box(), {200, 290});
    move(box(), {200, 100});
    release(box(), {200, 100});
    atEnd("a drag upwards");
    EXPECT_EQ(box().PressedPageNo, 0);  // the press lay beyond what the layout can hold
}

// At 50 % pages of 757 × 1070 units are 379 × 535: two a row in a box 800 wide, at x = 10
// and x = 399.
class PageMouseTest : public PreviewTest {
protected:
    void SetUp() override {
        PreviewTest::SetUp();
        LastZoom = 0.5;
        embed();
        addPages(*report, 3);
        // An object at (20, 20)-(220, 60) units of page 2: (409, 20)-(509, 40) in the box.
        addRedBox(report->EMFPages->PreparedPageAt(1), 20, 20, 200, 40);
        report->ShowPreview();
        settle();
    }
};

TEST_F(PageMouseTest, AClickOnAnObjectWithAHandlerOnlyRunsTheHandler) {
    std::vector<TfrView*> clicked;
    report->OnObjectClick = [&](TfrView* view) { clicked.push_back(view); };
    press(box(), {450, 30});
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0]->Left, 20);
    EXPECT_EQ(window().PageNo, 1);
    EXPECT_EQ(box().Dragging, 0);
    release(box(), {450, 30});

    // Without a handler the press makes the page current and starts a drag.
    report->OnObjectClick = nullptr;
    press(box(), {450, 30});
    EXPECT_EQ(window().PageNo, 2);
    EXPECT_EQ(label(), "Page 2/3");
    EXPECT_EQ(box().Dragging, 1);
}

TEST_F(PageMouseTest, APressInTheGapDragsAndKeepsTheCurrentPage) {
    // At 200 % a page a row, wider than the box; the gap above the first row is 10 high.
    window().Zoom = 2;
    window().LayoutPages();
    window().HScrollBar->setValue(100);
    press(box(), {300, 5});
    EXPECT_EQ(box().PressedPageNo, 0);
    EXPECT_EQ(window().PageNo, 1);
    EXPECT_EQ(box().Dragging, 1);
    // The sheet follows the mouse: 50 pixels to the right lower the position by 50.
    move(box(), {350, 5});
    EXPECT_EQ(window().HScrollBar->value(), 50);
    EXPECT_EQ(window().OffsetX, -50);
    move(box(), {350, -15});
    EXPECT_EQ(window().VScrollBar->value(), 20);
    release(box(), {350, -15});
    EXPECT_EQ(box().Dragging, 0);
    move(box(), {0, 300});
    EXPECT_EQ(window().HScrollBar->value(), 50);
}

TEST_F(PageMouseTest, MouseOverAnObjectTakesTheHandlersCursor) {
    report->OnMouseOverObject = [](TfrView*, Qt::CursorShape& cursor) {
        cursor = Qt::PointingHandCursor;
    };
    move(box(), {450, 30});
    EXPECT_EQ(box().cursor().shape(), Qt::PointingHandCursor);
    // Over the gap the cursor stays; on a page away from objects it is the arrow.
    move(box(), {395, 30});
    EXPECT_EQ(box().cursor().shape(), Qt::PointingHandCursor);
    move(box(), {450, 300});
    EXPECT_EQ(box().cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PageMouseTest, TheRightButtonOpensThePanelsMenuOrTheZoomMenu) {
    press(box(), {450, 300}, Qt::RightButton);
    EXPECT_TRUE(window().ProcMenu->isVisible());
    EXPECT_EQ(window().PageNo, 1);
    window().ProcMenu->close();

    QMenu own;
    own.addAction(QStringLiteral("Own"));
    panel->PopupMenu = &own;
    press(box(), {450, 300}, Qt::RightButton);
    EXPECT_TRUE(own.isVisible());
    EXPECT_FALSE(window().ProcMenu->isVisible());
    own.close();
}

TEST_F(PageMouseTest, ADoubleClickMakesThePageCurrentAndSkipsOnlyItsOwnPress) {
    press(box(), {450, 300});
    release(box(), {450, 300});
    window().PageNo = 1;
    mouse(box(), QEvent::MouseButtonDblClick, Qt::LeftButton, {450, 300});
    EXPECT_EQ(window().PageNo, 2);
    EXPECT_EQ(box().Dragging, 0);
    EXPECT_EQ(box().SkipNextPress, 0);
    release(box(), {450, 300});
    press(box(), {100, 300});
    EXPECT_EQ(window().PageNo, 1);
    EXPECT_EQ(box().Dragging, 1);
}

}  // namespace
}  // namespace fr
