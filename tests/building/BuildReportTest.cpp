// Reports built from templates and SQLite data, their prepared pages read back object by
// object: page headers and footers, data bands and their footers, page breaks where the room
// ends, texts split across pages, master and detail records with child bands, sub-reports,
// band and page columns, bands hidden by their scripts.
#include <numeric>

#include "building/BuildFixture.h"
#include "document/TfrSubReportView.h"
#include "platform/data/TfrUserDataset.h"

namespace fr {
namespace {

using test::PrintedObject;

class BuildReportTest : public test::BuildTest {};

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

}  // namespace
}  // namespace fr
