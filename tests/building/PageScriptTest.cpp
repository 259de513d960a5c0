// A page's script interface: its property lists, paper, margins and window by name, the
// paper enumeration, running its script, its script editor and unique page names.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "building/ScriptFixture.h"
#include "document/PaperTable.h"
#include "document/TfrControl.h"
#include "document/TfrMemoView.h"
#include "document/TfrPrinter.h"
#include "platform/Exception.h"
#include "platform/printing/CupsPrintSystem.h"
#include "platform/printing/PlatformPrinter.h"
#include "support/TestPrinters.h"

namespace fr {
namespace {

using test::add;
using test::addPage;
using Entries = test::PropertyEntries;
constexpr auto listOf = test::PropertyListOf;

// Finds a record in a list that is already filled, by listOf, RegisterProperties or
// EnsurePropertyList. A missing property raises with its name, so the test fails readably instead
// of reading through null.
const TfrPropRec& recordOf(TfrPage& page, const char* name) {
    const TfrPropRec* found = page.LookupProperty(name);
    if (!found) throw Exception(std::string("no property ") + name);
    return *found;
}

// Remembers what it is asked to prepare and run.
class RecordingInterpreter : public TfrInterpretator {
public:
    // Keeps the source as it was handed over, then lets the real interpreter prepare it.
    void Prepare(const StringList& source, StringList& destination, StringList& work) override {
        prepared.push_back(source);
        TfrInterpretator::Prepare(source, destination, work);
    }
    // Only records the call. The base class is not asked to run anything, so the script has no
    // effect on the report.
    void Run(const StringList& script) override {
        ran.push_back(script);
        // The current object is noted here because its value during the run can't be seen from
        // outside once RunScript has returned.
        currentWhileRunning = CurrentObject;
    }
    std::vector<StringList> prepared;
    std::vector<StringList> ran;
    // Null both before a run and when a run had no current object, so it means something only when
    // ran is not empty.
    TfrView* currentWhileRunning = nullptr;
};

class PageScriptTest : public test::ScriptTest {
protected:
    // The recording interpreter is a local of the test and is gone by now, so the real one must be
    // back before the base fixture is torn down. A null saved means that nothing was swapped.
    void TearDown() override {
        if (saved) ScriptInterpreter = saved;
        test::ScriptTest::TearDown();
    }
    // May be called once in a test. A second call would save the recording interpreter as the one
    // to restore.
    void interpretWith(RecordingInterpreter& interpreter) {
        saved = ScriptInterpreter;
        ScriptInterpreter = &interpreter;
    }
    TfrInterpretator* saved = nullptr;
};

// Each pair is a property's name and its type number. The two page kinds can list one name under
// different numbers: Width is 128 on a report page and 2 on a dialog page.
TEST_F(PageScriptTest, ReportAndDialogPagesListTheirOwnProperties) {
    TfrPage page(9, 2100, 2970, 0xFFFF, 0);
    EXPECT_EQ(listOf(page), (Entries{{"Type", 32},
                                     {"Visible", 0},
                                     {"Size", 32},
                                     {"Width", 128},
                                     {"Height", 128},
                                     {"LeftMargin", 128},
                                     {"TopMargin", 128},
                                     {"RightMargin", 128},
                                     {"BottomMargin", 128},
                                     {"Orientation", 32},
                                     {"PrintToPrevPage", 8},
                                     {"StretchToPrintable", 8},
                                     {"Columns", 2},
                                     {"ColumnWidth", 0},
                                     {"ColumnGap", 128},
                                     {"OnBeforePrint", 320}}));
    EXPECT_EQ(*recordOf(page, "Type").EnumNames, (StringList{"ptReport", "ptDialog"}));
    EXPECT_EQ(recordOf(page, "Type").EnumValues, Variant(std::vector<Variant>{0, 1}));
    EXPECT_EQ(*recordOf(page, "Orientation").EnumNames, (StringList{"poPortrait", "poLandscape"}));

    TfrPage dialog;
    // The type is set before the list is first asked for, so the list is filled as a dialog
    // page's.
    dialog.Type = 1;
    EXPECT_EQ(listOf(dialog), (Entries{{"Type", 32},
                                       {"Visible", 0},
                                       {"BorderStyle", 32},
                                       {"Caption", 1},
                                       {"Color", 16},
                                       {"Left", 128},
                                       {"Top", 128},
                                       {"Width", 2},
                                       {"Height", 2},
                                       {"Position", 32},
                                       {"OnActivate", 320}}));
    EXPECT_EQ(*recordOf(dialog, "BorderStyle").EnumNames, (StringList{"bsDialog", "bsSizeable"}));
    // Names and values are matched by position, and the values need not rise: bsDialog is 3 and
    // bsSizeable is 2.
    EXPECT_EQ(recordOf(dialog, "BorderStyle").EnumValues, Variant(std::vector<Variant>{3, 2}));
    EXPECT_EQ(recordOf(dialog, "Position").EnumValues, Variant(std::vector<Variant>{0, 4}));

    // The list is the page type's when it was filled.
    page.AssignProperty("Type", 1);
    // A list that is already filled is left as it is. Type reads back as 1, yet the dialog
    // property Caption is still missing from the list.
    EnsurePropertyList(&page);
    EXPECT_EQ(page.LookupProperty("Caption"), nullptr);
    EXPECT_EQ(page.QueryProperty("Type"), Variant(1));
}

// The codes come in the order of PaperTable, one for each row.
TEST_F(PageScriptTest, TheSizeEnumerationHoldsTheVirtualPrintersPapers) {
    TfrPage page(9, 2100, 2970, 0xFFFF, 0);
    page.RegisterProperties();
    std::vector<Variant> codes;
    for (const TfrPaperEntry& row : PaperTable)
        codes.emplace_back(row.code);
    EXPECT_EQ(recordOf(page, "Size").EnumValues, Variant(codes));
    // The string table names no paper: empty names, the one after the last ";" no item.
    const StringList& names = *recordOf(page, "Size").EnumNames;
    // The names are joined with ";" and split again, and the split drops an empty last item. Three
    // unnamed papers would give ";;" and so two names beside three codes.
    EXPECT_EQ(names.count(), static_cast<int>(PaperTable.size()) - 1);
    for (const std::string& name : names.lines())
        EXPECT_EQ(name, "");
}

TEST_F(PageScriptTest, TheSizeEnumerationHoldsTheQueuesPapers) {
    FR_REQUIRE_TEST_QUEUES(queues);
    // The old printer is ended before another is installed, and the new one is started only after
    // that. The selected queue must be in place before RegisterProperties, which takes the papers
    // from it.
    EndReportPrinter();
    installPrinter(std::make_unique<PlatformPrinter>(std::make_unique<CupsPrintSystem>()));
    StartReportPrinter();
    const StringList& printers = ReportPrinter->Printers();
    const int queue = printers.indexOf(queues.trayQueue);
    ASSERT_GE(queue, 0);
    ReportPrinter->SelectPrinterByIndex(queue);

    TfrPage page;
    page.RegisterProperties();
    const StringList& names = *recordOf(page, "Size").EnumNames;
    const std::vector<Variant>& values = recordOf(page, "Size").EnumValues.items();
    // With real names both lists have the same length, so the index of a name is also the index of
    // its code.
    ASSERT_EQ(names.count(), static_cast<int>(values.size()));
    ASSERT_GT(names.count(), 1);
    // The queue's papers under their own names, with the paper codes of the platform.
    for (const auto& [name, code] :
         {std::pair{"A4", 9}, std::pair{"A3", 8}, std::pair{"US Legal", 5}}) {
        // The papers are looked up by name because the order in which a queue reports them is not
        // part of what is tested.
        const int index = names.indexOf(name);
        ASSERT_GE(index, 0) << name;
        EXPECT_EQ(values[static_cast<std::size_t>(index)], Variant(code)) << name;
    }
}

// Without a printer the property is still listed. Its names are an empty list and its values an
// empty array, not an unassigned value.
TEST_F(PageScriptTest, WithNoPapersTheSizeEnumerationIsEmpty) {
    EndReportPrinter();
    TfrPage page;
    page.RegisterProperties();
    EXPECT_TRUE(recordOf(page, "Size").EnumNames->empty());
    EXPECT_EQ(recordOf(page, "Size").EnumValues, Variant(std::vector<Variant>{}));
}

// 50 tenths of a millimetre make 18 report units: 2100 * 18 / 50 = 756, and 2970 gives 1069.2,
// read as 1069.
TEST_F(PageScriptTest, AReportPagesSizeReadsInReportUnitsAndWritesInTenthsOfAMillimetre) {
    TfrPage page(9, 2100, 2970, 0xFFFF, 0);
    EXPECT_EQ(page.QueryProperty("Width"), Variant(756));
    EXPECT_EQ(page.QueryProperty("height"), Variant(1069));
    page.AssignProperty("Width", 756);
    page.AssignProperty("Height", "1069");
    EXPECT_EQ(page.PaperWidth, 2100);
    // Writing back what was read can lose a tenth: 1069 * 50 / 18 is 2969.4, stored as 2969, while
    // 756 returns to exactly 2100.
    EXPECT_EQ(page.PaperHeight, 2969);
    // 18 units are 50 tenths: half a tenth rounds to the even neighbour.
    page.AssignProperty("Width", 0.09);
    EXPECT_EQ(page.PaperWidth, 0);
    // 0.27 units are 0.75 tenths, which rounds to 1. The 0.09 written before is 0.25 tenths and
    // rounds to 0.
    page.AssignProperty("Width", 0.27);
    EXPECT_EQ(page.PaperWidth, 1);
    EXPECT_THROW(page.AssignProperty("Width", 1e12), VariantConversionError);
    EXPECT_THROW(page.AssignProperty("Width", Variant::null()), VariantConversionError);
    // Both failed writes raised before storing anything, so the last good value is still there.
    EXPECT_EQ(page.PaperWidth, 1);
    // The paper code and the size are set apart.
    page.AssignProperty("Size", 8);
    EXPECT_EQ(page.Size, 8);
    EXPECT_EQ(page.PaperHeight, 2969);

    TfrPage dialog;
    dialog.Type = 1;
    // On a dialog page the same name means the window's width. It is stored without conversion,
    // and the paper width stays at 0.
    dialog.AssignProperty("Width", 500);
    EXPECT_EQ(dialog.Width, 500);
    EXPECT_EQ(dialog.QueryProperty("Width"), Variant(500));
    EXPECT_EQ(dialog.PaperWidth, 0);
}

// While building, the right and bottom margins read as positions on the page instead of distances
// from the paper's edge. On paper 756 units wide a right margin of 36 would read as 720.
TEST_F(PageScriptTest, MarginsReadAsTheContentAreaWhileBuilding) {
    TfrPage page(9, 2100, 2970, 0xFFFF, 0);
    page.AssignProperty("LeftMargin", 18);
    page.AssignProperty("RightMargin", 36);
    EXPECT_EQ(page.QueryProperty("RightMargin"), Variant(36));
    EXPECT_EQ(page.QueryProperty("LeftMargin"), Variant(18));
    DocumentMode = 1;
    const std::int32_t paperWidth = page.Metrics[TfrPageMetrics::PaperWidthUnits];
    EXPECT_EQ(page.QueryProperty("RightMargin"), Variant(paperWidth - 36));
    // The left margin is measured from the page's origin, so its distance and its position are the
    // same number in both modes.
    EXPECT_EQ(page.QueryProperty("LeftMargin"), Variant(18));
    EXPECT_EQ(page.QueryProperty("BottomMargin"), Variant(page.ContentBottom()));
    // Only the reading changes with the mode. The stored margin is still the distance.
    EXPECT_EQ(page.RightMargin, 36);
}

TEST_F(PageScriptTest, FlagsAndWindowSettingsReadBackAsWritten) {
    TfrPage page;
    for (bool stretch : {true, false}) {
        page.AssignProperty("StretchToPrintable", stretch);
        // The property is the reverse of the stored field: stretching to the printable area means
        // not using the margins.
        EXPECT_EQ(page.UseMargins, stretch ? 0 : 1);
        EXPECT_EQ(page.QueryProperty("StretchToPrintable"), Variant(stretch));
    }
    page.AssignProperty("PrintToPrevPage", "True");
    EXPECT_EQ(page.PrintToPrevPage, 1);
    page.AssignProperty("Visible", false);
    EXPECT_EQ(page.Visible, 0);
    page.AssignProperty("ColumnWidth", 120);
    EXPECT_EQ(page.ColumnWidth, 120);
    // This property can be written by name, but reading it gives null.
    EXPECT_TRUE(page.QueryProperty("ColumnWidth").isNull());
    page.AssignProperty("Orientation", 257);
    // Only the low byte is kept: 257 is 256 + 1, so 1 remains.
    EXPECT_EQ(page.Orientation, 1);
    page.AssignProperty("Color", static_cast<std::int32_t>(kColorWindow));
    EXPECT_EQ(page.QueryProperty("Color"), Variant(static_cast<std::int32_t>(kColorWindow)));
    page.AssignProperty("Caption", "Choose");
    EXPECT_EQ(page.QueryProperty("caption"), Variant("Choose"));

    // A report page keeps a window position it does not list.
    page.AssignProperty("Left", 300);
    EXPECT_EQ(page.Left, 300);
    page.RegisterProperties();
    EXPECT_EQ(page.LookupProperty("Left"), nullptr);
    // The script property is listed for its editor and has no value to read.
    EXPECT_TRUE(page.QueryProperty("OnBeforePrint").isNull());
}

TEST_F(PageScriptTest, RunScriptPreparesAndRunsEveryScriptWithLines) {
    RecordingInterpreter interpreter;
    interpretWith(interpreter);
    TfrPage page;
    TfrMemoView memo;
    // Set to a known object so that the test can tell whether RunScript touched it. An empty
    // script returns before preparing anything and leaves it alone.
    CurrentObject = &memo;
    page.RunScript(StringList{});
    EXPECT_TRUE(interpreter.prepared.empty());
    EXPECT_EQ(CurrentObject, &memo);

    // What counts is the number of lines, not their text: two blank lines are prepared and run
    // like any script. The current object is null during the run, so names in a page's script
    // can't fall back on a leftover object.
    page.RunScript(StringList{"", ""});
    ASSERT_EQ(interpreter.ran.size(), 1u);
    EXPECT_EQ(interpreter.prepared[0], (StringList{"", ""}));
    EXPECT_EQ(interpreter.currentWhileRunning, nullptr);
}

TEST_F(PageScriptTest, APagesScriptReadsWritesAndCallsByName) {
    bindNames();
    TfrReport built;
    TfrPage& first = addPage(built);
    add<TfrMemoView>(first, "Memo1").SetBounds(10, 20, 100, 18);
    addPage(built);
    // The script works on the report that was read back, so everything below is looked up in that
    // one and not in the report it was built from.
    const std::unique_ptr<TfrReport> report = reloaded(built);
    TfrPage& page = report->Pages->PageAt(0);
    page.ScriptLines = {
        "Memo1.Left := Memo1.Left + 15;",        "Memo1.Font.Size := 14;",
        "Memo1.Lines.Add('total ' + 'due');",    "PAGE2.Visible := False;",
        "PAGE1.Columns := PAGE1.Width div 100;", "if Memo1.Visible then Memo1.Hide",
    };
    // Names are found without regard to case, and the last statement needs no semicolon. The
    // argument of Lines.Add is itself an expression, joined to "total due" before it is added.
    page.RunScript(page.ScriptLines);

    const auto& memo = static_cast<const TfrMemoView&>(*page.ObjectList[0]);
    EXPECT_EQ(memo.Left, 25);
    EXPECT_EQ(memo.Font.size, 14);
    EXPECT_EQ(memo.Memo, StringList{"total due"});
    EXPECT_EQ(memo.Visible, 0);
    EXPECT_EQ(report->Pages->PageAt(1).Visible, 0);
    // The script's div drops the remainder: the page is 756 units wide, so 756 div 100 gives 7
    // columns.
    EXPECT_EQ(page.Columns, 756 / 100);
}

TEST_F(PageScriptTest, ThePageScriptEditorEditsTheScriptOnACarrier) {
    TfrPage page;
    page.ScriptLines = {"old"};
    // With no editor hook set there is nothing to edit with, and the script comes back unchanged.
    page.EditPageScript();
    EXPECT_EQ(page.ScriptLines, StringList{"old"});

    std::string carrierClass;
    // The hook is handed a stand-alone control carrying the page's script, not the page. What it
    // leaves in the carrier's ScriptLines is copied back to the page.
    MemoEditorHook = [&](TfrObject& object) {
        carrierClass = object.className();
        static_cast<TfrView&>(object).ScriptLines.add("new");
    };
    // Registered only after the hook is set, because a record keeps the editor that was there when
    // it was made.
    page.RegisterProperties();
    recordOf(page, "OnBeforePrint").Editor(page);
    EXPECT_EQ(carrierClass, "TfrControl");
    EXPECT_EQ(page.ScriptLines, (StringList{"old", "new"}));
}

// The search starts at 1 and takes the first gap: with Page1 and Page3 in use the result is Page2.
// The comparison respects case, so "page1" doesn't occupy "Page1".
TEST_F(PageScriptTest, AnUnnamedPageTakesTheFirstFreePageNumberWithCase) {
    struct Case {
        std::vector<const char*> names;
        const char* expected;
    } cases[] = {
        {{"Page1", "Page3"}, "Page2"},
        {{"page1"}, "Page1"},
        {{}, "Page1"},
    };
    for (const Case& c : cases) {
        TfrReport report;
        // MakeUniquePageName gets only the page, so the report whose names are compared must be
        // the current one.
        CurrentReport = &report;
        for (const char* name : c.names)
            addPage(report).Name = name;
        TfrPage& fresh = addPage(report);
        MakeUniquePageName(fresh);
        EXPECT_EQ(fresh.Name, c.expected);
    }
}

}  // namespace
}  // namespace fr
