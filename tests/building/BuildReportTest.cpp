// Reports built from templates and SQLite data, their prepared pages read back object by
// object: page headers and footers, data bands and their footers, page breaks where the room
// ends, texts split across pages, master and detail records with child bands, sub-reports,
// band and page columns, bands hidden by their scripts.
#include <QApplication>
#include <QLineEdit>
#include <map>

#include "building/ReportBuildFixture.h"
#include "document/ObjectFactory.h"
#include "document/TfrControl.h"
#include "document/TfrSubReportView.h"
#include "platform/CodePage.h"
#include "platform/data/TfrUserDataset.h"

namespace fr {
namespace {

using test::add;
using test::addPage;
using test::PrintedObject;

class BuildReportTest : public test::ReportBuildTest {
protected:
    // The first line and the top of every object of a prepared page, in the order written.
    std::vector<std::pair<std::string, std::int32_t>> linesAndTops(int index) const {
        std::vector<std::pair<std::string, std::int32_t>> seen;
        for (const PrintedObject& object : printed(index))
            seen.emplace_back(object.lines.empty() ? "" : object.lines.front(), object.top);
        return seen;
    }
    // Texts printed one below the other from top, each with its band's height.
    static std::vector<std::pair<std::string, std::int32_t>> stacked(
        std::int32_t top, const std::vector<std::pair<std::string, std::int32_t>>& texts) {
        std::vector<std::pair<std::string, std::int32_t>> expected;
        for (const auto& [text, height] : texts) {
            expected.emplace_back(text, top);
            top += height;
        }
        return expected;
    }
};

// The lines of the current order of a master data set, as a host feeds records of its own.
class OrderLines : public TfrUserDataset {
public:
    OrderLines(Component* owner, DataSet& orders, std::map<int, std::vector<std::string>> lines)
        : TfrUserDataset(owner), orders_(orders), lines_(std::move(lines)) {
        Name = "frLines";
        OnFirst = [this](TfrUserDataset&) { at_ = 0; };
        OnNext = [this](TfrUserDataset&) { ++at_; };
        OnCheckEOF = [this](TfrUserDataset&, bool& eof) { eof = at_ >= current().size(); };
    }
    std::string text() const { return at_ < current().size() ? current()[at_] : std::string(); }

private:
    const std::vector<std::string>& current() const {
        static const std::vector<std::string> none;
        auto found = lines_.find(orders_.fieldByName("id").value().toInt());
        return found == lines_.end() ? none : found->second;
    }

    DataSet& orders_;
    std::map<int, std::vector<std::string>> lines_;
    std::size_t at_ = 0;
};

// Page header 40 high, Master data 40 high over 30 items, a footer whose long text splits,
// and a page footer 30 high.
TEST_F(BuildReportTest, AListBreaksItsPagesWhereTheRoomEndsAndSplitsALongTextAcrossPages) {
    FR_NEED_DATABASE();
    numberedTable("Items", 30, "Item ");
    TfrPage& page = newPage();
    band(page, kBandPageHeader, 36, 40, "PageHeader1");
    memo(page, "Header", 36, 36, {"Header"});
    band(page, kBandMasterData, 100, 40, "MasterData1", "frItems");
    memo(page, "Item", 50, 105, {"[Items.name]"});
    TfrBandView& footer = band(page, kBandMasterFooter, 160, 60, "MasterFooter1");
    footer.Flags |= kFlagStretched | kBandBreaked;
    memo(page, "End", 36, 160, {"End of list"});
    std::vector<std::string> longText;
    for (int i = 1; i <= 80; ++i)
        longText.push_back("Line " + std::to_string(i));
    TfrMemoView& notes = memo(page, "Notes", 36, 180, longText, 300, 20);
    notes.Flags = kFlagStretched;
    band(page, kBandPageFooter, 900, 30, "PageFooter1");
    memo(page, "Footer", 36, 900, {"Footer"});
    const std::int32_t bottomLimit = contentBottom() - 30;

    ASSERT_TRUE(build());
    EXPECT_EQ(ErrorText, "");
    // The records start below the page header, 40 apart, as long as a record ends above
    // the page footer.
    const std::int32_t bodyTop = kMargin + 40;
    const int perPage = (bottomLimit - bodyTop) / 40;
    ASSERT_LT(perPage, 30);
    ASSERT_GE(pageCount(), 3);
    int item = 1;
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        const std::vector<PrintedObject> header = printed(p, "Header");
        ASSERT_EQ(header.size(), 1u);
        EXPECT_EQ(header[0].top, kMargin);
        EXPECT_EQ(header[0].left, 36);
        const std::vector<PrintedObject> items = printed(p, "Item");
        ASSERT_EQ(items.size(), static_cast<std::size_t>(p == 0 ? perPage : 30 - perPage));
        for (std::size_t i = 0; i < items.size(); ++i, ++item) {
            EXPECT_EQ(items[i].top, bodyTop + 40 * static_cast<std::int32_t>(i) + 5);
            EXPECT_EQ(items[i].left, 50);
            EXPECT_EQ(items[i].lines, std::vector<std::string>{"Item " + std::to_string(item)});
        }
    }
    // Every page has its footer at the bottom limit, the header and footer once.
    for (int p = 0; p < pageCount(); ++p) {
        const std::vector<PrintedObject> pageFooter = printed(p, "Footer");
        ASSERT_EQ(pageFooter.size(), 1u) << p;
        EXPECT_EQ(pageFooter[0].top, bottomLimit) << p;
    }
    // The master footer follows the last record; its long text runs on to the next page,
    // where it goes on below the page header, each line once and in order.
    const std::int32_t footerTop = bodyTop + 40 * (30 - perPage);
    const std::vector<PrintedObject> end = printed(1, "End");
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].top, footerTop);
    const std::vector<PrintedObject> first = printed(1, "Notes");
    const std::vector<PrintedObject> rest = printed(2, "Notes");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(first[0].top, footerTop + 20);
    EXPECT_EQ(rest[0].top, bodyTop);
    EXPECT_FALSE(first[0].lines.empty());
    EXPECT_FALSE(rest[0].lines.empty());
    // The part on the first page ends above the page footer.
    EXPECT_LE(first[0].top + first[0].height, bottomLimit);
    std::vector<std::string> joined = first[0].lines;
    joined.insert(joined.end(), rest[0].lines.begin(), rest[0].lines.end());
    EXPECT_EQ(joined, longText);
    EXPECT_EQ(pageCount(), 3);
}

