// Scripts as reports run them: names read and calls made as expressions make them, and
// assignments to report and dictionary variables, properties, the print position, a dialog's
// result and the progress window's text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <memory>
#include <string>

#include "building/BuildFixture.h"
#include "building/TInterpretator.h"
#include "building/TfrBand.h"
#include "building/TfrDataDictionary.h"
#include "document/ReportProgressWindow.h"
#include "document/TfrBandView.h"
#include "document/TfrMemoView.h"
#include "platform/Exception.h"
#include "platform/script/EParserError.h"
#include "platform/script/TfrParser.h"
#include "support/RaisedMessage.h"
#include "support/VariantAssertions.h"

namespace fr {
namespace {

using test::add;
using test::addPage;

class TInterpretatorTest : public test::BuildTest {
protected:
    // ProgressWindow is global and outlives the local window a test points it at, so it is cleared
    // before the next test can use it.
    void TearDown() override {
        ProgressWindow = nullptr;
        BuildTest::TearDown();
    }
};

TEST_F(TInterpretatorTest, TheStartUpObjectsMakeTheReportsBinding) {
    EXPECT_NE(dynamic_cast<TInterpretator*>(ScriptInterpreter), nullptr);
}

TEST_F(TInterpretatorTest, AssignmentsGoToVariablesPropertiesOrANewReportVariable) {
    TfrPage& page = addPage(report);
    TfrMemoView& memo = add<TfrMemoView>(page, "Memo1");
    ReportVariables->set("Total", 1);
    report.Dictionary->VariableList.set("Rate", "0.5");

    // Rate starts as the text 0.5, is evaluated when read, and 0.5 * 4 is stored back as 2.0 in
    // the dictionary. Count exists nowhere beforehand, so assigning it creates a report variable.
    run("Total := Total + 1; Rate := Rate * 4; Memo1.Visible := False; Memo1.Nonsense := 3;"
        "Count := PAGE#");
    EXPECT_VARIANT_EQ(ReportVariables->value("Total"), 2);
    EXPECT_VARIANT_EQ(report.Dictionary->VariableList.value("Rate"), 2.0);
    // The dictionary's variable takes the assignment, and no report variable of the same name may
    // appear beside it.
    EXPECT_EQ(ReportVariables->indexOf("Rate"), -1);
    EXPECT_EQ(memo.Visible, 0);
    EXPECT_VARIANT_EQ(ReportVariables->value("Memo1.Nonsense"), 3)
        << "a property the object lacks is a variable of that dotted name";
    EXPECT_VARIANT_EQ(ReportVariables->value("Count"), 1);

    // Only assignment creates a name. Reading an unknown one raises, and the message gives it in
    // upper case.
    EXPECT_EQ(test::raisedMessage<EParserError>([] { run("Other := Unknown + 1"); }),
              "Undefined symbol \"UNKNOWN\"");
}

TEST_F(TInterpretatorTest, ModalResultSetsTheWindowOfADialogPageOnly) {
    TfrPage& dialog = addPage(report);
    dialog.Type = 1;
    dialog.PageForm.reset(new QDialog);
    // The assignment acts on the current page, so the dialog must be made current before the
    // script runs.
    CurrentPage = &dialog;
    run("ModalResult := 1");
    EXPECT_EQ(dialog.PageForm->result(), 1);
    // The name is matched in any case, and mrCancel resolves to 2.
    run("MODALRESULT := mrCancel");
    EXPECT_EQ(dialog.PageForm->result(), 2);
    // A text that is no number raises instead of being stored.
    EXPECT_THROW(run("modalresult := 'one'"), Exception);

    TfrPage& reportPage = addPage(report);
    CurrentPage = &reportPage;
    // On a page that is no dialog the assignment is dropped, and it does not fall through to a new
    // report variable.
    run("ModalResult := 1");
    EXPECT_EQ(ReportVariables->indexOf("ModalResult"), -1);
}

TEST_F(TInterpretatorTest, CurYAfterABreakIsKeptForTheNewPage) {
    TfrPage& page = addPage(report);
    TfrBand band(kBandMasterData, &page);
    struct Case {
        const char* script;
        std::int32_t pages;
        std::uint8_t keep;
    };
    // The order of the statements decides the flag. CurY set after NewPage or NewColumn marks the
    // position to be kept, while CurY set before the break leaves the flag at 0. The position
    // itself becomes 100 in all three cases.
    for (const Case& c : {Case{"NewPage; CurY := 100", 1, 1}, Case{"CurY := 100; NewPage", 1, 0},
                          Case{"NewColumn; cury := 100", 0, 1}}) {
        SCOPED_TRACE(c.script);
        // The cases share one band and page, so pending breaks, flag and position are cleared to
        // keep one case from passing on the leftovers of another.
        band.PendingPages = band.PendingColumns = 0;
        band.KeepPositionY = 0;
        page.PositionY = 0;
        CurrentPage = &page;
        CurrentBand = &band;
        run(c.script);
        EXPECT_EQ(band.PendingPages, c.pages);
        EXPECT_EQ(band.KeepPositionY, c.keep);
        EXPECT_EQ(page.PositionY, 100);
    }

    // No band: the position alone; no page either: nothing, and no variable.
    CurrentBand = nullptr;
    run("CurY := 50");
    EXPECT_EQ(page.PositionY, 50);
    CurrentPage = nullptr;
    run("CurY := 60");
    EXPECT_EQ(ReportVariables->indexOf("CurY"), -1);
    // The value is converted even when there is no page to receive it, so a text that is no number
    // still raises.
    EXPECT_THROW(run("CurY := 'top'"), Exception);
}

// Keeps the second line.
class SecondLineWindow : public ReportProgressWindow {
public:
    void SetCaption(const std::string&) override {}
    std::string BaseCaption() const override { return {}; }
    void SetBaseCaption(const std::string&) override {}
    void SetLabel1(const std::string&) override {}
    void SetLabel2(const std::string& text) override { secondLine = text; }
    void SetWorkHandler(Work) override {}
    // Returns at once without running the report, as the test needs only the label.
    int RunModal(TfrReport&) override { return mrNone; }
    void SetModalResult(int) override {}
    std::string secondLine;
};

TEST_F(TInterpretatorTest, ProgressShowsInTheProgressWindowsSecondLine) {
    SecondLineWindow window;
    ProgressWindow = &window;
    run("Progress := 'Step ' + '2'");
    EXPECT_EQ(window.secondLine, "Step 2");
    EXPECT_EQ(ReportVariables->indexOf("Progress"), -1);
}

TEST_F(TInterpretatorTest, StopReportEndsALoopOfTheScript) {
    // N must exist before the script starts, since its first statement reads it and an unknown
    // name would raise.
    ReportVariables->set("N", 0);
    // The condition is always true, so only StopReport can end the loop. N counts 1, 2, 3, 4, 5,
    // and the report is left marked as terminated.
    run("while 1 = 1 do begin N := N + 1; if N = 5 then StopReport end");
    EXPECT_VARIANT_EQ(ReportVariables->value("N"), 5);
    EXPECT_EQ(report.Terminated, 1);
}

}  // namespace
}  // namespace fr
