// The text search of the preview window, through its real dialog and page box: Latin and
// Chinese text with and without case, from the first and the current page, F3 to the next
// hit and to none, the hit scrolled into view and marked, empty texts, damaged pages, wide
// text records, two pages a row, and the pages it leaves built.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/PageStreamEntry.h"
#include "document/TfrMemoView.h"
#include "document/TfrPictureView.h"
#include "platform/CodePage.h"
#include "platform/graphics/Picture.h"
#include "preview/PageLayout.h"
#include "preview/PreviewFixture.h"
#include "preview/TfrPreviewSearchForm.h"
#include "support/CanvasPixels.h"
#include "support/MetafileWriters.h"
#include "support/ModalDialogs.h"
#include "support/PaperPages.h"
#include "support/TempFolder.h"

namespace fr {
namespace {

using test::MessageBoxes;
using test::PageSpec;
using test::PreviewTest;
using test::settle;

// Text lines of a page are text objects 200 units apart: line k at top 200 k + 20.
constexpr int kLineStep = 200;

void addText(TfrPreparedPage& page, int line, std::initializer_list<std::string> lines,
             std::uint8_t charset = 1) {
    TfrMemoView memo;
    memo.SetBounds(20, kLineStep * line + 20, 300, 60);
    memo.WorkingText = StringList(lines);
    memo.Font.charset = charset;
    WriteObjectEntry(page.PageStream, memo);
}

// A picture whose metafile writes text through a wide text record.
void addWideText(TfrPreparedPage& page, int line, const QString& text) {
    test::EmfWriter emf({0, 0, 2646, 1323});
    emf.textW(4, 4, text);
    auto graphic = Picture::makeGraphic(GraphicKind::Metafile);
    graphic->loadFromBytes(emf.finish());
    TfrPictureView picture;
    picture.SetBounds(20, kLineStep * line + 20, 100, 50);
    picture.Picture.setGraphic(std::move(graphic));
    WriteObjectEntry(page.PageStream, picture);
}

std::string gbk(const char* utf8) {
    return CodePage::ansi().fromUtf8(utf8);
}

class SearchTest : public PreviewTest {
protected:
    void TearDown() override {
        PreviewTest::TearDown();
        CodePage::setAnsi(1252);
    }

    // Blank pages; the tests write their text.
    void pages(int count) { addPages(*report, count); }
    TfrPreparedPage& page(int number) { return report->EMFPages->PreparedPageAt(number - 1); }
    void showPages() {
        if (!panel) embed(400, 300);
        report->ShowPreview();
        settle();
    }
    PreviewSearch& search() { return window().Search; }

    // The find command through its dialog, answered as given.
    void find(const QString& text, bool caseSensitive = false, bool fromCurrentPage = false) {
        test::onNextModalDialog([=](QDialog& dialog) {
            auto& form = dynamic_cast<TfrPreviewSearchForm&>(dialog);
            form.Edit1->setText(text);
            form.CB1->setChecked(caseSensitive);
            (fromCurrentPage ? form.RB2 : form.RB1)->setChecked(true);
            form.Button1->click();
        });
        window().FindBtn->click();
        settle();
    }
    // F3 in the window; what it raised (a damaged page) is kept in f3Error.
    void f3() {
        int key = Qt::Key_F3;
        f3Error.clear();
        try {
            window().FormKeyDown(key, Qt::NoModifier);
        } catch (const std::exception& error) {
            f3Error = error.what();
            return;
        }
        EXPECT_EQ(key, 0);
    }
    // "page 2 line 1" for the last hit, "none" when the last search found nothing.
    std::string hit() {
        if (!search().SearchFound) return "none";
        return "page " + std::to_string(window().PageNo) + " line " +
               std::to_string(search().HitRect.top / kLineStep);
    }
    std::vector<int> cached() {
        std::vector<int> result;
        for (int i = 0; i < window().HeldPages->PageCount(); ++i)
            if (window().HeldPages->PreparedPageAt(i).CachedPage) result.push_back(i);
        return result;
    }
    // The page box as its backing store holds it now, mark included (a grab paints anew).
    std::string f3Error;

