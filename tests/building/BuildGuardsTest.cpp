// Templates that would build without end, read past the end of what they hold or overwrite
// what they depend on: each builds to an end, printed cut or refused with the error it
// records.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>

#include "building/ReportBuildFixture.h"
#include "building/TfrBand.h"
#include "document/ObjectFactory.h"
#include "document/TfrControl.h"
#include "document/TfrPictureView.h"
#include "document/TfrSubReportView.h"

namespace fr {
namespace {

using test::add;
using test::addPage;
using test::PrintedObject;

// Each test draws a faulty or extreme template with the fixture's helpers, builds it, then reads
// the prepared pages back by object name. Tables of cases build several templates on one report,
// so they clear the pages first. An object's offset inside its band is its top less the band's
// top, and the expected positions below are worked out from that.
class BuildGuardsTest : public test::ReportBuildTest {
protected:
    void SetUp() override {
        test::ReportBuildTest::SetUp();
        // A build that fails to end stops at this cap instead of hanging the test run; tests that
        // expect more than a few pages must stay below 50.
        limitPages(50);
    }
    // The room of a page of newPage, without page footer.
    std::int32_t room() const { return contentBottom() - kMargin; }
};

TEST_F(BuildGuardsTest, APageHeaderTallerThanItsPagePrintsOncePerPageCut) {
    TfrPage& page = newPage();
    // The header alone is higher than a page, so no page it prints on has room left for the
    // records. A build that kept starting pages until a record fits would go on for ever.
    band(page, kBandPageHeader, 36, 2000, "PageHeader1");
    memo(page, "Tall", 36, 36, {"Tall"}, 200, 2000);
    // Deep starts 1536 - 36 = 1500 below the top of the header, past the bottom of the page. It
    // must vanish whole, while Tall, which starts at the top, is shortened to the room there is.
    memo(page, "Deep", 36, 1536, {"Deep"});
    band(page, kBandMasterData, 2100, 30, "MasterData1", "3");
    memo(page, "Row", 36, 2100, {"Row"});
    EXPECT_TRUE(build());
    EXPECT_FALSE(runaway());
    EXPECT_EQ(ErrorText, "");
    // The first record finds the first page full and starts a page; there the header
    // leaves no room, as on any further page: the records print there, cut to nothing.
    ASSERT_EQ(pageCount(), 2);
    for (int p = 0; p < pageCount(); ++p) {
        SCOPED_TRACE(p);
        const std::vector<PrintedObject> tall = printed(p, "Tall");
        ASSERT_EQ(tall.size(), 1u);
        EXPECT_EQ(tall[0].top, kMargin);
        EXPECT_EQ(tall[0].height, room());
        EXPECT_TRUE(printed(p, "Deep").empty());
        EXPECT_TRUE(printed(p, "Row").empty());
    }
}

TEST_F(BuildGuardsTest, ARecordTallerThanAFreshPageIsPrintedThereCut) {
    TfrPage& page = newPage();
    // Without a header a new page is as empty as it can get, so a record that does not fit there
    // will fit nowhere. Moving it on again would repeat for ever; it has to print where it is.
    band(page, kBandMasterData, 100, 2000, "MasterData1", "3");
    memo(page, "Row", 36, 100, {"Row"});
    // Across runs from 1000 - 100 = 900 to 1300 in the band, over the bottom of the page: it keeps
    // its top and loses the rest of its height. Deep, at offset 1500, lies wholly below and is
    // left out.
    memo(page, "Across", 36, 1000, {"Across"}, 200, 400);
    memo(page, "Deep", 36, 1600, {"Deep"});
    EXPECT_TRUE(build());
    EXPECT_FALSE(runaway());
    ASSERT_EQ(pageCount(), 3);  // one record a page
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        ASSERT_EQ(printed(p, "Row").size(), 1u);
        EXPECT_EQ(printed(p, "Row")[0].top, kMargin);
        const std::vector<PrintedObject> across = printed(p, "Across");
        ASSERT_EQ(across.size(), 1u);
        EXPECT_EQ(across[0].top, kMargin + 900);
        EXPECT_EQ(across[0].top + across[0].height, contentBottom());
        EXPECT_TRUE(printed(p, "Deep").empty());
    }
}

// A band that may break carries what does not fit to the next page. An object that cannot be
// divided would be carried on from page to page, so it must print cut at the top of a page and
// count as done.
TEST_F(BuildGuardsTest, ASplitBandWhoseObjectsNeverFitAPageEnds) {
    struct Case {
        const char* name;
        bool text;  // a text of one line taller than a page, else a picture
    };
    for (const Case c : {Case{"picture", false}, Case{"text", true}}) {
        SCOPED_TRACE(c.name);
        report.Pages->ClearPages();
        TfrPage& page = newPage();
        TfrBandView& master = band(page, kBandMasterData, 100, 3000, "MasterData1", "2");
        master.Flags |= kBandBreaked | kFlagStretched;
        if (c.text) {
            // The object is only 20 high in the template; being stretched, it grows to its text.
            // The single line in a font of size 1500 is higher than a page and offers no line end
            // to split at.
            TfrMemoView& huge = memo(page, "Huge", 36, 100, {"Huge"}, 600, 20);
            huge.Flags = kFlagStretched;
            huge.Font.size = 1500;
        } else {
            add<TfrPictureView>(page, "Huge").SetBounds(36, 100, 300, 3000);
        }
        EXPECT_TRUE(build());
        EXPECT_FALSE(runaway());
        ASSERT_GE(pageCount(), 2);
        // The bounds leave room for one page more than the two records need. What matters is that
        // neither record prints its object twice, which the count of pieces checks.
        ASSERT_LE(pageCount(), 3);
        int pieces = 0;
        for (int p = 0; p < pageCount(); ++p) {
            for (const PrintedObject& huge : printed(p, "Huge")) {
                ++pieces;
                EXPECT_EQ(huge.top, kMargin);
                EXPECT_LE(huge.top + huge.height, contentBottom());
            }
        }
        EXPECT_EQ(pieces, 2);  // once for each record
    }
}

// A band too high for a page is cut when it stands on a page of its own, but inside a sub-report
// the build gives up instead, with an error that names the band.
TEST_F(BuildGuardsTest, ASubReportBandThatNeverFitsEndsTheBuildWithAnError) {
    TfrPage& main = newPage();
    band(main, kBandReportTitle, 36, 50, "ReportTitle1");
    auto& subReport = add<TfrSubReportView>(main, "SubReport1");
    subReport.SetBounds(36, 40, 300, 40);
    // Page indexes start at 0, so 1 is the page added next. The index may be set before that page
    // exists, since it is looked up only when the report is built.
    subReport.PageIndex = 1;
    TfrPage& sub = newPage();
    band(sub, kBandMasterData, 50, 2000, "MasterData2", "2");
    memo(sub, "Row", 36, 50, {"Row"});
    EXPECT_TRUE(build());  // no window: only Cancel makes it false
    EXPECT_FALSE(runaway());
    EXPECT_EQ(ErrorRecorded, 1);
    EXPECT_NE(ErrorText.find("MasterData2"), std::string::npos) << ErrorText;
    EXPECT_EQ(pageCount(), 0);  // an error leaves no pages
}

TEST_F(BuildGuardsTest, ChildBandLinksThatWouldPrintWithoutEndAreRefused) {
    struct Case {
        const char* first;   // child band of Band1
        const char* second;  // child band of Child2
        bool refused;
    };
    // A link to an object that is not a band is an error, while a name that matches nothing counts
    // as no link. The pair Child2/Child2 has a sound first link and a loop one step further, so
    // checking only the band that starts the chain would not find it.
    const Case cases[] = {
        {"Band1", "", true},        // itself
        {"Child2", "Band1", true},  // a cycle
        {"Memo1", "", true},        // no band
        {"Child2", "Child2", true}, {"Child2", "", false},
        {"Nothing", "", false},  // names nothing: no child
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "/" + c.second);
        report.Pages->ClearPages();
        // Emptied for each case, so that a message found after the build comes from this template
        // and not from a refused one before it.
        ErrorText.clear();
        TfrPage& page = newPage();
        band(page, kBandReportTitle, 36, 30, "Band1").ChildBand = c.first;
        memo(page, "Memo1", 36, 36, {"Title"});
        band(page, kBandChild, 100, 30, "Child2").ChildBand = c.second;
        memo(page, "Memo2", 36, 100, {"Child"});
        EXPECT_TRUE(build());
        EXPECT_FALSE(runaway());
        EXPECT_EQ(ErrorRecorded, c.refused ? 1 : 0) << ErrorText;
        if (c.refused) {
            EXPECT_NE(ErrorText.find("child band"), std::string::npos) << ErrorText;
            EXPECT_EQ(pageCount(), 0);
        } else {
            ASSERT_EQ(pageCount(), 1);
            // Memo2 belongs to Child2, which prints only when another band links to it. With
            // Child2 as the first link it appears once; with Nothing it stays away although its
            // band is on the page.
            EXPECT_EQ(printed(0, "Memo2").size(), std::string(c.first) == "Child2" ? 1u : 0u);
        }
    }
}

