// Cross-tabs in whole builds: products down the page, months across it, the cells of each
// row side by side and those that pass the page's right edge on the following page at the
// same height; per-column aggregates in the master footer beside its own figures, row totals
// in the cross footer and aggregates of records in the summary.
#include <sstream>
#include <tuple>

#include "building/ReportBuildFixture.h"
#include "document/TfrPageMetrics.h"
#include "platform/data/TfrUserDataset.h"

namespace fr {
namespace {

using test::PrintedObject;

// What a page shows of an object: name, left, top, first line.
using Shown = std::tuple<std::string, std::int32_t, std::int32_t, std::string>;

class CrossBandsTest : public test::ReportBuildTest {
protected:
    // The strips across: the row header, the months, the row total.
    static constexpr std::int32_t kHeaderLeft = kMargin, kHeaderWidth = 150;
    static constexpr std::int32_t kDataLeft = kHeaderLeft + kHeaderWidth, kDataWidth = 200;
    static constexpr std::int32_t kFooterLeft = kDataLeft + kDataWidth, kFooterWidth = 100;
    // Objects stand 4 units inside their strip.
    static constexpr std::int32_t kInset = 4;

    static TfrBandView& strip(TfrPage& page, std::uint8_t type, std::int32_t left,
                              std::int32_t width, const char* name, std::string source = {}) {
        TfrBandView& view = band(page, type, 0, 0, name, std::move(source));
        view.SetBounds(left, 0, width, 1000);
        return view;
    }

    void products() { numberedTable("Products", 3, "P"); }
    void months(int count) {
        database()->exec("CREATE TABLE months (id integer, name text)");
        const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun"};
        for (int i = 1; i <= count; ++i)
            database()->exec("INSERT INTO months VALUES (?, ?)", {i, names[i - 1]});
        table("Months", "SELECT id, name FROM months ORDER BY id");
    }

    // Products (1 to 3) by months: a cell shows product id × month id. The master header
    // names the months, the cross footer totals each row, the master footer sums up each
    // month, the summary the products. The page header numbers the pages. The months come
    // from source; month and monthId are what a cell shows of its month.
    TfrPage& crossTab(std::string source = "frMonths", const std::string& month = "[Months.name]",
                      const std::string& monthId = "[Months.id]") {
        TfrPage& page = newPage();
        band(page, kBandPageHeader, 40, 20, "PageHeader1").Flags |= kBandOnFirstPage;
        memo(page, "Head", 40, 40, {"Page [PAGE#] of [TOTALPAGES]"}, 300);
        band(page, kBandMasterHeader, 80, 20, "MasterHeader1");
        memo(page, "TitleRow", kHeaderLeft + kInset, 80, {"Product"}, 140);
        memo(page, "Title", kDataLeft + kInset, 80, {month + "/[COLUMN#]"}, 190);
        memo(page, "TitleTotal", kFooterLeft + kInset, 80, {"Total"}, 90);
        band(page, kBandMasterData, 120, 20, "MasterData1", "frProducts");
        memo(page, "Name", kHeaderLeft + kInset, 120, {"[Products.name]"}, 140);
        const std::string cell = "[Products.id] * " + monthId;
        memo(page, "Cell", kDataLeft + kInset, 120, {"[" + cell + "]"}, 190);
        memo(page, "RowTotal", kFooterLeft + kInset, 120, {"[SUM(" + cell + ")]"}, 90);
        band(page, kBandMasterFooter, 160, 120, "MasterFooter1");
        memo(page, "SumLabel", kHeaderLeft + kInset, 160, {"Sum"}, 140);
        // Beside the strips: the footer's own figures, of records.
        memo(page, "FooterCount", 500, 160, {"[COUNT(MasterData1)]"}, 150);
        memo(page, "FooterSum", 500, 180, {"[SUM([Products.id], MasterData1)]"}, 150);
        // A key longer than 255 characters: an expression padded with " + 0".
        std::string padded = cell;
        while (padded.size() < 300)
            padded += " + 0";
        const std::pair<const char*, std::string> columnFigures[] = {
            {"ColSum", "SUM(" + cell + ", MasterData1)"},
            {"ColMin", "MIN(" + cell + ", MasterData1)"},
            {"ColMax", "MAX(" + cell + ", MasterData1)"},
            {"ColAvg", "AVG(" + cell + ", MasterData1)"},
            {"ColCount", "COUNT(MasterData1)"},
            {"ColLong", "SUM(" + padded + ", MasterData1)"},
        };
        std::int32_t top = 160;
        for (const auto& [name, call] : columnFigures) {
            memo(page, name, kDataLeft + kInset, top, {"[" + call + "]"}, 190);
            top += 20;
        }
        // Beside the strips: no cross object, so it adds once per record.
        band(page, kBandReportSummary, 300, 60, "ReportSummary1");
        memo(page, "Total", 500, 300, {"[SUM([Products.id], MasterData1)]"}, 150);
        memo(page, "Count", 500, 320, {"[COUNT(MasterData1)]"}, 150);
        memo(page, "Average", 500, 340, {"[AVG([Products.id], MasterData1)]"}, 150);
        strip(page, kBandCrossHeader, kHeaderLeft, kHeaderWidth, "CrossHeader1");
        strip(page, kBandCrossData, kDataLeft, kDataWidth, "CrossData1", std::move(source));
        strip(page, kBandCrossFooter, kFooterLeft, kFooterWidth, "CrossFooter1");
        return page;
    }

