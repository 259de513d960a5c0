// Whole builds with the preview's real windows: the progress window of one- and two-pass
// builds, Cancel in it, and the built pages shown in a preview window of the report's own.
#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "building/ReportBuildFixture.h"
#include "preview/PreviewLibraryFixture.h"
#include "preview/PreviewRegistration.h"
#include "preview/TfrPreviewForm.h"
#include "preview/TfrProgressForm.h"

namespace fr {
namespace {

// Runs builds against the real progress window. Registration comes before the base set-up, and
// teardown removes preview windows that a test left open, even when a failed assertion ended it
// early.
class BuildProgressTest : public test::ReportBuildTest {
protected:
    void SetUp() override {
        RegisterPreview();
        test::ReportBuildTest::SetUp();
        report.ShowProgress = true;
        limitPages(100);
    }
    void TearDown() override {
        // Qt returns the widgets as a separate list, so deleting a form does not alter the list
        // being walked.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* own = qobject_cast<TfrPreviewForm*>(widget); own && own->ownWindow())
                delete own;
        }
        test::ReportBuildTest::TearDown();
        MakeProgressWindow = nullptr;
    }
    // Needs an existing progress window of the preview's own type; the reference cast throws for
    // another type.
    TfrProgressForm& form() { return dynamic_cast<TfrProgressForm&>(*ProgressWindow); }
    std::string label1() { return form().Label1->text().toStdString(); }

    // A list filling pages pages, records 40 high, with its page numbers.
    void list(int pages, const std::string& script = {}) {
        TfrPage& page = newPage();
        // The record count is a multiple of what fits on a page, so the last page is full and the
        // page total is exactly the one asked for.
        const int count = pages * perPage();
        band(page, kBandPageHeader, 36, 30, "PageHeader1");
        memo(page, "Head", 36, 36, {"Page [PAGE#]"});
        TfrBandView& master =
            band(page, kBandMasterData, 100, 40, "MasterData1", std::to_string(count));
        if (!script.empty()) master.ScriptLines = {script};
        memo(page, "Row", 50, 100, {"Row [LINE#]"});
    }
    // Takes the top margin and the 30 high page header off the content height and divides by the
    // record height of 40, dropping a partial row. The 30 and 40 must match the bands made in
    // list.
    int perPage() const { return (contentBottom() - kMargin - 30) / 40; }