    QImage shownBox() {
        const QPoint at = box().mapTo(host.get(), QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(host->winId(), at.x(), at.y(), box().width(), box().height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(SearchTest, TheDialogHasItsControlsAndTextsAndCancelChangesNothing) {
    pages(2);
    addText(page(1), 0, {"Total"});
    showPages();
    bool checked = false;
    test::onNextModalDialog([&](QDialog& dialog) {
        checked = true;
        EXPECT_EQ(dialog.windowTitle(), "Find text");
        EXPECT_EQ(dialog.size(), QSize(262, 158));
        const auto text = [&](const char* name) {
            QWidget* control = dialog.findChild<QWidget*>(name);
            EXPECT_NE(control, nullptr) << name;
            if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
            if (auto* group = qobject_cast<QGroupBox*>(control)) return group->title();
            if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
            return QString();
        };
        EXPECT_EQ(text("Label1"), "Text to &find");
        EXPECT_EQ(text("GroupBox1"), "Options");
        EXPECT_EQ(text("CB1"), "&Case sensitive");
        EXPECT_EQ(text("GroupBox2"), "Origin");
        EXPECT_EQ(text("RB1"), "&1st page");
        EXPECT_EQ(text("RB2"), "Current &page");
        EXPECT_EQ(text("Button1"), "OK");
        EXPECT_EQ(text("Button2"), "Cancel");
        auto& form = dynamic_cast<TfrPreviewSearchForm&>(dialog);
        EXPECT_TRUE(form.RB1->isChecked());
        EXPECT_FALSE(form.CB1->isChecked());
        EXPECT_EQ(form.focusWidget(), form.Edit1);
        form.Edit1->setText("Total");
        form.Button2->click();
    });
    window().FindBtn->click();
    settle();
    EXPECT_TRUE(checked);
    EXPECT_TRUE(search().SearchText.isEmpty());
    EXPECT_EQ(search().SearchPage, 0);
    EXPECT_EQ(hit(), "none");
    const QWidgetList windows = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::none_of(windows.begin(), windows.end(), [](QWidget* w) {
        return qobject_cast<TfrPreviewSearchForm*>(w) != nullptr;
    })) << "the dialog is freed";
}

// Page 1 "nothing here", page 2 "TOTAL" and, two lines on, "grand" over "total" (one text
// object of two lines), page 3 "Total" and "Subtotal total" on one line.
class LatinSearchTest : public SearchTest {
protected:
    void SetUp() override {
        SearchTest::SetUp();
        pages(3);
        addText(page(1), 0, {"nothing here"});
        addText(page(2), 0, {"TOTAL"});
        addText(page(2), 2, {"grand", "total"});
        addText(page(3), 1, {"Total"});
        addText(page(3), 3, {"Subtotal total"});
        showPages();
    }
};

TEST_F(LatinSearchTest, FindAndF3GoFromHitToHitThenToNone) {
    struct Case {
        const char* text;
        bool caseSensitive;
        std::vector<std::string> hits;  // the find's, then each F3's
    };
    const Case cases[] = {
        // The line "Subtotal total" is one record: found once, then on to the next page.
        {"total",
         false,
         {"page 2 line 0", "page 2 line 2", "page 3 line 1", "page 3 line 3", "none"}},
        {"total", true, {"page 2 line 2", "page 3 line 3", "none"}},
        {"TOTAL", true, {"page 2 line 0", "none"}},
        {"Total", true, {"page 3 line 1", "none"}},
        // Lines of one object are records of their own: not found across the line break.
        {"grand total", false, {"none"}},
        {"nothing", false, {"page 1 line 0", "none"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        find(c.text, c.caseSensitive);
        std::vector<std::string> hits{hit()};
        for (std::size_t i = 1; i < c.hits.size(); ++i) {
            f3();
            hits.push_back(hit());
        }
        EXPECT_EQ(hits, c.hits);
        EXPECT_EQ(window().PaintEnabled, 1);
    }
    // After none, F3 starts again at the current page, and so after a move to another page.
    f3();
    EXPECT_EQ(hit(), "page 1 line 0");
    find("total");
    f3();
    f3();
    EXPECT_EQ(hit(), "page 3 line 1");
    window().PgUpClick();
    f3();
    EXPECT_EQ(hit(), "page 2 line 0");
}

TEST_F(LatinSearchTest, CtrlF3IsOnlyConsumed) {
    find("total");
    EXPECT_EQ(hit(), "page 2 line 0");
    int key = Qt::Key_F3;
    window().FormKeyDown(key, Qt::ControlModifier);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(hit(), "page 2 line 0");
}

TEST_F(LatinSearchTest, OtherPagesStartTheSearchAfresh) {
    find("here");
    EXPECT_EQ(hit(), "page 1 line 0");
    // Another report shown in the same window: its first page has hits on its first lines.
    addPages(*report, 1);
    addText(page(1), 0, {"here"});
    addText(page(1), 1, {"here"});
    report->ShowPreview();
    settle();
    f3();
    EXPECT_EQ(hit(), "page 1 line 0");
    // Pages lent to the report and taken back are the same pages: F3 goes on after the hit.
    test::TempFolder folder;
    panel->SaveReport(folder.path("kept.frp"));
    f3();
    EXPECT_EQ(hit(), "page 1 line 1");
}

TEST_F(LatinSearchTest, FromTheCurrentPageTheSearchStartsThereOrGoesOnAfterTheLastHit) {
    window().PgDownClick();
    window().PgDownClick();
    find("total", false, true);
    EXPECT_EQ(hit(), "page 3 line 1");
    // The hit's page is current: the same origin goes on after it.
    find("total", false, true);
    EXPECT_EQ(hit(), "page 3 line 3");
    find("total", false, false);
    EXPECT_EQ(hit(), "page 2 line 0");
}

TEST_F(LatinSearchTest, AnEmptyTextMatchesNothingAndDrawsNoPage) {
    window().PgDownClick();
    settle();
    const std::vector<int> before = cached();
    find("");
    EXPECT_EQ(hit(), "none");
    EXPECT_EQ(window().PageNo, 2);
    EXPECT_EQ(cached(), before);
    EXPECT_EQ(window().PaintEnabled, 1);
    f3();  // no text: nothing
    EXPECT_EQ(hit(), "none");
}

// Code page 936: Chinese text in double-byte characters, full-width letters, and a
// character whose trail byte is '@' (0x81 0x40). Case folding changes single-byte letters
// only; bytes never match across characters.
TEST_F(SearchTest, ChineseTextIsFoundAsCharactersWithAndWithoutCase) {
    CodePage::setAnsi(936);
    pages(2);
    addText(page(1), 0, {gbk("丂 啊啊")});
    addText(page(1), 1, {gbk("ａｂ 小计")});
    addText(page(2), 0, {gbk("合计 Total")});
    showPages();
    struct Case {
        const char* text;
        bool caseSensitive;
        const char* hit;
    };
    const Case cases[] = {
        {"合计", true, "page 2 line 0"},
        {"合计 total", false, "page 2 line 0"},
        {"合计 total", true, "none"},
        {"小计", false, "page 1 line 1"},
        {"ａｂ", false, "page 1 line 1"},
        // Full-width letters keep their case.
        {"ＡＢ", false, "none"},
        // Bytes 0x40 and 0xA1 0xB0 occur inside "丂" and "啊啊", but no such character does.
        {"@", false, "none"},
        {"“", true, "none"},
    };
    for (const Case& c : cases) {
        find(QString::fromUtf8(c.text), c.caseSensitive);
        EXPECT_EQ(hit(), c.hit) << c.text << " case " << c.caseSensitive;
    }
}

// On a Western desktop: each text is read in the code page of its font's charset (GB2312
// and Cyrillic here), and folded by that code page's rules.
TEST_F(SearchTest, TextIsReadInTheCodePageOfItsFontsCharset) {
    CodePage::setAnsi(1252);
    pages(1);
    addText(page(1), 0, {CodePage(936).fromUtf8("季度交货报告")}, 134);
    addText(page(1), 1, {CodePage(1251).fromUtf8("Итого: 12")}, 204);
    addText(page(1), 2, {"caf\xE9"});
    showPages();
    struct Case {
        const char* text;
        const char* hit;
    };
    for (const Case& c : {Case{"交货", "page 1 line 0"}, Case{"ИТОГО", "page 1 line 1"},
                          Case{"итого: 12", "page 1 line 1"}, Case{"CAFÉ", "page 1 line 2"}}) {
        find(QString::fromUtf8(c.text));
        EXPECT_EQ(hit(), c.hit) << c.text;
    }
}

TEST_F(SearchTest, TextOfWideRecordsIsSearchedAlongWithThatOfByteRecords) {
    pages(2);
    addText(page(1), 0, {"total"});
    addWideText(page(1), 1, "Grand total");
    addWideText(page(2), 0, QString::fromUtf8("合计"));
    showPages();
    find("TOTAL");
    EXPECT_EQ(hit(), "page 1 line 0");
    f3();
    EXPECT_EQ(hit(), "page 1 line 1");
    // Characters the code page lacks are compared as they are, not as '?'.
    find("?");
    EXPECT_EQ(hit(), "none");
    find(QString::fromUtf8("合计"));
    EXPECT_EQ(hit(), "page 2 line 0");
}

// Pages of 200 × 600 units at 100 % in a box of 400 × 300; hits are text objects at
// (20, top) of pages without the use-margins flag, whose objects are stretched to a
// printable area offset by (15, 30).
TEST_F(SearchTest, TheHitIsScrolledIntoViewAndMarkedWhereItsTextShows) {
    embed(400, 300);
    for (int i = 0; i < 3; ++i) {
        auto sheet = test::paperPage(256, 2000, 2800, 0, 0xFFFF, 0);
        test::setUnitMetrics(*sheet, {200, 600, 15, 30});
        report->EMFPages->AppendPage(*sheet);
    }
    addText(page(2), 0, {"first"});
    addText(page(3), 2, {"second"});
    showPages();

    struct Case {
        const char* text;
        int pageNo;
        // Where the page's top must stand in the box; none when the hit's bottom is at the
        // box's bottom instead.
        std::optional<int> pageTop;
    };
    for (const Case& c : {Case{"first", 2, 10}, Case{"second", 3, std::nullopt}}) {
        SCOPED_TRACE(c.text);
        find(c.text);
        ASSERT_EQ(window().PageNo, c.pageNo);
        const TfrView::Rect& sheet = window().HeldPages->PreparedPageAt(c.pageNo - 1).PageRect;
        if (c.pageTop) {
            EXPECT_EQ(sheet.Top + window().OffsetY, *c.pageTop);
        }

        // The mark is what differs from a fresh painting: colours inverted in a rectangle.
        const QImage marked = shownBox();
        const QImage fresh = grabBox();
        ASSERT_EQ(marked.size(), fresh.size());
        QRect mark;
        bool inverted = true;
        for (int y = 0; y < fresh.height(); ++y) {
            for (int x = 0; x < fresh.width(); ++x) {
                if (marked.pixel(x, y) == fresh.pixel(x, y)) continue;
                mark |= QRect(x, y, 1, 1);
                inverted &= (marked.pixel(x, y) & 0xFFFFFF) == (~fresh.pixel(x, y) & 0xFFFFFF);
            }
        }
        ASSERT_FALSE(mark.isEmpty());
        EXPECT_TRUE(inverted);
        int changed = 0;
        for (int y = mark.top(); y <= mark.bottom(); ++y)
            for (int x = mark.left(); x <= mark.right(); ++x)
                changed += marked.pixel(x, y) != fresh.pixel(x, y);
        EXPECT_EQ(changed, mark.width() * mark.height()) << "the mark is a full rectangle";
        // Within the box, and over the ink of the hit's text (the only text in view).
        EXPECT_TRUE(QRect(0, 0, 400, 300).contains(mark));
        const QRect around = mark.adjusted(-20, -20, 20, 20) & fresh.rect();
        const Rect ink = test::inkBounds(fresh.copy(around));
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_TRUE(mark.contains(
            QRect(ink.left, ink.top, ink.width(), ink.height()).translated(around.topLeft())));
        if (!c.pageTop) {
            EXPECT_EQ(mark.bottom(), 299);
        }
    }
}

TEST_F(SearchTest, TwoPagesARowKeepTheHitsPageCurrentSoF3GoesOnAfterTheHit) {
    LastZoomMode = zmTwoPages;
    pages(4);
    addText(page(4), 0, {"total"});
    addText(page(4), 1, {"total"});
    showPages();
    find("total");
    EXPECT_EQ(hit(), "page 4 line 0");
    f3();
    EXPECT_EQ(hit(), "page 4 line 1");
}

// Page 2 holds a text before a type code of no kind; page 3 is damaged from its first entry.
TEST_F(SearchTest, ADamagedPageIsSearchedAsFarAsItReadsAndReportedOnce) {
    pages(4);
    addText(page(2), 0, {"total"});
    page(2).PageStream.writeU8(7);
    page(3).PageStream.writeU8(7);
    addText(page(4), 0, {"total"});
    showPages();
    MessageBoxes boxes;
    find("total");
    EXPECT_EQ(hit(), "page 2 line 0");
    EXPECT_EQ(window().PaintEnabled, 1);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].find("Page 2"), std::string::npos) << boxes.texts[0];
    // On past page 3, whose error comes once the hit is shown.
    f3();
    EXPECT_EQ(hit(), "page 4 line 0");
    EXPECT_NE(f3Error.find("Page 3"), std::string::npos) << f3Error;
    EXPECT_EQ(window().PaintEnabled, 1);
    // Within this search each page is reported once.
    window().PageNo = 1;
    f3();
    EXPECT_EQ(hit(), "page 2 line 0");
    f3();
    EXPECT_EQ(hit(), "page 4 line 0");
    EXPECT_EQ(f3Error, "");

    // Nothing found: the search went through to the end and reports the first damage.
    find("absent");
    EXPECT_EQ(hit(), "none");
    EXPECT_EQ(search().SearchPage, 4);
    EXPECT_EQ(window().PaintEnabled, 1);
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_NE(boxes.texts[1].find("Page 2"), std::string::npos) << boxes.texts[1];
}

// 1,000 pages of 757 × 1070 units at 100 % in a box of 400 × 300: one page in view.
TEST_F(SearchTest, ASearchThroughAThousandPagesLeavesOnlyThePageInViewBuilt) {
    pages(1000);
    addText(page(1000), 0, {"total"});
    showPages();
    EXPECT_EQ(cached(), std::vector<int>{0});
    find("absent");
    EXPECT_EQ(hit(), "none");
    EXPECT_LE(cached().size(), 1u);
    find("total");
    EXPECT_EQ(hit(), "page 1000 line 0");
    EXPECT_EQ(cached(), std::vector<int>{999});
    EXPECT_EQ(box().pagesInView(), std::vector<int>{999});
}

}  // namespace
}  // namespace fr
