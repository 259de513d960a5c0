// The preview panel on a host form: attaching and detaching a report, navigation, the page
// label and its notification, the bar panels, the toolbar, and the host form's wheel.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <vector>

#include "platform/Exception.h"
#include "preview/PreviewFixture.h"

namespace fr {
namespace {

using test::PreviewTest;
using test::settle;

// One notch of the wheel over widget, away from the user (up) or towards (down).
void wheelNotch(QWidget& widget, bool up) {
    const QPointF at(widget.width() / 2.0, widget.height() / 2.0);
    QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

TEST_F(PreviewTest, NavigationStopsAtBothEndsAndTheLabelFollows) {
    std::vector<int> notified;
    embed().OnPageChanged = [&](TfrPreview* sender, std::int32_t page) {
        EXPECT_EQ(sender, panel);
        notified.push_back(page);
    };
    show(3);
    EXPECT_EQ(panel->PageCount(), 3);
    EXPECT_EQ(report->EMFPages->PageCount(), 0);
    EXPECT_EQ(label(), "Page 1/3");

    panel->GoToPriorPage();
    EXPECT_EQ(panel->CurrentPageNo(), 1);
    panel->GoToNextPage();
    EXPECT_EQ(label(), "Page 2/3");
    EXPECT_EQ(window().VScrollBar->value(),
              window().HeldPages->PreparedPageAt(1).PageRect.Top - 10);
    panel->GoToLastPage();
    EXPECT_EQ(label(), "Page 3/3");
    panel->GoToNextPage();
    panel->GoToPage(0);
    panel->GoToPage(4);
    EXPECT_EQ(panel->CurrentPageNo(), 3);
    panel->GoToFirstPage();
    EXPECT_EQ(label(), "Page 1/3");
    EXPECT_EQ(window().VScrollBar->value(), 0);
    ASSERT_FALSE(notified.empty());
    EXPECT_EQ(notified.back(), 1);
    EXPECT_NE(std::find(notified.begin(), notified.end(), 3), notified.end());

    panel->DetachReport();
    EXPECT_EQ(report->EMFPages->PageCount(), 3);
    EXPECT_EQ(panel->PageCount(), 0);
    EXPECT_EQ(label(), "");
    const std::size_t before = notified.size();
    panel->GoToLastPage();
    panel->GoToNextPage();
    EXPECT_EQ(notified.size(), before);
    // Returning pages it does not hold leaves the report's store alone.
    panel->DetachReport();
    EXPECT_EQ(report->EMFPages->PageCount(), 3);
}

TEST_F(PreviewTest, ShowingAgainStartsAtTheTopWithTheLastZoom) {
    show(3);
    panel->GoToLastPage();
    window().N1501->trigger();
    EXPECT_EQ(LastZoom, 1.5);
    EXPECT_EQ(window().ZoomBtn->text(), "150%");

    panel->DetachReport();
    report->ShowPreview();
    EXPECT_EQ(panel->CurrentPageNo(), 1);
    EXPECT_EQ(window().VScrollBar->value(), 0);
    EXPECT_EQ(window().Zoom, 1.5);
    EXPECT_TRUE(window().N1501->isChecked());

    // A fit mode named by the report replaces the zoom mode.
    panel->DetachReport();
    report->InitialZoom = pzOnePage;
    report->ShowPreview();
    EXPECT_EQ(window().ZoomMode, 2);
    EXPECT_TRUE(window().N2->isChecked());
    EXPECT_DOUBLE_EQ(window().Zoom, (600 - 20) / double(test::kPageHeight));
}

TEST_F(PreviewTest, AReportWithoutPagesShowsNothing) {
    embed();
    report->ShowPreview();
    EXPECT_EQ(panel->PageCount(), 0);
    EXPECT_EQ(window().HeldPages, nullptr);
    EXPECT_EQ(label(), "");
    // The page area is shown, painting the button face.
    window().PaintEnabled = 1;
    EXPECT_EQ(grabBox().pixelColor(5, 5), toQColor(kColorBtnFace));
}

TEST_F(PreviewTest, ScrollBarStylesShowTheBarPanels) {
    embed();
    struct Case {
        TScrollStyle style;
        bool right, bottom;
    };
    for (const Case& c : {Case{ssNone, false, false}, Case{ssHorizontal, false, true},
                          Case{ssVertical, true, false}, Case{ssBoth, true, true}}) {
        panel->setScrollBars(c.style);
        EXPECT_EQ(!window().RPanel->isHidden(), c.right) << int(c.style);
        EXPECT_EQ(!window().BPanel->isHidden(), c.bottom) << int(c.style);
    }
    // Hidden bars still get their ranges.
    panel->setScrollBars(ssNone);
    show(3);
    EXPECT_GT(window().VScrollBar->maximum(), 0);
}

TEST_F(PreviewTest, TheToolbarMovesAtOnceAndCarriesNoHelpOrExit) {
    embed();
    EXPECT_EQ(window().TPanel->parentWidget(), &window());
    panel->setShowToolbar(true);
    EXPECT_EQ(window().TPanel->parentWidget(), panel);
    show(2);
    EXPECT_FALSE(window().ZoomBtn->isHidden());
    EXPECT_TRUE(window().HelpBtn->isHidden());
    EXPECT_TRUE(window().ExitBtn->isHidden());
    // The toolbar sits above the page area.
    EXPECT_LT(window().TPanel->y(), window().PreviewPanel->y());
    panel->setShowToolbar(false);
    EXPECT_EQ(window().TPanel->parentWidget(), &window());
}

TEST_F(PreviewTest, OneWheelNotchScrollsThirtyPixelsEmbedded) {
    show(5);
    QScrollBar& bar = *window().VScrollBar;
    wheelNotch(box(), false);
    EXPECT_EQ(bar.value(), 30);
    // Elsewhere on the host form the same.
    wheelNotch(*host, false);
    EXPECT_EQ(bar.value(), 60);
    wheelNotch(box(), true);
    EXPECT_EQ(bar.value(), 30);
}

TEST_F(PreviewTest, APanelOnNoFormKeepsTheSmallWheelStep) {
    TfrPreview alone;
    alone.resize(818, 620);
    alone.show();
    report->Preview = &alone;
    addPages(*report, 3);
    report->ShowPreview();
    settle();
    EXPECT_EQ(alone.PreviewWindow().WheelFactor, 1);
    wheelNotch(*alone.PreviewWindow().PageBox, false);
    EXPECT_EQ(alone.PreviewWindow().VScrollBar->value(), 10);
}

TEST_F(PreviewTest, APrintTakesThePagesFromThePanelAndGivesThemBack) {
    show(3);
    panel->GoToLastPage();
    report->ShowProgress = false;
    // The virtual printer refuses to print; the pages come back all the same.
    EXPECT_THROW(report->PrintWithProgress("", 1, true, 0), Exception);
    EXPECT_EQ(panel->PageCount(), 3);
    EXPECT_EQ(report->EMFPages->PageCount(), 0);
    EXPECT_EQ(label(), "Page 1/3");
}

TEST_F(PreviewTest, PagesGoWithThePanelOrLetGoOfAReportThatGoes) {
    show(3);
    TfrEMFPages* held = window().HeldPages.get();
    ASSERT_NE(held, nullptr);
    report.reset();
    EXPECT_EQ(window().HeldPages, nullptr);
    EXPECT_EQ(window().ShownReport, nullptr);
    EXPECT_EQ(label(), "");

    // Destroying the panel frees what it holds (the sanitizer sees a leak otherwise).
    report = std::make_unique<TfrReport>();
    report->Preview = panel;
    addPages(*report, 2);
    report->ShowPreview();
    host.reset();
    EXPECT_EQ(report->Preview, nullptr);
    EXPECT_EQ(report->EMFPages->PageCount(), 0);
}

}  // namespace
}  // namespace fr

namespace fr {
namespace {

using test::PreviewTest;

// A panel laid out by its host form, as the main window holds it, showing pages before the
// host is shown: the bars follow the panel's size.
TEST_F(PreviewTest, ScrollBarsFollowThePanelWhenTheHostResizes) {
    host = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(host.get());
    layout->setContentsMargins(0, 0, 0, 0);
    panel = new TfrPreview(host.get());
    layout->addWidget(panel);
    report->Preview = panel;
    // Pages shown before the host is, as the main window does at its creation.
    host->resize(696, 421);
    show(3);
    host->show();
    test::settle();

    TfrPreviewForm& form = window();
    EXPECT_EQ(form.PgDown->y(), form.RPanel->height() - 16) << "page-down button at the bottom";
    EXPECT_EQ(form.PgUp->y(), form.RPanel->height() - 32);
    EXPECT_EQ(form.VScrollBar->height(), form.RPanel->height() - 33);
    EXPECT_EQ(form.HScrollBar->width(), form.BPanel->width() - 80 - 16);
    EXPECT_TRUE(form.VScrollBar->isVisible());
    EXPECT_TRUE(form.HScrollBar->isVisible());
}

}  // namespace
}  // namespace fr