    std::int32_t contentRight() const {
        return report.Pages->PageAt(0).Metrics[TfrPageMetrics::PaperWidthUnits] - kMargin;
    }

    std::vector<Shown> shown(int index) const {
        std::vector<Shown> all;
        for (const PrintedObject& o : printed(index))
            all.emplace_back(o.name, o.left, o.top, o.lines.empty() ? "" : o.lines.front());
        return all;
    }

    // The footer's figures of month m (from 1), in cell order, at left.
    static void columnFigures(std::vector<Shown>& page, int m, std::int32_t left,
                              std::int32_t top) {
        const std::string sum = std::to_string(6 * m);
        const std::string figures[][2] = {
            {"ColSum", sum},
            {"ColMin", std::to_string(m)},
            {"ColMax", std::to_string(3 * m)},
            {"ColAvg", std::to_string(2 * m)},  // by the month's three cells
            {"ColCount", "3"},
            {"ColLong", sum},
        };
        for (const auto& [name, text] : figures) {
            page.emplace_back(name, left, top, text);
            top += 20;
        }
    }
};

// Four months at 200 units each: two fit beside the row header, months 3 and 4 and the row
// total go on the second page at the same heights. The page header shows on both pages.
TEST_F(CrossBandsTest, CellsThatPassTheRightEdgeGoOnAtTheSameHeightOnTheNextPage) {
    FR_NEED_DATABASE();
    products();
    months(4);
    crossTab();
    report.DoublePass = 1;
    ASSERT_TRUE(build());
    EXPECT_EQ(ErrorText, "");
    // Two months fit beside the row header, a third does not.
    ASSERT_LE(kDataLeft + 2 * kDataWidth, contentRight());
    ASSERT_GT(kDataLeft + 3 * kDataWidth, contentRight());
    ASSERT_EQ(pageCount(), 2);

    // Rows: page header, titles, three products, footer (120), summary.
    const std::int32_t titles = kMargin + 20, footer = titles + 20 + 3 * 20;
    const std::int32_t first = kDataLeft + kInset, second = kDataLeft + kDataWidth + kInset;
    // On the continuation page the cells start at the left margin.
    const std::int32_t third = kMargin + kInset, fourth = kMargin + kDataWidth + kInset;
    const std::int32_t total = kMargin + 2 * kDataWidth + kInset;

    std::vector<Shown> one = {
        {"Head", 40, kMargin, "Page 1 of 2"},
        {"TitleRow", kHeaderLeft + kInset, titles, "Product"},
        {"Title", first, titles, "Jan/1"},
        {"Title", second, titles, "Feb/2"},
    };
    std::vector<Shown> two = {
        {"Head", 40, kMargin, "Page 2 of 2"},
        {"Title", third, titles, "Mar/3"},
        {"Title", fourth, titles, "Apr/4"},
        {"TitleTotal", total, titles, "Total"},
    };
    for (int p = 1; p <= 3; ++p) {
        const std::int32_t top = titles + 20 * p;
        one.emplace_back("Name", kHeaderLeft + kInset, top, "P" + std::to_string(p));
        one.emplace_back("Cell", first, top, std::to_string(p));
        one.emplace_back("Cell", second, top, std::to_string(2 * p));
        two.emplace_back("Cell", third, top, std::to_string(3 * p));
        two.emplace_back("Cell", fourth, top, std::to_string(4 * p));
        two.emplace_back("RowTotal", total, top, std::to_string(10 * p));
    }
    one.emplace_back("FooterCount", 500, footer, "3");
    one.emplace_back("FooterSum", 500, footer + 20, "6");
    one.emplace_back("SumLabel", kHeaderLeft + kInset, footer, "Sum");
    columnFigures(one, 1, first, footer);
    columnFigures(one, 2, second, footer);
    columnFigures(two, 3, third, footer);
    columnFigures(two, 4, fourth, footer);
    // The summary goes on on the rows' own page.
    const std::int32_t summary = footer + 120;
    one.emplace_back("Total", 500, summary, "6");
    one.emplace_back("Count", 500, summary + 20, "3");
    one.emplace_back("Average", 500, summary + 40, "2");
    EXPECT_EQ(shown(0), one);
    EXPECT_EQ(shown(1), two);
}

// With RepeatHeader the row header starts every continuation page; with no month at all a
// row is its header and its total, side by side, also in the master footer.
TEST_F(CrossBandsTest, ARepeatedRowHeaderStartsTheContinuationAndNoMonthsGiveNoCells) {
    FR_NEED_DATABASE();
    products();
    months(4);
    TfrPage& page = crossTab();
    TfrBandView* header = dynamic_cast<TfrBandView*>(page.ObjectByName("CrossHeader1"));
    ASSERT_NE(header, nullptr);
    header->Flags |= kBandRepeatHeader;
    ASSERT_TRUE(build());
    EXPECT_EQ(ErrorText, "");
    ASSERT_EQ(pageCount(), 2);
    const std::int32_t titles = kMargin + 20;
    const std::int32_t third = kDataLeft + kInset, fourth = kDataLeft + kDataWidth + kInset;
    const std::vector<PrintedObject> names = printed(1, "Name");
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0].left, kMargin + kInset);
    EXPECT_EQ(names[0].top, titles + 20);
    EXPECT_EQ(names[2].lines, std::vector<std::string>{"P3"});
    std::vector<std::pair<std::int32_t, std::string>> cells;
    for (const PrintedObject& o : printed(1, "Cell"))
        cells.emplace_back(o.left, o.lines.front());
    EXPECT_EQ(cells, (std::vector<std::pair<std::int32_t, std::string>>{{third, "3"},
                                                                        {fourth, "4"},
                                                                        {third, "6"},
                                                                        {fourth, "8"},
                                                                        {third, "9"},
                                                                        {fourth, "12"}}));
    const std::vector<PrintedObject> totals = printed(1, "RowTotal");
    ASSERT_EQ(totals.size(), 3u);
    EXPECT_EQ(totals[0].left, kDataLeft + 2 * kDataWidth + kInset);
}