TEST_F(BuildGuardsTest, SubReportsOfTheirOwnPageAreRefusedAndUnknownPagesSkipped) {
    struct Case {
        std::int32_t firstTarget;   // the sub-report on page 0
        std::int32_t secondTarget;  // one on page 1, or -1 for none
        bool refused;
    };
    // In order: page 0 holds itself; page 0 holds page 1, which holds page 0; page 1 holds itself
    // below page 0. The indexes 7 and -3 lie outside the two pages and are passed over without an
    // error.
    const Case cases[] = {
        {0, -1, true}, {1, 0, true}, {1, 1, true}, {7, -1, false}, {-3, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstTarget) + "/" + std::to_string(c.secondTarget));
        report.Pages->ClearPages();
        ErrorText.clear();
        TfrPage& first = newPage();
        band(first, kBandReportTitle, 36, 50, "ReportTitle1");
        memo(first, "Title", 36, 36, {"Title"});
        auto& firstSub = add<TfrSubReportView>(first, "SubReport1");
        firstSub.SetBounds(36, 60, 300, 20);
        firstSub.PageIndex = c.firstTarget;
        TfrPage& second = newPage();
        band(second, kBandMasterData, 50, 30, "MasterData2", "1");
        memo(second, "Row", 36, 50, {"Row"});
        // For the second target -1 means that no object is added at all, unlike the first target,
        // where a negative index is really given to the sub-report.
        if (c.secondTarget >= 0) {
            auto& secondSub = add<TfrSubReportView>(second, "SubReport2");
            secondSub.SetBounds(36, 55, 300, 20);
            secondSub.PageIndex = c.secondTarget;
        }
        EXPECT_TRUE(build());
        EXPECT_FALSE(runaway());
        EXPECT_EQ(ErrorRecorded, c.refused ? 1 : 0) << ErrorText;
        if (c.refused) {
            EXPECT_NE(ErrorText.find("sub-report"), std::string::npos) << ErrorText;
        } else {
            // The object names no page: the title prints, then page 1 on its own.
            ASSERT_EQ(pageCount(), 2);
            EXPECT_EQ(printed(0, "Title").size(), 1u);
            EXPECT_EQ(printed(1, "Row").size(), 1u);
        }
    }
}