TEST_F(BuildReportTest, MasterRecordsPrintWithTheirChildBandsAndTheirDetailRecords) {
    FR_NEED_DATABASE();
    DataSet& orders = numberedTable("Orders", 3, "Order ");
    OrderLines lines(&form, orders, {{1, {"a", "b"}}, {3, {"c"}}});
    report.OnGetValue = [&lines](const std::string& name, Variant& value) {
        if (CodePage::ansi().sameText(name, "LineText")) value = lines.text();
    };
    struct Case {
        bool printIfSubsetEmpty;
        std::vector<std::pair<std::string, std::int32_t>> texts;
    };
    // Order 2 has no lines: it prints only when its band prints when its subset is empty.
    const Case cases[] = {
        {false,
         {{"Order 1", 30},
          {"child of Order 1", 20},
          {"a", 20},
          {"b", 20},
          {"Order 3", 30},
          {"child of Order 3", 20},
          {"c", 20}}},
        {true,
         {{"Order 1", 30},
          {"child of Order 1", 20},
          {"a", 20},
          {"b", 20},
          {"Order 2", 30},
          {"child of Order 2", 20},
          {"Order 3", 30},
          {"child of Order 3", 20},
          {"c", 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printIfSubsetEmpty);
        report.Pages->ClearPages();
        TfrPage& page = newPage();
        TfrBandView& master = band(page, kBandMasterData, 100, 30, "MasterData1", "frOrders");
        master.ChildBand = "Child1";
        if (c.printIfSubsetEmpty) master.Flags |= kBandPrintIfSubsetEmpty;
        memo(page, "Order", 36, 100, {"[Orders.name]"});
        band(page, kBandChild, 140, 20, "Child1");
        memo(page, "Child", 36, 140, {"child of [Orders.name]"});
        band(page, kBandDetailData, 180, 20, "DetailData1", "frLines");
        memo(page, "Line", 60, 180, {"[LineText]"});
        ASSERT_TRUE(build());
        EXPECT_EQ(ErrorText, "");
        ASSERT_EQ(pageCount(), 1);
        EXPECT_EQ(linesAndTops(0), stacked(kMargin, c.texts));
        EXPECT_EQ(printed(0, "Line")[0].left, 60);
    }
}

// A sub-report in the report title prints its page's 30 colours at its own place, on as
// many pages as they need; what follows the title prints below them.
TEST_F(BuildReportTest, ASubReportPrintsItsPageAtItsPlaceAndGoesOnOnTheNextPage) {
    FR_NEED_DATABASE();
    numberedTable("Colors", 30, "Color ");
    TfrPage& main = newPage();
    band(main, kBandReportTitle, 36, 50, "ReportTitle1");
    auto& sub = add<TfrSubReportView>(main, "SubReport1");
    sub.SetBounds(200, 40, 300, 40);
    sub.PageIndex = 1;
    band(main, kBandReportSummary, 300, 20, "ReportSummary1");
    memo(main, "Summary", 36, 300, {"Summary"});
    TfrPage& colors = newPage();
    band(colors, kBandMasterData, 50, 40, "MasterData2", "frColors");
    memo(colors, "Color", 36, 50, {"[Colors.name]"});
    ASSERT_TRUE(build());
    EXPECT_EQ(ErrorText, "");
    ASSERT_EQ(pageCount(), 2);  // the sub-report's page is not built on its own
    // The sub-report starts at the object's top within the title: 36 + 4.
    const std::int32_t start = kMargin + 4;
    const int onFirstPage = (contentBottom() - start) / 40;
    const std::vector<PrintedObject> first = printed(0, "Color");
    const std::vector<PrintedObject> second = printed(1, "Color");
    ASSERT_EQ(first.size(), static_cast<std::size_t>(onFirstPage));
    ASSERT_EQ(second.size(), static_cast<std::size_t>(30 - onFirstPage));
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].top, start + 40 * static_cast<std::int32_t>(i));
        EXPECT_EQ(first[i].left, 36 + 200);
    }
    for (std::size_t i = 0; i < second.size(); ++i) {
        EXPECT_EQ(second[i].top, kMargin + 40 * static_cast<std::int32_t>(i));
        EXPECT_EQ(second[i].left, 36 + 200);
    }
    EXPECT_EQ(textsOf("Color").back(), "Color 30");
    const std::vector<PrintedObject> summary = printed(1, "Summary");
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0].top, kMargin + 40 * static_cast<std::int32_t>(second.size()));
}

