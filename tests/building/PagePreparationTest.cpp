// A template page prepared for a build: its band objects become chains of bands, every object
// goes to the band whose strip holds it, headers, footers, groups and cross data are linked,
// page columns measured, blob fields found; the bands' data sources and heights.
#include "building/ReportBuildFixture.h"
#include "building/TfrBand.h"
#include "document/TfrPictureView.h"
#include "document/TfrSubReportView.h"
#include "platform/Exception.h"
#include "platform/data/TfrUserDataset.h"

namespace fr {
namespace {

using test::add;

// Tests call PrepareForBuild themselves and then inspect the linked bands and moved objects
// directly. Some go on to drive bands or data sets by hand.
class PagePreparationTest : public test::ReportBuildTest {
protected:
    // The base fixture is set up first and the globals are assigned after it, so these values are
    // in force when the test body starts. PrepareForBuild takes no argument, and DocumentMode 1 is
    // the building mode.
    void SetUp() override {
        test::ReportBuildTest::SetUp();
        CurrentReport = &report;
        OuterReport = &report;
        DocumentMode = 1;
    }
    // FinishBuild runs on every page before the base fixture is torn down. It has to tolerate
    // pages that a test has already finished, and pages that were never prepared at all, as in the
    // data source test.
    void TearDown() override {
        for (const auto& page : report.Pages->PageList)
            page->FinishBuild();
        test::ReportBuildTest::TearDown();
    }
    // Gives the first band of a type's chain. It dereferences the slot, so it may be used only
    // between PrepareForBuild and the FinishBuild that empties the slots. After preparation a slot
    // is filled even for a type the page has no band object of.
    static TfrBand& slot(TfrPage& page, int type) { return *page.BandSlots[type]; }
};

// The strip runs from 100 to 140 with both ends included, so a top of 140 still belongs to the
// band and 141 does not.
TEST_F(PagePreparationTest, ObjectsGoToTheBandWhoseStripHoldsTheirTop) {
    TfrPage& page = newPage();
    TfrBandView& view = band(page, kBandMasterData, 100, 40, "MasterData1");
    TfrMemoView& inside = memo(page, "Inside", 36, 120, {});
    TfrMemoView& edge = memo(page, "Edge", 36, 140, {});
    TfrMemoView& below = memo(page, "Below", 36, 141, {});
    page.PrepareForBuild();
    TfrBand& master = slot(page, kBandMasterData);
    EXPECT_EQ(master.BandObject, &view);
    EXPECT_EQ(view.OwnerBand, &master);
    EXPECT_EQ(master.BandObjects, (std::vector<TfrView*>{&inside, &edge}));
    // Preparation rewrites an object's Top to be relative to its band: 120 - 100 = 20, and 140 -
    // 100 = 40 for the edge case.
    EXPECT_EQ(inside.Top, 20);
    EXPECT_EQ(edge.Top, 40);
    EXPECT_EQ(inside.OwnerBand, &master);
    // Outside every band: the None band prints it at its page position.
    TfrBand& none = slot(page, kBandNone);
    EXPECT_EQ(below.OwnerBand, &none);
    EXPECT_EQ(below.Top, 141);
    // With the None band at 0, a position relative to the band equals the position on the page,
    // which is why the object keeps 141.
    EXPECT_EQ(none.Top, 0);
    EXPECT_TRUE(page.BandInUse(&none));
    EXPECT_TRUE(page.BandInUse(&master));
    // A slot without a band object exists but is not in use, so the mere presence of a band says
    // nothing. A null band is accepted and counts as unused.
    EXPECT_FALSE(page.BandInUse(&slot(page, kBandReportTitle)));
    EXPECT_FALSE(page.BandInUse(nullptr));
    // Objects are written compact while building.
    EXPECT_EQ(inside.Compact, 1);
}

// The bands are added in the order 300, 100, 60, so the chain 60, 100, 300 can only come from
// sorting by Top, not from the order of the object list.
TEST_F(PagePreparationTest, BandsOfOneTypeAreChainedByTheirTop) {
    TfrPage& page = newPage();
    TfrBandView& lower = band(page, kBandMasterData, 300, 40, "Lower");
    TfrBandView& upper = band(page, kBandMasterData, 100, 40, "Upper");
    TfrBandView& header = band(page, kBandMasterHeader, 50, 20, "Header");
    TfrBandView& middle = band(page, kBandMasterData, 60, 20, "Middle");
    page.PrepareForBuild();
    TfrBand& first = slot(page, kBandMasterData);
    ASSERT_EQ(first.BandObject, &middle);
    ASSERT_EQ(first.NextBand->BandObject, &upper);
    ASSERT_EQ(first.NextBand->NextBand->BandObject, &lower);
    EXPECT_EQ(first.NextBand->NextBand->NextBand, nullptr);
    // NextBand owns the band that follows, while ChainTail and PriorBand are plain pointers. The
    // first band's ChainTail leads straight to the last one, here the band at 300.
    EXPECT_EQ(first.ChainTail, upper.OwnerBand->NextBand.get());
    EXPECT_EQ(first.NextBand->PriorBand, &first);
    // The header belongs to the first data band below it (Top above 50 + 20).
    EXPECT_EQ(upper.OwnerBand->Header, header.OwnerBand);
    // Middle starts at 60, below the header's top of 50 but above its lower edge of 70. It is
    // passed over although it is first in the chain.
    EXPECT_EQ(middle.OwnerBand->Header, nullptr);
}

// From top to bottom the page reads outer header 100, inner header 150, data 200, inner footer
// 250, outer footer 280, master footer 300. The groups nest like brackets around the data band.
TEST_F(PagePreparationTest, FootersAndGroupsPairWithTheirBands) {
    TfrPage& page = newPage();
    band(page, kBandMasterData, 200, 40, "MasterData1");
    TfrBandView& masterFooter = band(page, kBandMasterFooter, 300, 20, "MasterFooter1");
    // For a group header the last argument is its condition, not a data set. Constants will do,
    // because only the links between the bands are checked and no group is ever evaluated.
    TfrBandView& outerHeader = band(page, kBandGroupHeader, 100, 20, "Outer", "1");
    TfrBandView& innerHeader = band(page, kBandGroupHeader, 150, 20, "Inner", "2");
    TfrBandView& innerFooter = band(page, kBandGroupFooter, 250, 20, "InnerFooter");
    TfrBandView& outerFooter = band(page, kBandGroupFooter, 280, 20, "OuterFooter");
    page.PrepareForBuild();
    TfrBand& master = slot(page, kBandMasterData);
    EXPECT_EQ(master.Footer, masterFooter.OwnerBand);
    // The innermost header gets the first footer.
    EXPECT_EQ(innerHeader.OwnerBand->Footer, innerFooter.OwnerBand);
    // The inner header has already taken the footer at 250, so the outer header gets the next one
    // down, at 280.
    EXPECT_EQ(outerHeader.OwnerBand->Footer, outerFooter.OwnerBand);
    // Both groups belong to the master data band, outermost first.
    EXPECT_EQ(master.FirstGroup, outerHeader.OwnerBand);
    // The data band holds both ends of the group list, and NextGroup leads from the outer header
    // to the inner one. The order follows the headers' tops, 100 before 150.
    EXPECT_EQ(master.LastGroup, innerHeader.OwnerBand);
    EXPECT_EQ(outerHeader.OwnerBand->NextGroup, innerHeader.OwnerBand);
}

// A cross band is a vertical strip and a data band a horizontal one. An object lying where they
// meet is listed by both, but it has only one OwnerBand, the cross band.
TEST_F(PagePreparationTest, AnObjectInACrossBandAndARowBelongsToBoth) {
    TfrPage& page = newPage();
    band(page, kBandMasterData, 100, 40, "MasterData1");
    TfrBandView& cross =
        band(page, kBandCrossData, 0, 0, "CrossData1", "MasterData1=2;DetailData1=3;");
    // The bounds make the band a column from 300 to 400 across, reaching down 900 units, so it
    // crosses the rows at 100 and 200.
    cross.SetBounds(300, 0, 100, 900);
    // This band is added after the cross band whose pair list names it, so a name must be found
    // wherever its band stands in the object list.
    band(page, kBandDetailData, 200, 40, "DetailData1");
    TfrMemoView& cell = memo(page, "Cell", 320, 110, {}, 50, 20);
    TfrMemoView& plain = memo(page, "Plain", 36, 110, {}, 50, 20);
    page.PrepareForBuild();
    TfrBand& crossBand = slot(page, kBandCrossData);
    TfrBand& master = slot(page, kBandMasterData);
    EXPECT_EQ(cell.OwnerBand, &crossBand);
    // Left becomes relative to the cross band and Top to the row: 320 - 300 = 20 and 110 - 100 =
    // 10.
    EXPECT_EQ(cell.Left, 20);
    EXPECT_EQ(cell.Top, 10);
    // Plain starts at 36 and is 50 wide, so it ends well left of the cross band's 300 and belongs
    // to the row alone.
    EXPECT_EQ(crossBand.BandObjects, std::vector<TfrView*>{&cell});
    // Plain objects first, then those shared with a cross band.
    EXPECT_EQ(master.BandObjects, (std::vector<TfrView*>{&plain, &cell}));
    EXPECT_TRUE(master.HasCrossObjects());
    // The pair list gives each named band its cross data set, the cross band none.
    EXPECT_FALSE(crossBand.DataSet);
    ASSERT_TRUE(master.CrossDataSet);
    // The count 2 comes from the pair list, so the band made this data set itself and must release
    // it.
    EXPECT_EQ(master.OwnsCrossDataSet, 1);
    ASSERT_TRUE(slot(page, kBandDetailData).CrossDataSet);
    EXPECT_EQ(slot(page, kBandDetailData).CrossDataSet->RangeEndCount, 3);
}

// The gaps between columns are taken off before dividing: (1000 - 2 * 20) / 3 = 320. A count of 0
// or -2 becomes one column over the full 1000, where the gap plays no part.
TEST_F(PagePreparationTest, PageColumnsShareTheContentWidth) {
    TfrPage& page = newPage();
    // Landscape, with a right margin that leaves a content width of 1000.
    page.ApplyPaper(9, 2970, 2100, 0xFFFF, 1);
    // The margin is worked out backwards from the wanted content width, so the expected widths
    // don't depend on the paper's exact size in report units. The assertion after it stops the
    // test if the paper is too narrow for that.
    page.RightMargin = page.Metrics[TfrPageMetrics::PaperWidthUnits] - kMargin - 1000;
    ASSERT_GT(page.RightMargin, 0);
    struct Case {
        std::int32_t columns, gap, width;
    };
    for (const Case c : {Case{3, 20, 320}, Case{0, 20, 1000}, Case{-2, 20, 1000}}) {
        page.Columns = c.columns;
        page.ColumnGap = c.gap;
        page.PrepareForBuild();
        EXPECT_EQ(page.ColumnWidth, c.width) << c.columns;
        // The count is corrected in the page itself, so code that later divides by Columns or
        // loops over it meets at least 1.
        EXPECT_GE(page.Columns, 1);
        // Finishing the page lets the next case prepare it from scratch with its own column count.
        page.FinishBuild();
    }
}

// Preparation rewrites the script and the condition in the view itself, so the test reads the
// results back from the same fields it filled.
TEST_F(PagePreparationTest, ScriptsAndConditionsArePreparedAndPrintHooksListed) {
    TfrPage& page = newPage();
    TfrMemoView& view = memo(page, "Memo1", 36, 36, {});
    view.ScriptLines = {"Tag := 'a' // why", "{ a comment }"};
    view.HighlightCondition = "1 = 1";
    view.Flags |= kFlagPrintHook;
    page.PrepareForBuild();
    // The comment goes together with the blank before it. A line holding nothing but a comment
    // stays as an empty line, so the number of lines doesn't change.
    EXPECT_EQ(view.ScriptLines.lines(), (std::vector<std::string>{"Tag := 'a'", ""}));
    EXPECT_EQ(ExpressionParser->Evaluate(view.HighlightCondition), Variant(true));
    ASSERT_EQ(PrintHookList->size(), 1u);
    EXPECT_EQ(PrintHookList->front(), &view);
    // The list is shared by all pages and holds plain pointers to views that the page owns, so it
    // is emptied before those views go away.
    PrintHookList->clear();
}

// A memo whose text is a single bracketed field is linked to that field's data set and name. The
// other objects each break one condition: a flag that forbids the link, text after the field, or
// an expression in place of a field.
TEST_F(PagePreparationTest, ATextOfOneFieldLinksItsBlobField) {
    FR_NEED_DATABASE();
    database()->exec("CREATE TABLE orders (id integer, picture blob)");
    DataSet& orders = table("Orders", "SELECT id, picture FROM orders");
    TfrPage& page = newPage();
    band(page, kBandMasterData, 100, 100, "MasterData1", "frOrders");
    TfrMemoView& linked = memo(page, "Linked", 36, 100, {"[Orders.picture]"});
    TfrMemoView& textOnly = memo(page, "TextOnly", 36, 130, {"[Orders.picture]"});
    // Assigned rather than added, so text-only is the one flag set. The text equals that of the
    // linked memo, which leaves the flag as the only reason for the missing link.
    textOnly.Flags = kFlagTextOnly;
    auto& photo = add<TfrPictureView>(page, "Photo");
    photo.SetBounds(200, 100, 50, 50);
    photo.Memo = {"[Orders.picture] trailing]x"};  // cut after its last "]"
    TfrMemoView& notField = memo(page, "NotField", 36, 160, {"[1 + 2]"});
    page.PrepareForBuild();
    page.PrepareAggregates();
    EXPECT_EQ(linked.BlobDataSet, &orders);
    EXPECT_EQ(linked.BlobFieldName, "picture");
    EXPECT_TRUE(textOnly.BlobFieldName.empty());
    EXPECT_TRUE(notField.BlobFieldName.empty());
    EXPECT_EQ(photo.BlobDataSet, nullptr);  // "Orders.picture] trailing" names no field
    // The prepass mark must be off again once PrepareAggregates returns.
    EXPECT_EQ(AggregatePrepass, 0);
}

// In a report of two passes the bands made for the first are used again in the second. The stored
// pointer proves that they are the same objects and not new ones made alike.
TEST_F(PagePreparationTest, TheFinalPassOfTwoRewindsTheBandsOfTheFirst) {
    TfrPage& page = newPage();
    band(page, kBandMasterData, 100, 40, "MasterData1", "3");
    page.PrepareForBuild();
    TfrBand* master = page.BandSlots[kBandMasterData].get();
    // First and Next move the counted set of three off its first record, so the record number 0
    // found later shows that it was rewound.
    master->DataSet->First();
    master->DataSet->Next();
    report.DoublePass = 1;
    report.FinalPass = 1;
    page.PrepareForBuild();
    EXPECT_EQ(page.BandSlots[kBandMasterData].get(), master);
    EXPECT_EQ(master->DataSet->RecNo(), 0);
    report.FinalPass = 0;
    page.FinishBuild();  // the counting pass keeps them
    EXPECT_EQ(page.BandSlots[kBandMasterData].get(), master);
    report.DoublePass = 0;
    // After the next FinishBuild the band is gone and master must not be dereferenced. CurrentBand
    // points to it here to show that the global is cleared along with the band.
    CurrentBand = master;
    page.FinishBuild();
    EXPECT_FALSE(page.BandSlots[kBandMasterData]);
    EXPECT_EQ(CurrentBand, nullptr);
}

// The first page refers to the third (index 2), and the second refers back to the first (index 0).
// Pages are prepared in list order, so one target is marked before its bands are made and the
// other after.
TEST_F(PagePreparationTest, SubReportPagesNeitherBreakNorStartPages) {
    TfrPage& first = newPage();
    TfrBandView& early = band(first, kBandMasterData, 100, 40, "Early", "1");
    early.Flags |= kBandFormNewPage | kBandBreaked;
    add<TfrSubReportView>(first, "SubReport1").PageIndex = 2;
    // The view just added is the last in the list. Its top of 110 puts it in the strip of Early,
    // which runs from 100 to 140.
    first.ObjectList.back()->SetBounds(36, 110, 100, 20);
    TfrPage& second = newPage();
    add<TfrSubReportView>(second, "SubReport2").PageIndex = 0;
    second.ObjectList.back()->SetBounds(36, 50, 100, 20);
    TfrPage& third = newPage();
    TfrBandView& late = band(third, kBandMasterData, 100, 40, "Late", "1");
    late.Flags |= kBandFormNewPage | kBandBreaked;
    // The order of this loop decides the outcome: the third page is already marked as a sub-report
    // page when its turn comes, so its band drops both flags.
    for (const auto& page : report.Pages->PageList)
        page->PrepareForBuild();
    EXPECT_EQ(third.SubReportPage, 1);
    EXPECT_EQ(late.OwnerBand->FormNewPage, 0);
    EXPECT_EQ(late.OwnerBand->Breaked, 0);
    // Page 0 became a sub-report page after its own bands were made; they keep theirs.
    EXPECT_EQ(first.SubReportPage, 1);
    EXPECT_EQ(early.OwnerBand->FormNewPage, 1);
    EXPECT_EQ(early.OwnerBand->Breaked, 1);
}

// A number makes a counted set that the band owns. A name, or the report's own set as the default,
// is only borrowed. That default applies to a master band with an empty source in a simple report.
TEST_F(PagePreparationTest, DataSourcesBecomeTheBandsDataSets) {
    TfrUserDataset reportData(&form);
    reportData.Name = "frReport";
    report.Dataset = &reportData;
    struct Case {
        std::uint8_t type;
        const char* source;
        TfrReportType reportType;
        bool dataSet, owned, reportsOwn;
    };
    const Case cases[] = {
        {kBandMasterData, "3", rtSimple, true, true, false},
        {kBandMasterData, "", rtSimple, true, false, true},  // the report's
        {kBandMasterData, "", rtMultiple, false, false, false},
        {kBandDetailData, "", rtSimple, false, false, false},
        {kBandDetailData, "frReport", rtSimple, true, false, true},
        {kBandCrossData, "a=1;", rtSimple, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + std::to_string(c.type));
        report.ReportType = c.reportType;
        TfrPage& page = newPage();
        // The band is made directly rather than by preparing a page, so SetDataSource is tested
        // without the linking steps.
        TfrBand band(c.type, &page);
        band.SetDataSource(c.source);
        EXPECT_EQ(static_cast<bool>(band.DataSet), c.dataSet);
        EXPECT_EQ(band.OwnsDataSet, c.owned ? 1 : 0);
        EXPECT_EQ(band.DataSet.get() == &reportData, c.reportsOwn);
    }
    TfrPage& page = newPage();
    TfrBand group(kBandGroupHeader, &page);
    // For a group header the same call stores an expression instead of a data set: "2 + 3" becomes
    // the condition and evaluates to 5.
    group.SetDataSource("2 + 3");
    EXPECT_FALSE(group.DataSet);
    EXPECT_EQ(ExpressionParser->Evaluate(group.GroupCondition), Variant(5));
    TfrBand broken(kBandMasterData, &page);
    // A source that begins with digits is read as a number, so "12a" raises instead of being
    // looked up as a name.
    EXPECT_THROW(broken.SetDataSource("12a"), ConvertError);
    // The data set is a local of this test while the report belongs to the fixture, so the pointer
    // is cleared before the data set goes.
    report.Dataset = nullptr;
}

// Releasing during a loop only moves the data set to RetiredDataSets. The band gives it up at
// once, but the loop can still step through it, and it is freed when the last line of the loop's
// scope is passed.
TEST_F(PagePreparationTest, ADataSetReleasedWhileItsLoopRunsStaysAliveUntilTheLoopEnds) {
    TfrPage& page = newPage();
    TfrBand band(kBandMasterData, &page);
    band.SetDataSource("3");
    TfrDataset* counted = band.DataSet.get();
    {
        // Marks the band as being looped over for as long as this object lives. The inner block
        // exists to end that life before the final check.
        const TfrBandLoop loop(band);
        band.ReleaseDataSets();
        EXPECT_FALSE(band.DataSet);
        EXPECT_EQ(band.OwnsDataSet, 0);
        ASSERT_EQ(band.RetiredDataSets.size(), 1u);
        EXPECT_EQ(band.RetiredDataSets[0].get(), counted);
        counted->First();  // still there for the loop
        EXPECT_FALSE(counted->Eof());
    }
    EXPECT_TRUE(band.RetiredDataSets.empty());
}

// A stretched band 100 high whose text needs 160 below its top of 10.
TEST_F(PagePreparationTest, AStretchedBandTakesTheHeightItsObjectsNeedAndGivesItBack) {
    TfrPage& page = newPage();
    band(page, kBandMasterData, 100, 100, "MasterData1").Flags |= kFlagStretched;
    std::vector<std::string> lines(10, "line");
    TfrMemoView& text = memo(page, "Text", 36, 110, lines, 200, 50);
    // Only the text may grow. Fixed lies in the same band without the flag and shows that
    // stretching leaves such objects alone.
    text.Flags = kFlagStretched;
    TfrMemoView& fixed = memo(page, "Fixed", 300, 110, {"fixed"}, 100, 30);
    page.PrepareForBuild();
    TfrBand& master = slot(page, kBandMasterData);
    master.Stretched = 1;
    CurrentPage = &page;
    const std::int32_t needed = text.MeasureContentHeight();
    // The text starts 10 below the band's top. Unless 10 plus its content exceeds the declared
    // 100, the band would have no reason to grow and the checks below would prove nothing.
    ASSERT_GT(needed + 10, 100);
    const std::int32_t height = master.BandHeight();
    EXPECT_EQ(height, needed + 10);
    EXPECT_EQ(master.StretchedHeight, needed + 10);
    // A stretched object is extended to the band's lower edge, so its height is the band's height
    // less its own top of 10.
    master.StretchObjects(height);
    EXPECT_EQ(text.Height, height - 10);
    EXPECT_EQ(fixed.Height, 30);  // without Stretched it keeps its height
    // The designed heights come back, 50 for the text, so that the next record starts from the
    // template and not from the last stretched size.
    master.RestoreObjectHeights();
    EXPECT_EQ(text.Height, 50);
    EXPECT_EQ(fixed.Height, 30);
}

}  // namespace
}  // namespace fr