TEST_F(BuildGuardsTest, BandsWithoutBandObjectsAndBandObjectsThatCollectNothing) {
    TfrPage& page = newPage();
    // The text lies at 500, inside the area of NoneBand1 from 400 to 600. Since that band takes no
    // objects, the text belongs to the page itself and prints at its own place, 50 and 500.
    memo(page, "Loose", 50, 500, {"Loose"});
    // A None band object collects nothing; an unknown type, a group without master data
    // and a group whose master is no band link nothing.
    band(page, kBandNone, 400, 200, "NoneBand1");
    band(page, 0x7F, 700, 20, "Strange1");
    // Master names an object that exists but is a text, so a lookup by name succeeds and the build
    // still has to notice that it found no band.
    band(page, kBandGroupHeader, 100, 20, "GroupHeader1", "1").Master = "Loose";
    band(page, kBandGroupFooter, 150, 20, "GroupFooter1");
    band(page, kBandMasterFooter, 200, 20, "MasterFooter1");
    band(page, kBandPageFooter, 900, 20, "PageFooter1").ChildBand = "NoneBand1";
    EXPECT_TRUE(build());
    EXPECT_EQ(ErrorText, "");
    ASSERT_EQ(pageCount(), 1);
    const std::vector<PrintedObject> loose = printed(0, "Loose");
    ASSERT_EQ(loose.size(), 1u);
    EXPECT_EQ(loose[0].top, 500);
    EXPECT_EQ(loose[0].left, 50);
}