TEST_F(BuildReportTest, BandColumnsPrintRecordsSideBySideAndRowsBelowEachOther) {
    FR_NEED_DATABASE();
    numberedTable("Items", 7, "Item ");
    TfrPage& page = newPage();
    TfrBandView& master = band(page, kBandMasterData, 100, 30, "MasterData1", "frItems");
    master.Columns = 3;
    master.ColumnWidth = 200;
    master.ColumnGap = 20;
    memo(page, "Item", 50, 100, {"[Items.name]"});
    band(page, kBandReportSummary, 200, 20, "ReportSummary1");
    memo(page, "End", 36, 200, {"End"});
    ASSERT_TRUE(build());
    const std::vector<PrintedObject> items = printed(0, "Item");
    ASSERT_EQ(items.size(), 7u);
    for (std::int32_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].left, 50 + (i % 3) * 220);
        EXPECT_EQ(items[i].top, kMargin + (i / 3) * 30);
    }
    // The summary goes below the last row.
    EXPECT_EQ(printed(0, "End").at(0).top, kMargin + 3 * 30);
}

TEST_F(BuildReportTest, PageColumnsFillOneAfterTheOtherThenTheNextPage) {
    FR_NEED_DATABASE();
    numberedTable("Items", 60, "Item ");
    TfrPage& page = newPage();
    page.Columns = 2;
    page.ColumnGap = 20;
    const std::int32_t columnWidth =
        (page.Metrics[TfrPageMetrics::PaperWidthUnits] - 2 * kMargin - 20) / 2;
    band(page, kBandMasterData, 100, 40, "MasterData1", "frItems");
    memo(page, "Item", 50, 100, {"[Items.name]"});
    ASSERT_TRUE(build());
    const int perColumn = (contentBottom() - kMargin) / 40;
    ASSERT_LT(2 * perColumn, 60);
    ASSERT_EQ(pageCount(), 2);
    const std::vector<PrintedObject> first = printed(0, "Item");
    ASSERT_EQ(first.size(), static_cast<std::size_t>(2 * perColumn));
    for (int i = 0; i < 2 * perColumn; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(first[i].left, 50 + (i / perColumn) * (columnWidth + 20));
        EXPECT_EQ(first[i].top, kMargin + (i % perColumn) * 40);
    }
    const std::vector<PrintedObject> second = printed(1, "Item");
    ASSERT_EQ(second.size(), static_cast<std::size_t>(60 - 2 * perColumn));
    EXPECT_EQ(second[0].left, 50);
    EXPECT_EQ(second[0].top, kMargin);
}

