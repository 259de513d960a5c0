// The page and data loops on whole builds: groups with their headers and footers at every
// change, page headers and footers with the page count of a two-pass build, pages that
// continue on the previous one, bands shown by name from scripts, page breaks asked for by
// scripts, and data that fails while it is read.
#include "building/ReportBuildFixture.h"
#include "document/TfrGlobals.h"
#include "platform/TfrVariables.h"
#include "platform/data/DataSetError.h"
#include "platform/data/TfrUserDataset.h"

namespace fr {
namespace {

using test::PrintedObject;

class PageLoopsTest : public test::ReportBuildTest {
protected:
    void SetUp() override {
        test::ReportBuildTest::SetUp();
        limitPages(50);
    }
    // The first line of every object of a prepared page, in the order written.
    std::vector<std::string> lines(int index) const {
        std::vector<std::string> seen;
        for (const PrintedObject& object : printed(index))
            seen.push_back(object.lines.empty() ? "" : object.lines.front());
        return seen;
    }
    // The tops of every object of a prepared page, in the order written.
    std::vector<std::int32_t> tops(int index) const {
        std::vector<std::int32_t> seen;
        for (const PrintedObject& object : printed(index))
            seen.push_back(object.top);
        return seen;
    }
    // Tops of count bands of height stacked from top.
    static std::vector<std::int32_t> stacked(std::int32_t top, std::size_t count,
                                             std::int32_t height) {
        std::vector<std::int32_t> expected;
        for (std::size_t i = 0; i < count; ++i)
            expected.push_back(top + static_cast<std::int32_t>(i) * height);
        return expected;
    }
    // Sales (id, region, city) ordered by id: two regions, the first with two cities.
    void salesTable() {
        database()->exec("CREATE TABLE Sales (id integer, region text, city text)");
        const char* rows[][2] = {{"North", "Oslo"},
                                 {"North", "Oslo"},
                                 {"North", "Bergen"},
                                 {"South", "Rome"},
                                 {"South", "Rome"}};
        for (int i = 0; i < 5; ++i)
            database()->exec("INSERT INTO Sales VALUES (?, ?, ?)",
                             {i + 1, QString(rows[i][0]), QString(rows[i][1])});
        table("Sales", "SELECT id, region, city FROM Sales ORDER BY id");
    }
    // A group header on the condition with one text, 20 high.
    static TfrBandView& groupHeader(TfrPage& page, std::int32_t top, const char* name,
                                    const char* condition, const char* text) {
        TfrBandView& header = band(page, kBandGroupHeader, top, 20, name, condition);
        memo(page, (std::string(name) + "Text").c_str(), 36, top, {text});
        return header;
    }
    // A group footer with one text, 20 high.
    static void groupFooter(TfrPage& page, std::int32_t top, const char* name, const char* text) {
        band(page, kBandGroupFooter, top, 20, name);
        memo(page, (std::string(name) + "Text").c_str(), 36, top, {text});
    }
};

// Region (outer) and city (inner) groups over five records: the footers show the last
// record of their group, the inner footer prints before the outer one, and then the outer
// and the inner headers; LINE# counts within the innermost group.
TEST_F(PageLoopsTest, GroupsPrintTheirHeadersAndFootersAtEveryChangeInnermostFooterFirst) {
    FR_NEED_DATABASE();
    salesTable();
    struct Case {
        bool regionOnNewPage;
        std::vector<std::vector<std::string>> pages;
    };
    const std::vector<std::string> north = {"Region North",     "City Oslo",     "1 North Oslo 1",
                                            "2 North Oslo 2",   "end of Oslo",   "City Bergen",
                                            "3 North Bergen 1", "end of Bergen", "end of North"};
    const std::vector<std::string> south = {"Region South",   "City Rome",   "4 South Rome 1",
                                            "5 South Rome 2", "end of Rome", "end of South"};
    std::vector<std::string> all = north;
    all.insert(all.end(), south.begin(), south.end());
    all.push_back("Total");
    std::vector<std::string> southLast = south;
    southLast.push_back("Total");
    const Case cases[] = {{false, {all}}, {true, {north, southLast}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.regionOnNewPage);
        report.Pages->ClearPages();
        TfrPage& page = newPage();
        TfrBandView& region =
            groupHeader(page, 100, "Region", "[Sales.region]", "Region [Sales.region]");
        if (c.regionOnNewPage) region.Flags |= kBandFormNewPage;
        groupHeader(page, 130, "City", "[Sales.city]", "City [Sales.city]");
        band(page, kBandMasterData, 160, 20, "MasterData1", "frSales");
        memo(page, "Row", 50, 160, {"[Sales.id] [Sales.region] [Sales.city] [LINE#]"});
        // The first footer belongs to the innermost header.
        groupFooter(page, 190, "CityFooter", "end of [Sales.city]");
        groupFooter(page, 220, "RegionFooter", "end of [Sales.region]");
        band(page, kBandMasterFooter, 250, 20, "MasterFooter1");
        memo(page, "Total", 36, 250, {"Total"});
        ASSERT_TRUE(build());
        EXPECT_EQ(ErrorText, "");
        ASSERT_EQ(pageCount(), static_cast<int>(c.pages.size()));
        for (int p = 0; p < pageCount(); ++p) {
            SCOPED_TRACE(p);
            EXPECT_EQ(lines(p), c.pages[p]);
            EXPECT_EQ(tops(p), stacked(kMargin, c.pages[p].size(), 20));
        }
    }
}

// A group of the detail band stands between the master's groups on the page; the footers
// printed at a change of a master group are those of the master's inner groups only.
TEST_F(PageLoopsTest, TheFootersAtAGroupChangeAreThoseOfTheDataBandsOwnGroups) {
    FR_NEED_DATABASE();
    database()->exec("CREATE TABLE Orders (id integer, kind text)");
    for (const auto& [id, kind] : {std::pair{1, "a"}, {2, "a"}, {3, "b"}})
        database()->exec("INSERT INTO Orders VALUES (?, ?)", {id, QString(kind)});
    table("Orders", "SELECT id, kind FROM Orders ORDER BY id");
    TfrPage& page = newPage();
    groupHeader(page, 100, "GroupA", "[Orders.kind]", "A [Orders.kind]");
    groupHeader(page, 130, "GroupD", "1", "D").Master = "DetailData1";
    groupHeader(page, 160, "GroupB", "[Orders.id]", "B [Orders.id]");
    band(page, kBandMasterData, 190, 20, "MasterData1", "frOrders");
    memo(page, "Order", 36, 190, {"Order [Orders.id]"});
    band(page, kBandDetailData, 220, 20, "DetailData1", "1");
    memo(page, "Line", 36, 220, {"line"});
    // Footers go to the headers from the innermost on the page: B, D, A.
    groupFooter(page, 250, "FooterB", "end B [Orders.id]");
    groupFooter(page, 280, "FooterD", "end D");
    groupFooter(page, 310, "FooterA", "end A [Orders.kind]");
    ASSERT_TRUE(build());
    EXPECT_EQ(ErrorText, "");
    ASSERT_EQ(pageCount(), 1);
    EXPECT_EQ(lines(0),
              (std::vector<std::string>{
                  "A a", "B 1",     "Order 1", "D",    "line",  "end D",   "end B 1",  //
                  "B 2", "Order 2", "D",       "line", "end D", "end B 2", "end A a", "A b",
                  "B 3", "Order 3", "D",       "line", "end D", "end B 3", "end A b"}));
}

// A group header with RepeatHeader prints again at the top of every page its group runs
// on, with the group it heads; one without prints only where its group starts.
TEST_F(PageLoopsTest, AGroupHeaderThatRepeatsPrintsAgainBelowThePageHeaderOfEveryPage) {
    FR_NEED_DATABASE();
    database()->exec("CREATE TABLE Items (id integer, kind text)");
    for (int i = 1; i <= 60; ++i)
        database()->exec("INSERT INTO Items VALUES (?, ?)", {i, i <= 45 ? "A" : "B"});
    table("Items", "SELECT id, kind FROM Items ORDER BY id");
    for (const bool repeat : {true, false}) {
        SCOPED_TRACE(repeat);
        report.Pages->ClearPages();
        TfrPage& page = newPage();
        band(page, kBandPageHeader, 36, 30, "PageHeader1");
        memo(page, "Head", 36, 36, {"Head"});
        TfrBandView& kind = groupHeader(page, 100, "Kind", "[Items.kind]", "Kind [Items.kind]");
        if (repeat) kind.Flags |= kBandRepeatHeader;
        band(page, kBandMasterData, 130, 40, "MasterData1", "frItems");
        memo(page, "Row", 50, 130, {"[Items.id]"});
        ASSERT_TRUE(build());
        EXPECT_EQ(ErrorText, "");
        ASSERT_GE(pageCount(), 3);
        std::vector<std::string> rows = textsOf("Row");
        ASSERT_EQ(rows.size(), 60u);
        EXPECT_EQ(rows.back(), "60");
        int headers = 0;
        bool bMidPage = false;
        for (int p = 0; p < pageCount(); ++p) {
            SCOPED_TRACE(p);
            const std::vector<std::string> seen = lines(p);
            ASSERT_GE(seen.size(), 3u);
            EXPECT_EQ(seen[0], "Head");
            const int firstRow = std::stoi(printed(p, "Row").at(0).lines.at(0));
            const bool groupStarts = firstRow == 1 || firstRow == 46;
            const std::string kindOfFirst = firstRow <= 45 ? "Kind A" : "Kind B";
            // Right below the page header: the header of the group the page goes on with.
            if (repeat || groupStarts) {
                EXPECT_EQ(seen[1], kindOfFirst);
                EXPECT_EQ(printed(p, "KindText").at(0).top, kMargin + 30);
            } else {
                EXPECT_EQ(seen[1], std::to_string(firstRow));
            }
            for (std::size_t i = 1; i < seen.size(); ++i) {
                if (seen[i].rfind("Kind", 0) != 0) continue;
                ++headers;
                // A group's own header stands right before its first record.
                if (i == 1) continue;
                EXPECT_EQ(seen.at(i + 1), "46");
                bMidPage = true;
            }
        }
        EXPECT_EQ(headers, repeat ? pageCount() + (bMidPage ? 1 : 0) : 2);
    }
}

// More bands wait at once than a fixed queue would hold: 120 group headers queued before
// the first record all print, once, in their order.
TEST_F(PageLoopsTest, ThePendingBandsHoldEveryGroupHeaderOfADeepNesting) {
    TfrPage& page = newPage();
    std::vector<std::string> expected;
    for (int i = 0; i < 120; ++i) {
        const std::string name = "G" + std::to_string(i);
        band(page, kBandGroupHeader, 40 + 4 * i, 4, name.c_str(), "1");
        memo(page, (name + "Text").c_str(), 36, 40 + 4 * i, {name}, 100, 4);
        expected.push_back(name);
    }
    band(page, kBandMasterData, 600, 20, "MasterData1", "2");
    memo(page, "Row", 36, 600, {"Row [LINE#]"});
    ASSERT_TRUE(build());
    EXPECT_EQ(ErrorText, "");
    expected.push_back("Row 1");
    expected.push_back("Row 2");
    ASSERT_EQ(pageCount(), 1);
    EXPECT_EQ(lines(0), expected);
}

// A page header and footer showing "Page n of m": the counting pass gives m; a single
// pass knows no total.
TEST_F(PageLoopsTest, PageHeadersAndFootersCountThePagesOfATwoPassBuild) {
    FR_NEED_DATABASE();
    numberedTable("Items", 30, "Item ");
    for (const bool twoPass : {true, false}) {
        SCOPED_TRACE(twoPass);
        report.Pages->ClearPages();
        TfrPage& page = newPage();
        band(page, kBandPageHeader, 36, 30, "PageHeader1");
        memo(page, "Head", 36, 36, {"Page [PAGE#] of [TOTALPAGES]"});
        band(page, kBandMasterData, 100, 40, "MasterData1", "frItems");
        memo(page, "Item", 50, 100, {"[Items.name]"});
        band(page, kBandPageFooter, 900, 30, "PageFooter1");
        memo(page, "Foot", 36, 900, {"[PAGE#]/[TOTALPAGES]"});
        // The single pass follows the two-pass build, whose count it must not show.
        report.DoublePass = twoPass ? 1 : 0;
        int pagesBegun = 0;
        report.OnBeginPage = [&](std::int32_t) { ++pagesBegun; };
        ASSERT_TRUE(build());
        EXPECT_EQ(ErrorText, "");
        const int perPage = (contentBottom() - 30 - (kMargin + 30)) / 40;
        const int pages = (30 + perPage - 1) / perPage;
        ASSERT_GE(pages, 2);
        ASSERT_EQ(pageCount(), pages);
        // Both passes begin every page.
        EXPECT_EQ(pagesBegun, twoPass ? 2 * pages : pages);
        const std::string total = twoPass ? std::to_string(pages) : "0";
        std::vector<std::string> heads, feet;
        for (int p = 1; p <= pages; ++p) {
            heads.push_back("Page " + std::to_string(p) + " of " + total);
            feet.push_back(std::to_string(p) + "/" + total);
        }
        EXPECT_EQ(textsOf("Head"), heads);
        EXPECT_EQ(textsOf("Foot"), feet);
        EXPECT_EQ(TotalPageCount, twoPass ? pages : 0);
        // The two-pass flag comes back with the template.
        EXPECT_EQ(report.DoublePass != 0, twoPass);
        EXPECT_EQ(textsOf("Item").back(), "Item 30");
    }
}

// OnFirstPage and OnLastPage of the page footer over a report of three pages.
TEST_F(PageLoopsTest, ThePageFooterKeepsToTheFirstAndLastPagesItIsAllowed) {
    struct Case {
        std::uint16_t flags;
        std::vector<int> pagesWithFooter;
    };
    const Case cases[] = {
        {kBandOnFirstPage | kBandOnLastPage, {0, 1, 2}},
        {kBandOnLastPage, {1, 2}},
        {kBandOnFirstPage, {0, 1}},
        {0, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        report.Pages->ClearPages();
        TfrPage& page = newPage();
        TfrBandView& master = band(page, kBandMasterData, 100, 30, "MasterData1", "3");
        master.Flags |= kBandFormNewPage;
        memo(page, "Row", 36, 100, {"Row [LINE#]"});
        TfrBandView& footer = band(page, kBandPageFooter, 900, 30, "PageFooter1");
        footer.Flags = c.flags;
        memo(page, "Foot", 36, 900, {"Foot [PAGE#]"});
        ASSERT_TRUE(build());
        ASSERT_EQ(pageCount(), 3);
        std::vector<int> with;
        for (int p = 0; p < 3; ++p) {
            const std::vector<PrintedObject> foot = printed(p, "Foot");
            if (foot.empty()) continue;
            with.push_back(p);
            EXPECT_EQ(foot.at(0).lines.at(0), "Foot " + std::to_string(p + 1));
            EXPECT_EQ(foot.at(0).top, contentBottom() - 30);
        }
        EXPECT_EQ(with, c.pagesWithFooter);
        EXPECT_EQ(textsOf("Row"), (std::vector<std::string>{"Row 1", "Row 2", "Row 3"}));
    }
}

// Two page columns with a column header and footer: each column ends with its footer and
// the next starts at the header's top, shifted by a column and its gap; after the second
// a new page starts. The summary follows the last column footer.
TEST_F(PageLoopsTest, PageColumnsEachGetTheirHeaderAndFooter) {
    TfrPage& page = newPage();
    page.Columns = 2;
    page.ColumnGap = 20;
    const std::int32_t columnWidth =
        (page.Metrics[TfrPageMetrics::PaperWidthUnits] - 2 * kMargin - 20) / 2;
    const int perColumn = (contentBottom() - (kMargin + 20) - 20) / 40;
    band(page, kBandColumnHeader, 36, 20, "ColumnHeader1");
    memo(page, "Head", 36, 36, {"CH"});
    band(page, kBandMasterData, 100, 40, "MasterData1", std::to_string(2 * perColumn + 3));
    memo(page, "Row", 36, 100, {"Row [LINE#]"});
    band(page, kBandColumnFooter, 200, 20, "ColumnFooter1");
    memo(page, "Foot", 36, 200, {"CF"});
    band(page, kBandReportSummary, 300, 20, "ReportSummary1");
    memo(page, "Sum", 36, 300, {"Sum"});
    ASSERT_TRUE(build());
    EXPECT_EQ(ErrorText, "");
    ASSERT_EQ(pageCount(), 2);
    struct Seen {
        std::string text;
        std::int32_t left, top;
        bool operator==(const Seen&) const = default;
    };
    auto column = [&](int index, int first, int count) {
        const std::int32_t left = kMargin + index * (columnWidth + 20);
        std::vector<Seen> expected{{"CH", left, kMargin}};
        for (int i = 0; i < count; ++i)
            expected.push_back({"Row " + std::to_string(first + i), left, kMargin + 20 + 40 * i});
        expected.push_back({"CF", left, kMargin + 20 + 40 * count});
        return expected;
    };
    auto seen = [&](int index) {
        std::vector<Seen> objects;
        for (const PrintedObject& o : printed(index))
            objects.push_back({o.lines.at(0), o.left, o.top});
        return objects;
    };
    std::vector<Seen> first = column(0, 1, perColumn);
    for (const Seen& s : column(1, perColumn + 1, perColumn))
        first.push_back(s);
    EXPECT_EQ(seen(0), first);
    std::vector<Seen> second = column(0, 2 * perColumn + 1, 3);
    second.push_back({"Sum", kMargin, kMargin + 20 + 40 * 3 + 20});
    EXPECT_EQ(seen(1), second);
}

// The second template page continues below the first one's last band, unless that page is
// full or no page has been built yet.
TEST_F(PageLoopsTest, APageThatContinuesThePreviousOneStartsBelowItsLastBand) {
    enum class First { Short, Full, Empty };
    struct Case {
        const char* name;
        First first;
        int pages;
        bool below;  // the second page's records start below the first page's title
    };
    const Case cases[] = {
        {"below", First::Short, 1, true},
        {"first page full", First::Full, 2, false},
        {"nothing built", First::Empty, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        report.Pages->ClearPages();
        report.PrintIfEmpty = c.first != First::Empty;
        TfrPage& first = newPage();
        const std::int32_t height = c.first == First::Full ? contentBottom() - kMargin : 100;
        if (c.first == First::Empty) {
            band(first, kBandMasterData, 36, 20, "MasterData1", "0");
        } else {
            band(first, kBandReportTitle, 36, height, "Title1");
        }
        memo(first, "First", 36, 36, {"First"});
        TfrPage& second = newPage();
        second.PrintToPrevPage = 1;
        band(second, kBandMasterData, 36, 20, "MasterData2", "2");
        memo(second, "Second", 36, 36, {"Second [LINE#]"});
        ASSERT_TRUE(build());
        EXPECT_EQ(ErrorText, "");
        ASSERT_EQ(pageCount(), c.pages);
        const std::int32_t top = c.below ? kMargin + height : kMargin;
        EXPECT_EQ(lines(c.pages - 1).back(), "Second 2");
        const std::vector<PrintedObject> seconds = printed(c.pages - 1, "Second");
        ASSERT_EQ(seconds.size(), 2u);
        EXPECT_EQ(seconds[0].top, top);
        EXPECT_EQ(seconds[1].top, top + 20);
        EXPECT_EQ(textsOf("First").size(), c.first == First::Empty ? 0u : 1u);
    }
    report.PrintIfEmpty = true;
}

// A band's script shows a band by its name, which prints at once at the print position;
// a band cannot show itself, and names of no band show nothing.
TEST_F(PageLoopsTest, ShowBandPrintsTheNamedBandAtOnceAndNeverTheBandThatAsks) {
    const std::vector<std::string> shown = {"extra", "Row 1", "extra", "Row 2"};
    const std::vector<std::string> alone = {"Row 1", "Row 2"};
    struct Case {
        const char* name;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Extra", shown}, {"EXTRA", shown}, {"MasterData1", alone},
        {"", alone},      {"Row", alone},  // a text, no band
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        report.Pages->ClearPages();
        TfrPage& page = newPage();
        TfrBandView& master = band(page, kBandMasterData, 100, 30, "MasterData1", "2");
        master.ScriptLines = {std::string("ShowBand(") + c.name + ")"};
        memo(page, "Row", 36, 100, {"Row [LINE#]"});
        band(page, kBandChild, 200, 20, "Extra");
        memo(page, "ExtraText", 36, 200, {"extra"});
        ASSERT_TRUE(build());
        EXPECT_EQ(ErrorText, "");
        ASSERT_EQ(pageCount(), 1);
        EXPECT_EQ(lines(0), c.lines);
        std::vector<std::int32_t> expected;
        std::int32_t y = kMargin;
        for (const std::string& line : c.lines) {
            expected.push_back(y);
            y += line == "extra" ? 20 : 30;
        }
        EXPECT_EQ(tops(0), expected);
    }
}

// NEWPAGE in the data band's script of a counted data set breaks the page before every
// even record.
TEST_F(PageLoopsTest, NewPageInABandsScriptBreaksThePageBeforeTheBandPrints) {
    TfrPage& page = newPage();
    TfrBandView& master = band(page, kBandMasterData, 100, 30, "MasterData1", "5");
    master.ScriptLines = {"if [LINE#] mod 2 = 0 then NewPage"};
    memo(page, "Row", 36, 100, {"Row [LINE#]"});
    ASSERT_TRUE(build());
    EXPECT_EQ(ErrorText, "");
    ASSERT_EQ(pageCount(), 3);
    EXPECT_EQ(lines(0), (std::vector<std::string>{"Row 1"}));
    EXPECT_EQ(lines(1), (std::vector<std::string>{"Row 2", "Row 3"}));
    EXPECT_EQ(lines(2), (std::vector<std::string>{"Row 4", "Row 5"}));
    EXPECT_EQ(tops(2), stacked(kMargin, 2, 30));
}

// A data set that fails while it is read stops the build with its error, which names the
// band; only a page without master data is an empty page.
TEST_F(PageLoopsTest, DataThatFailsStopsTheBuildWhileMissingDataOnlyLeavesThePageOut) {
    enum class Failure { None, OnFirst, OnNext };
    struct Case {
        const char* name;
        bool printIfEmpty;
        const char* source;  // of the master data band; "frFailing" is the host's
        Failure failure;
        int pages;
        bool error;
    };
    const Case cases[] = {
        {"no data set", false, "", Failure::None, 0, false},
        {"no records", false, "0", Failure::None, 0, false},
        {"records", false, "frFailing", Failure::None, 1, false},
        {"first fails, page tested", false, "frFailing", Failure::OnFirst, 0, true},
        {"first fails", true, "frFailing", Failure::OnFirst, 0, true},
        {"third record fails", true, "frFailing", Failure::OnNext, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfrUserDataset failing(&form);
        failing.Name = "frFailing";
        int at = 0;
        failing.OnFirst = [&](TfrUserDataset&) {
            if (c.failure == Failure::OnFirst)
                throw DataSetError("Failing", "the database is gone");
            at = 0;
        };
        failing.OnNext = [&](TfrUserDataset&) {
            if (c.failure == Failure::OnNext && at == 1)
                throw DataSetError("Failing", "the database is gone");
            ++at;
        };
        failing.OnCheckEOF = [&](TfrUserDataset&, bool& eof) { eof = at >= 3; };
        report.Pages->ClearPages();
        report.PrintIfEmpty = c.printIfEmpty;
        TfrPage& page = newPage();
        band(page, kBandMasterData, 100, 30, "MasterData1", c.source);
        memo(page, "Row", 36, 100, {"Row [LINE#]"});
        ErrorText.clear();
        ErrorRecorded = 0;
        // Without the progress window the build runs to its end either way.
        EXPECT_TRUE(build());
        EXPECT_EQ(ErrorRecorded, c.error ? 1 : 0) << ErrorText;
        EXPECT_EQ(pageCount(), c.pages);
        if (c.error) {
            EXPECT_NE(ErrorText.find("the database is gone"), std::string::npos) << ErrorText;
            EXPECT_NE(ErrorText.find("MasterData1"), std::string::npos) << ErrorText;
        } else {
            EXPECT_EQ(ErrorText, "");
        }
        if (c.pages) {
            EXPECT_EQ(textsOf("Row"), (std::vector<std::string>{"Row 1", "Row 2", "Row 3"}));
        }
    }
    report.PrintIfEmpty = true;
}

}  // namespace
}  // namespace fr