TEST_F(BuildGuardsTest, ABandHoldsAsManySubReportsAsItHas) {
    constexpr int kCount = 40;
    TfrPage& main = newPage();
    band(main, kBandReportTitle, 36, 40, "ReportTitle1");
    for (int i = 0; i < kCount; ++i) {
        auto& sub = add<TfrSubReportView>(main, "SubReport");
        // The number makes each name unique, SubReport0 to SubReport39.
        sub.Name += std::to_string(i);
        sub.SetBounds(36 + 15 * i, 40, 10, 20);
        // Page 0 is the main page, so sub-report i takes page i + 1. Each further page is then the
        // target of one sub-report and prints inside the title, which is why a single page comes
        // out.
        sub.PageIndex = i + 1;
    }
    for (int i = 0; i < kCount; ++i) {
        TfrPage& sub = newPage();
        band(sub, kBandMasterData, 50, 20, "MasterData", "1");
        memo(sub, "Cell", 36, 50, {"Cell " + std::to_string(i)});
    }
    EXPECT_TRUE(build());
    EXPECT_EQ(ErrorText, "");
    ASSERT_EQ(pageCount(), 1);
    const std::vector<PrintedObject> cells = printed(0, "Cell");
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(kCount));
    for (int i = 0; i < kCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i].lines, std::vector<std::string>{"Cell " + std::to_string(i)});
        // The sub-report's left and the text's left on its own page add up: for i = 2 that is 36 +
        // 30 = 66 for the object, plus 36, giving 102. The top is the sub-report's offset in the
        // title, 40 - 36 = 4, plus 0 for a text at the top of its band.
        EXPECT_EQ(cells[i].left, 36 + 36 + 15 * i);
        EXPECT_EQ(cells[i].top, kMargin + 4);
    }
}

TEST_F(BuildGuardsTest, ACrossBandWithoutDataMeasuresItsObjectsAsTheyAre) {
    TfrPage& page = newPage();
    TfrBandView& master = band(page, kBandMasterData, 100, 30, "MasterData1", "2");
    master.Flags |= kFlagStretched;
    memo(page, "Row", 36, 100, {"Row"});
    TfrBandView& cross = band(page, kBandCrossData, 0, 0, "CrossData1");
    // A cross band is an upright strip: this one spans 400 to 500 across and meets the master band
    // at 100, so Cell at 410 belongs to both. It has no data source to step through while the
    // stretched master band is measured.
    cross.SetBounds(400, 0, 100, 1000);
    memo(page, "Cell", 410, 100, {"Cell"});
    EXPECT_TRUE(build());
    EXPECT_EQ(ErrorText, "");
    ASSERT_EQ(pageCount(), 1);
    EXPECT_EQ(printed(0, "Row").size(), 2u);
}

TEST_F(BuildGuardsTest, FootersThatNothingMeasuresKeepTheirObjectsHeights) {
    TfrPage& page = newPage();
    // Thirty records of 100 need 3000 in height, which spreads them over at least three pages, so
    // footer and overlay are checked on later pages as well as on the first.
    band(page, kBandMasterData, 100, 100, "MasterData1", "30");
    memo(page, "Row", 36, 100, {"Row"});
    // The property list offers no Stretched for these bands; a file may still set it.
    band(page, kBandPageFooter, 900, 30, "PageFooter1").Flags |= kFlagStretched;
    TfrMemoView& footer = memo(page, "Footer", 36, 900, {"Footer"}, 200, 20);
    footer.Flags = kFlagStretched;
    band(page, kBandOverlay, 36, 30, "Overlay1").Flags |= kFlagStretched;
    memo(page, "Overlay", 300, 36, {"Overlay"}, 200, 20).Flags = kFlagStretched;
    EXPECT_TRUE(build());
    ASSERT_GE(pageCount(), 3);
    for (int p = 0; p < pageCount(); ++p) {
        SCOPED_TRACE(p);
        ASSERT_EQ(printed(p, "Footer").size(), 1u);
        EXPECT_EQ(printed(p, "Footer")[0].height, 20);
        ASSERT_EQ(printed(p, "Overlay").size(), 1u);
        EXPECT_EQ(printed(p, "Overlay")[0].height, 20);
        EXPECT_EQ(printed(p, "Overlay")[0].top, 36);
    }
}