TEST_F(BuildReportTest, ABandWhoseScriptHidesItTakesNoRoom) {
    FR_NEED_DATABASE();
    numberedTable("Items", 9, "Item ");
    TfrPage& page = newPage();
    TfrBandView& master = band(page, kBandMasterData, 100, 30, "MasterData1", "frItems");
    master.ScriptLines = {"Visible := [Items.id] mod 3 <> 0"};
    memo(page, "Item", 50, 100, {"[Items.name]"});
    ASSERT_TRUE(build());
    EXPECT_EQ(ErrorText, "");
    EXPECT_EQ(linesAndTops(0), stacked(kMargin, {{"Item 1", 30},
                                                 {"Item 2", 30},
                                                 {"Item 4", 30},
                                                 {"Item 5", 30},
                                                 {"Item 7", 30},
                                                 {"Item 8", 30}}));
}

// Objects aligned to their left neighbour find it on their row. The build first places
// every aligned object on its template page, so each starts where its template row puts it;
// printed, a band's objects keep band-relative Tops while the object printed stands at the
// band's position. The row is then the band-relative Top, the page position for objects
// outside every band, and in a stretching band an object at the printed Top counts too.
TEST_F(BuildReportTest, AlignedObjectsFindTheirNeighboursOnTheRowOfTheirBand) {
    TfrPage& page = newPage();
    auto aligned = [&page](const char* name, std::int32_t left, std::int32_t top,
                           std::int32_t width) {
        memo(page, name, left, top, {name}, width).BandAlign = baLeft;
    };
    band(page, kBandMasterData, 100, 30, "MasterData1", "1");  // prints at 36
    aligned("A", 50, 110, 100);
    aligned("B", 300, 110, 100);
    aligned("F", 50, 120, 20);
    aligned("E", 300, 120, 100);
    aligned("N2", 40, 46, 20);  // outside every band, on B's printed row
    aligned("N", 60, 46, 30);
    TfrBandView& summary = band(page, kBandReportSummary, 400, 150, "ReportSummary1");
    summary.Flags |= kFlagStretched;  // prints at 66
    aligned("G0", 40, 410, 20);
    aligned("G", 300, 410, 100);
    aligned("H0", 40, 476, 10);  // 76 below the band's top: where G prints
    aligned("H", 200, 476, 50);
    ASSERT_TRUE(build());
    auto leftOf = [this](const char* name) { return printed(0, name).at(0).left; };
    EXPECT_EQ(leftOf("A"), kMargin);  // no neighbour: the content's left
    EXPECT_EQ(leftOf("F"), kMargin);
    EXPECT_EQ(leftOf("E"), kMargin + 20);  // after F, 20 below the band's top
    EXPECT_EQ(leftOf("N"), kMargin + 20);  // after N2 at 46 on the page
    EXPECT_EQ(leftOf("B"), 56 + 30);       // after N, at 46 on the page like B
    EXPECT_EQ(leftOf("H"), kMargin + 10);  // after H0
    EXPECT_EQ(leftOf("G"), 46 + 50);       // after H, at G's printed Top
}

TEST_F(BuildReportTest, ADialogPageDecidesWhetherTheReportIsBuilt) {
    test::TestEditControl::Register();
    struct Case {
        const char* script;  // the page script answers before the window shows
        bool accept;         // else the window is answered
        bool built;
    };
    const Case cases[] = {
        {"ModalResult := 1", false, true},
        {"ModalResult := 2", false, false},
        {"", true, true},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + (c.accept ? " accept" : " reject"));
        report.Pages->ClearPages();
        TfrPage& dialog = addPage(report);
        dialog.Type = 1;
        dialog.Caption = "Choose";
        if (*c.script) dialog.ScriptLines = {c.script};
        add<test::TestEditControl>(dialog, "Edit1").SetBounds(10, 20, 120, 24);
        TfrPage& page = newPage();
        memo(page, "Body", 36, 36, {"Body"});
        bool shown = false;
        if (!*c.script) {
            test::onModalDialog([&](QDialog& window) {
                shown = true;
                const auto* edit = window.findChild<QLineEdit*>();
                EXPECT_TRUE(edit && edit->geometry() == QRect(10, 20, 120, 24));
                EXPECT_EQ(window.windowTitle(), "Choose");
                if (c.accept) {
                    window.accept();
                } else {
                    window.reject();
                }
            });
        }
        int begun = 0;
        report.OnBeginPage = [&](std::int32_t) { ++begun; };
        EXPECT_EQ(build(), c.built);
        EXPECT_EQ(shown, !*c.script);
        EXPECT_EQ(pageCount(), c.built ? 1 : 0);
        EXPECT_EQ(begun, c.built ? 1 : 0);
        EXPECT_EQ(DialogCancelled, c.built ? 0 : 1);
    }
    // The windows went with the build.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QDialog*>(widget)) << widget->metaObject()->className();
}

}  // namespace
}  // namespace fr
