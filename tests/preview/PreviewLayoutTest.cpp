// The preview window's layout: the zoom of each mode, pages per row, centring, rectangles
// and scroll ranges, the rule that picks the current page while scrolling, and the zoom
// menu.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "preview/PageLayout.h"
#include "preview/PreviewFixture.h"

namespace fr {
namespace {

using test::PageSpec;
using test::PreviewTest;
using test::settle;

using Rects = std::vector<TfrView::Rect>;

Rects rects(TfrPreviewForm& window) {
    Rects result;
    for (const auto& page : window.HeldPages->PageList)
        result.push_back(page->PageRect);
    return result;
}

TEST_F(PreviewTest, PageWidthFitsTheCurrentPageAndCentresIt) {
    // The worked example: a box of 800 × 600, pages of 757 × 1070 units.
    LastZoomMode = zmPageWidth;
    show(3);
    EXPECT_DOUBLE_EQ(window().Zoom, 780.0 / 757);
    EXPECT_EQ(window().ZoomBtn->text(), "103%");
    EXPECT_TRUE(window().N1->isChecked());
    EXPECT_EQ(rects(window()),
              (Rects{{10, 10, 790, 1113}, {10, 1123, 790, 2226}, {10, 2236, 790, 3339}}));
    EXPECT_EQ(window().VScrollBar->maximum(), 3339 - 600 + 10);
    EXPECT_EQ(window().HScrollBar->maximum(), 0);
    EXPECT_FALSE(window().HScrollBar->isEnabled());

    // The fit takes the current page's size, not the first page's.
    panel->DetachReport();
    addPages(*report, 1, PageSpec{380, 500, {}});
    report->ShowPreview();
    window().PageNo = 4;
    window().LayoutPages();
    EXPECT_DOUBLE_EQ(window().Zoom, 780.0 / 380);
}

struct RowCase {
    const char* name;
    int boxWidth;
    std::uint8_t mode;
    std::vector<PageSpec> pages;
    Rects expected;
};

TEST_F(PreviewTest, PagesPerRowFollowTheWidthsThatFit) {
    const PageSpec narrow{200, 100, {}};
    const std::vector<RowCase> cases{
        // 10 + 3 × (200 + 10) = 640 holds three pages in a row; a pixel less two.
        {"three fit exactly",
         640,
         zmFixed,
         {narrow, narrow, narrow},
         {{10, 10, 210, 110}, {220, 10, 420, 110}, {430, 10, 630, 110}}},
        {"one pixel narrower",
         639,
         zmFixed,
         {narrow, narrow, narrow},
         {{10, 10, 210, 110}, {220, 10, 420, 110}, {10, 120, 210, 220}}},
        {"one page centred", 640, zmFixed, {narrow}, {{220, 10, 420, 110}}},
        // Two pages a row also for one page, which then sits at x = 10: (640 - 30) / 400
        // makes 305 × 152.5, the height rounded to even.
        {"two pages of one", 640, zmTwoPages, {narrow}, {{10, 10, 315, 162}}},
        // Whole page: one page a row, centred; (600 - 20) / 1000.
        {"whole page",
         640,
         zmWholePage,
         {{200, 1000, {}}, {200, 1000, {}}},
         {{262, 10, 378, 590}, {262, 600, 378, 1180}}},
        // The third page ends the first run and counts in none; rows are as high as their
        // tallest page, and every page keeps its own size.
        {"mixed sizes",
         430,
         zmFixed,
         {{300, 100, {}}, {100, 150, {}}, {300, 100, {}}, {100, 50, {}}},
         {{10, 10, 310, 110}, {320, 10, 420, 160}, {10, 170, 310, 270}, {320, 170, 420, 220}}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        host.reset();
        panel = nullptr;
        report = std::make_unique<TfrReport>();
        LastZoom = 1.0;
        LastZoomMode = c.mode;
        embed(c.boxWidth, 600);
        for (const PageSpec& spec : c.pages)
            addPages(*report, 1, spec);
        report->ShowPreview();
        settle();
        EXPECT_EQ(rects(window()), c.expected);
    }
}

TEST_F(PreviewTest, ANarrowPageHasNoHorizontalRange) {
    embed(640, 600);
    show(1, PageSpec{200, 100, {}});
    EXPECT_EQ(window().HScrollBar->maximum(), 0);
    EXPECT_FALSE(window().HScrollBar->isEnabled());
    EXPECT_EQ(window().VScrollBar->maximum(), 0);
    // At 400 % the page is 800 wide in a box of 640: the range is the excess and 10.
    window().N2001->trigger();
    window().N2001->trigger();
    EXPECT_EQ(window().ZoomBtn->text(), "200%");
    window().Zoom = 4;
    window().LayoutPages();
    EXPECT_EQ(window().HScrollBar->maximum(), 10 + 800 - 640 + 10);
    EXPECT_TRUE(window().HScrollBar->isEnabled());
}

TEST_F(PreviewTest, FitModesKeepAScaleInBoxesTooSmallAndForPagesOfNoSize) {
    LastZoomMode = zmPageWidth;
    embed(15, 600);
    show(2);
    EXPECT_DOUBLE_EQ(window().Zoom, kMinimumFitZoom);
    EXPECT_EQ(window().ZoomBtn->text(), "1%");

    host.reset();
    panel = nullptr;
    report = std::make_unique<TfrReport>();
    embed();
    show(2, PageSpec{0, 0, {}});
    EXPECT_DOUBLE_EQ(window().Zoom, 1.0);
    EXPECT_EQ(rects(window()), (Rects{{10, 10, 10, 10}, {20, 10, 20, 10}}));
}

TEST_F(PreviewTest, HugeReportsKeepTheirRectanglesInRange) {
    TfrEMFPages pages(nullptr);
    addPages(*report, 3, PageSpec{100, std::numeric_limits<std::int32_t>::max() / 2, {}});
    pages.PageList = std::move(report->EMFPages->PageList);
    const PageLayoutResult layout = LayOutPages(pages, 2.0, zmFixed, 150);
    const std::int32_t max = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(pages.PageList[0]->PageRect.Bottom, max);
    EXPECT_EQ(pages.PageList[1]->PageRect.Top, max);
    EXPECT_EQ(pages.PageList[2]->PageRect.Top, max);
    EXPECT_GT(layout.extentY, max);
    EXPECT_EQ(PageAcross(pages, 100), 0);
}

TEST_F(PreviewTest, TheRowUnderTheTopOfTheViewGivesTheCurrentPage) {
    // At 25 % pages are 189 × 268: two a row in a box 420 wide; rows at 10, 288 and 566.
    LastZoom = 0.25;
    embed(420, 300);
    show(6);
    EXPECT_EQ(window().HeldPages->PreparedPageAt(2).PageRect.Top, 288);

    // Within a row the label follows the page asked for while the view stays.
    panel->GoToNextPage();
    EXPECT_EQ(label(), "Page 2/6");
    panel->GoToNextPage();
    EXPECT_EQ(window().VScrollBar->value(), 278);
    EXPECT_EQ(label(), "Page 3/6");
    panel->GoToNextPage();
    EXPECT_EQ(label(), "Page 4/6");

    // Scrolled, the row's left page becomes current; the line 11 pixels down in a gap
    // between rows leaves the current page.
    window().VScrollBar->setValue(300);
    EXPECT_EQ(label(), "Page 3/6");
    window().VScrollBar->setValue(270);
    EXPECT_EQ(label(), "Page 3/6");
    window().VScrollBar->setValue(0);
    EXPECT_EQ(label(), "Page 1/6");
}

TEST_F(PreviewTest, TheZoomMenuHasItsItemsInOrder) {
    struct Item {
        const char* name;
        const char* caption;
        int tag;
    };
    const std::vector<Item> expected{
        {"N2001", "200%", 200},
        {"N1501", "150%", 150},
        {"N1001", "100%", 100},
        {"N751", "75%", 75},
        {"N501", "50%", 50},
        {"N251", "25%", 25},
        {"N101", "10%", 10},
        {"N1", "&Page width", 1},
        {"N2", "&Whole page", 2},
        {"N3", "&Two pages", 3},
        {"N4", "", 0},
        {"N5", "Edit page", 0},
        {"N6", "Add page", 0},
        {"N7", "Delete page", 0},
    };
    embed();
    const QList<QAction*> items = window().ProcMenu->actions();
    ASSERT_EQ(items.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(items[i]->objectName().toStdString(), expected[i].name);
        EXPECT_EQ(items[i]->text().toStdString(), expected[i].caption);
        EXPECT_EQ(items[i]->data().toInt(), expected[i].tag) << expected[i].name;
    }
    EXPECT_TRUE(window().N4->isSeparator());
    EXPECT_TRUE(window().N1001->isChecked());
    EXPECT_EQ(window().ZoomBtn->toolTip(), "Scale");
}

TEST_F(PreviewTest, ZoomItemsSetTheScaleAndAreRemembered) {
    struct Case {
        QAction* TfrPreviewForm::*item;
        double zoom;
        std::uint8_t mode;
        const char* caption;
    };
    show(3);
    for (const Case& c : {Case{&TfrPreviewForm::N2001, 2.0, zmFixed, "200%"},
                          Case{&TfrPreviewForm::N101, 0.1, zmFixed, "10%"},
                          Case{&TfrPreviewForm::N1, 780.0 / 757, zmPageWidth, "103%"},
                          Case{&TfrPreviewForm::N2, 580.0 / 1070, zmWholePage, "54%"},
                          Case{&TfrPreviewForm::N3, 770.0 / 1514, zmTwoPages, "51%"}}) {
        QAction* item = window().*c.item;
        SCOPED_TRACE(item->objectName().toStdString());
        window().HScrollBar->setValue(5);
        item->trigger();
        EXPECT_DOUBLE_EQ(window().Zoom, c.zoom);
        EXPECT_EQ(window().ZoomMode, c.mode);
        EXPECT_DOUBLE_EQ(LastZoom, c.zoom);
        EXPECT_EQ(LastZoomMode, c.mode);
        EXPECT_TRUE(item->isChecked());
        EXPECT_EQ(window().ZoomBtn->text(), c.caption);
        EXPECT_EQ(window().HScrollBar->value(), 0);
    }
}

TEST_F(PreviewTest, TheZoomButtonOpensTheMenuBelowIt) {
    embed().setShowToolbar(true);
    show(2);
    window().N5->setVisible(true);
    window().ZoomBtn->click();
    EXPECT_TRUE(window().ProcMenu->isVisible());
    EXPECT_FALSE(window().N5->isVisible());
    EXPECT_EQ(window().ProcMenu->pos(),
              window().ZoomBtn->mapToGlobal(QPoint(0, window().ZoomBtn->height())));
    window().ProcMenu->close();
}

}  // namespace
}  // namespace fr