TEST_F(CrossBandsTest, ACrossDataSetWithoutRecordsPrintsNoDataCells) {
    FR_NEED_DATABASE();
    products();
    months(0);
    crossTab();
    ASSERT_TRUE(build());
    EXPECT_EQ(ErrorText, "");
    ASSERT_EQ(pageCount(), 1);
    for (const char* name : {"Title", "Cell", "ColSum", "ColCount"})
        EXPECT_EQ(printed(0, name).size(), 0u) << name;
    // The total follows the row header at once.
    const std::vector<PrintedObject> totals = printed(0, "RowTotal");
    ASSERT_EQ(totals.size(), 3u);
    EXPECT_EQ(totals[0].left, kDataLeft + kInset);
    EXPECT_EQ(totals[0].lines, std::vector<std::string>{"0"});
    EXPECT_EQ(textsOf("Total"), std::vector<std::string>{"6"});
}

// A page header that crosses the months names them on every page: its own cells go on on
// the continuation page, which it does not print on again.
TEST_F(CrossBandsTest, APageHeaderCrossingTheMonthsNamesThemOnEveryPage) {
    FR_NEED_DATABASE();
    numberedTable("Products", 60, "P");
    months(4);
    TfrPage& page = newPage();
    band(page, kBandPageHeader, 40, 20, "PageHeader1").Flags |= kBandOnFirstPage;
    memo(page, "Title", kDataLeft + kInset, 40, {"[Months.name]/[COLUMN#]"}, 190);
    band(page, kBandMasterData, 120, 20, "MasterData1", "frProducts");
    memo(page, "Cell", kDataLeft + kInset, 120, {"[[Products.id] * [Months.id]]"}, 190);
    strip(page, kBandCrossData, kDataLeft, kDataWidth, "CrossData1", "frMonths");
    limitPages(8);
    ASSERT_TRUE(build());
    EXPECT_EQ(ErrorText, "");
    ASSERT_FALSE(runaway());
    ASSERT_EQ(pageCount(), 4);  // two pages down, each continued once
    const std::vector<std::string> firstMonths = {"Jan/1", "Feb/2"},
                                   lastMonths = {"Mar/3", "Apr/4"};
    for (int i = 0; i < 4; ++i) {
        std::vector<std::string> titles;
        for (const PrintedObject& o : printed(i, "Title")) {
            titles.push_back(o.lines.front());
            EXPECT_EQ(o.top, kMargin);
        }
        EXPECT_EQ(titles, i % 2 == 0 ? firstMonths : lastMonths) << "page " << i;
    }
    // Each row's four cells: two on its page, two on the continuation.
    const std::size_t rows = printed(0, "Cell").size() / 2;
    EXPECT_EQ(printed(1, "Cell").size(), 2 * rows);
    EXPECT_EQ(printed(2, "Cell").size() + printed(3, "Cell").size(), 4 * (60 - rows));
    const std::vector<PrintedObject> next = printed(3, "Cell");
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next[0].top, kMargin + 20);
    EXPECT_EQ(next[0].left, kMargin + kInset);
    EXPECT_EQ(next[0].lines, std::vector<std::string>{std::to_string(3 * (rows + 1))});
}