TEST_F(BuildGuardsTest, CrossDataSourcePairListsEndCleanly) {
    struct Case {
        const char* pairs;
        bool crossed;  // MasterData1 gets a cross data set
    };
    // A pair reads band=source and ends with a semicolon. Rubbish after a complete pair does no
    // harm, an entry without a source gives the band no data set, and an odd entry in front leaves
    // the band without one too. None of them may raise an error or keep the reading going.
    const Case cases[] = {{"MasterData1=2;", true},
                          {"MasterData1=2;junk", true},
                          {"junk;MasterData1=2", false},
                          {"=;;=", false},
                          {";", false},
                          {"MasterData1=;", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pairs);
        report.Pages->ClearPages();
        TfrPage& page = newPage();
        band(page, kBandMasterData, 100, 30, "MasterData1", "1");
        memo(page, "Row", 36, 100, {"Row"});
        TfrBandView& cross = band(page, kBandCrossData, 0, 0, "CrossData1", c.pairs);
        cross.SetBounds(400, 0, 100, 1000);
        bool crossed = false;
        // The cross data set has to be looked at while the band prints, as bands do not outlive
        // the build. The handler writes to this round's variable, so it is set again before each
        // build.
        report.OnBeginBand = [&crossed](TfrBand* band) {
            if (band->Name == "MasterData1" && band->CrossDataSet) crossed = true;
        };
        EXPECT_TRUE(build());
        EXPECT_EQ(ErrorText, "");
        EXPECT_EQ(crossed, c.crossed);
        EXPECT_EQ(pageCount(), 1);
    }
}

TEST_F(BuildGuardsTest, ADialogPageShowsOnlyItsWindowControls) {
    test::TestEditControl::Register();
    TfrPage& dialog = addPage(report);
    dialog.Type = 1;
    memo(dialog, "Note", 10, 10, {"Note"});
    add<test::TestEditControl>(dialog, "Edit1").SetBounds(10, 40, 100, 24);
    // A page with no window control shows no window.
    TfrPage& onlyText = addPage(report);
    // Both dialog pages hold a text, but only the first has a window control. The handler must
    // therefore be called once, and neither page may add to the prepared pages.
    onlyText.Type = 1;
    memo(onlyText, "Other", 10, 10, {"Other"});
    TfrPage& page = newPage();
    memo(page, "Body", 36, 36, {"Body"});
    int shown = 0;
    test::onModalDialog([&](QDialog& window) {
        ++shown;
        const QList<QWidget*> children = window.findChildren<QWidget*>();
        ASSERT_EQ(children.size(), 1);
        EXPECT_TRUE(qobject_cast<QLineEdit*>(children[0]));
        // The build waits for the modal window, so the handler has to close it for the report page
        // to be built.
        window.accept();
    });
    EXPECT_TRUE(build());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(pageCount(), 1);
}

// The script gives the band its data source again while the band's records print: the
// loop goes on where it stands instead of starting over without end.
TEST_F(BuildGuardsTest, ADataSourceSetAnewWhileItsLoopRunsLeavesTheLoopWhereItIs) {
    FR_NEED_DATABASE();
    DataSet& items = numberedTable("Items", 5, "Item ");
    TfrPage& page = newPage();
    TfrBandView& master = band(page, kBandMasterData, 100, 30, "MasterData1", "frItems");
    // The script runs while the band's own records are being read. If the assignment opened the
    // data set afresh, it would stand on Item 1 again after each record and the list would never
    // reach Item 5.
    master.ScriptLines = {"MasterData1.DataSource := 'frItems'"};
    memo(page, "Item", 36, 100, {"[Items.name]"});
    EXPECT_TRUE(build());
    EXPECT_FALSE(runaway());
    EXPECT_EQ(ErrorText, "");
    EXPECT_EQ(textsOf("Item"),
              (std::vector<std::string>{"Item 1", "Item 2", "Item 3", "Item 4", "Item 5"}));
    // The build closes the data set it opened, also when the script has assigned the source again
    // in between.
    EXPECT_FALSE(items.isActive());
}

TEST_F(BuildGuardsTest, ACountingPassThatStopsReleasesWhatItMade) {
    FR_NEED_DATABASE();
    DataSet& items = numberedTable("Items", 5, "Item ");
    TfrPage& page = newPage();
    band(page, kBandMasterData, 100, 30, "MasterData1", "frItems");
    memo(page, "Item", 36, 100, {"[Items.name]"});
    report.DoublePass = 1;
    int prints = 0;
    report.OnBeginBand = [&](TfrBand* band) {
        // Stopped in the counting pass, as STOPREPORT or Cancel stop it.
        if (band->Name == "MasterData1" && ++prints == 2) report.Terminated = 1;
    };
    EXPECT_TRUE(build());
    // A count of 2 shows both that the loop ended at once and that no final pass followed, since
    // that would have printed the band again. The data set and the current band must be released
    // on this way out just as after a full build.
    EXPECT_EQ(prints, 2);
    EXPECT_EQ(pageCount(), 0);
    EXPECT_FALSE(items.isActive());
    EXPECT_EQ(CurrentBand, nullptr);
}

}  // namespace
}  // namespace fr