    // Every text the window's caption and first line showed while visible, in order.
    struct Watch {
        explicit Watch(BuildProgressTest& test, std::string cancelAt = {})
            : poll([this, &test, cancelAt] {
                  // Texts set while the window is hidden are not recorded.
                  if (!test.form().isVisible()) return false;
                  caption = test.form().windowTitle().toStdString();
                  const std::string line = test.label1();
                  // A line that still stands at the next poll is added once, so the list holds
                  // changes and not polls.
                  if (labels.empty() || labels.back() != line) labels.push_back(line);
                  if (!cancelAt.empty() && line == cancelAt && !cancelled) {
                      // Set before the click, so that a poll running during the click, or a later
                      // one finding the same line, does not click again.
                      cancelled = true;
                      test.form().Button1->click();
                  }
                  return false;
              }) {}
        bool saw(const std::string& line) const {
            return std::find(labels.begin(), labels.end(), line) != labels.end();
        }
        std::string caption;
        std::vector<std::string> labels;
        bool cancelled = false;
        // Declared last, so it is constructed after the members its callback writes to and
        // destroyed before them.
        test::Poll poll;
    };
};

TEST_F(BuildProgressTest, OneAndTwoPassBuildsShowTheirPagesInTheProgressWindow) {
    for (const bool twoPass : {false, true}) {
        SCOPED_TRACE(twoPass);
        // Both rounds share one report, so the first round's page has to go before a new list is
        // added.
        report.Pages->ClearPages();
        report.Title = twoPass ? "Sales" : "";
        list(4);
        report.DoublePass = twoPass ? 1 : 0;
        Watch watch(*this);
        ASSERT_TRUE(build());
        EXPECT_EQ(ErrorText, "");
        EXPECT_FALSE(form().isVisible());
        ASSERT_EQ(pageCount(), 4);
        EXPECT_EQ(watch.caption, twoPass ? "Sales - Preparing report" : "Preparing report");
        // The page total is known only once a first pass has counted the pages, so "from 4"
        // appears in the final pass and not in a single-pass build.
        if (twoPass) {
            EXPECT_TRUE(watch.saw("Performing 1st pass:  1"));
            EXPECT_TRUE(watch.saw("Performing 1st pass:  4"));
            EXPECT_TRUE(watch.saw("Processing page:  2 from 4"));
            EXPECT_TRUE(watch.saw("Processing page:  4 from 4"));
        } else {
            EXPECT_TRUE(watch.saw("Processing page:  1"));
            EXPECT_TRUE(watch.saw("Processing page:  4"));
            EXPECT_FALSE(watch.saw("Processing page:  4 from 4"));
        }
        EXPECT_EQ(textsOf("Head").back(), "Page 4");
    }
}

// Cancel in either pass stops the build where it is and keeps no page of it; a report that
// stops itself keeps the pages it made.
TEST_F(BuildProgressTest, CancelStopsALongBuildAndKeepsNothingHalfBuilt) {
    struct Case {
        const char* name;
        bool twoPass;
        std::string cancelAt;
    };
    int pagesBegun = 0;
    report.OnBeginPage = [&](std::int32_t) { ++pagesBegun; };
    const Case cases[] = {
        {"one pass", false, "Processing page:  3"},
        {"first pass", true, "Performing 1st pass:  3"},
        {"final pass", true, "Processing page:  3 from 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        report.Pages->ClearPages();
        list(10);
        report.DoublePass = c.twoPass ? 1 : 0;
        pagesBegun = 0;
        Watch watch(*this, c.cancelAt);
        EXPECT_FALSE(build());
        EXPECT_TRUE(watch.cancelled);
        EXPECT_FALSE(form().isVisible());
        EXPECT_EQ(pageCount(), 0);
        // Cancelling is not an error: the build returns false but leaves no message.
        EXPECT_EQ(ErrorText, "");
        // It stopped where it was cancelled.
        EXPECT_LT(pagesBegun, c.twoPass ? 15 : 5);
    }

    report.Pages->ClearPages();
    list(10, "if [LINE#] = 60 then StopReport");
    report.DoublePass = 0;
    Watch watch(*this);
    EXPECT_FALSE(build());
    EXPECT_EQ(textsOf("Row").back(), "Row 59");
}

TEST_F(BuildProgressTest, ShowReportShowsTheBuiltPagesInAWindowOfTheReportsOwn) {
    // With a modal preview, ShowReport would wait for the window to close, and the checks after it
    // could not look at the open window.
    report.ModalPreview = false;
    report.Title = "Sales";
    list(2);
    MemoryStream stream;
    report.SaveTemplate(stream);
    // Saving leaves the position behind the written data, so reading needs it back at the start.
    stream.setPosition(0);
    ASSERT_EQ(report.ReadTemplate(stream), "");

    ASSERT_TRUE(report.PrepareReport());
    EXPECT_EQ(pageCount(), 2);

    report.ShowReport();
    TfrPreviewForm* shown = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* own = qobject_cast<TfrPreviewForm*>(widget); own && own->ownWindow()) shown = own;
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->windowTitle(), "Preview - Sales");
    EXPECT_EQ(shown->pageCount(), 2);
    EXPECT_EQ(shown->Label1->text(), "Page 1/2");
    EXPECT_EQ(pageCount(), 0);  // the window holds them
    // The search after the failing build expects no window of this kind, so this one must be gone
    // first.
    delete shown;

    // A build that fails shows nothing.
    report.Pages->PageAt(0).ObjectList.back()->Memo = {"[1 div 0]"};
    report.ShowReport();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const auto* own = qobject_cast<TfrPreviewForm*>(widget);
        EXPECT_FALSE(own && own->ownWindow());
    }
    EXPECT_NE(ErrorText, "");
}

}  // namespace
}  // namespace fr