// Group footers that cross the months: each group's sum per month, beside the group's own
// count; both start again at the next group.
TEST_F(CrossBandsTest, AGroupFooterCrossingTheMonthsSumsEachGroupPerMonth) {
    FR_NEED_DATABASE();
    numberedTable("Products", 4, "P");
    months(2);
    TfrPage& page = newPage();
    band(page, kBandGroupHeader, 60, 20, "GroupHeader1", "([Products.id] + 1) div 2");
    band(page, kBandMasterData, 120, 20, "MasterData1", "frProducts");
    memo(page, "Cell", kDataLeft + kInset, 120, {"[[Products.id] * [Months.id]]"}, 190);
    band(page, kBandGroupFooter, 160, 20, "GroupFooter1");
    memo(page, "GroupSum", kDataLeft + kInset, 160,
         {"[SUM([Products.id] * [Months.id], MasterData1)]"}, 190);
    memo(page, "GroupCount", 500, 160, {"[COUNT(MasterData1)]"}, 100);
    strip(page, kBandCrossData, kDataLeft, kDataWidth, "CrossData1", "frMonths");
    ASSERT_TRUE(build());
    EXPECT_EQ(ErrorText, "");
    // Products 1 and 2, then 3 and 4: 3 and 7 times the month.
    EXPECT_EQ(textsOf("GroupSum"), (std::vector<std::string>{"3", "6", "7", "14"}));
    EXPECT_EQ(textsOf("GroupCount"), (std::vector<std::string>{"2", "2"}));
}

// A build stopped while a band's cells made a continuation page makes no page after it,
// also where the band would start a new page.
TEST_F(CrossBandsTest, ABuildStoppedByACellsPageMakesNoFurtherPage) {
    TfrPage& page = newPage();
    band(page, kBandReportTitle, 40, 20, "ReportTitle1").Flags |= kBandFormNewPage;
    memo(page, "Title", kDataLeft + kInset, 40, {"[COLUMN#]"}, 190);
    band(page, kBandMasterData, 120, 20, "MasterData1", "3");
    strip(page, kBandCrossData, kDataLeft, kDataWidth, "CrossData1", "4");
    limitPages(1);
    build();
    EXPECT_TRUE(runaway());
    EXPECT_EQ(pageCount(), 2);
    // The loop stops after the cell that made the page.
    EXPECT_EQ(textsOf("Title"), (std::vector<std::string>{"1", "2", "3"}));
}

// Cross data fed by the host that depends on the product: product p has 4 - p months, and
// none once the products have ended. The master footer still gets a cell for each of the
// most months a row had, each counting the rows that had that month.
class MonthsOfProduct : public TfrUserDataset {
public:
    MonthsOfProduct(Component* owner, DataSet& products) : TfrUserDataset(owner) {
        Name = "frProductMonths";
        OnFirst = [this](TfrUserDataset&) { at_ = 0; };
        OnNext = [this](TfrUserDataset&) { ++at_; };
        OnCheckEOF = [this, &products](TfrUserDataset&, bool& eof) {
            eof = products.eof() || at_ >= 4 - products.fieldByName("id").value().toInt();
        };
    }

private:
    int at_ = 0;
};

TEST_F(CrossBandsTest, AMasterFooterGetsAsManyCellsAsTheLongestRow) {
    FR_NEED_DATABASE();
    DataSet& productData = numberedTable("Products", 3, "P");
    MonthsOfProduct productMonths(&form, productData);
    crossTab("frProductMonths", "M", "[COLUMN#]");
    ASSERT_TRUE(build());
    EXPECT_EQ(ErrorText, "");
    std::vector<std::string> counts;
    for (int i = 0; i < pageCount(); ++i) {
        for (const PrintedObject& o : printed(i, "ColCount"))
            counts.push_back(o.lines.front());
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(printed(0, "Cell").size(), 3u + 2u + 1u - 1u);  // the third month goes on
}

}  // namespace
}  // namespace fr
