// The report's answers to the expression parser: names, function calls, script procedures
// and bracketed expressions as text under the object's display format.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "building/BuildFixture.h"
#include "building/TfrBand.h"
#include "building/TfrDataDictionary.h"
#include "document/CurrentState.h"
#include "document/TfrBandView.h"
#include "document/TfrGlobals.h"
#include "document/TfrLineView.h"
#include "document/TfrMemoView.h"
#include "document/TfrReport.h"
#include "platform/data/TfrUserDataset.h"
#include "platform/script/EParserError.h"
#include "platform/script/TfrInterpretator.h"
#include "platform/script/TfrParser.h"
#include "support/RaisedMessage.h"
#include "support/VariantAssertions.h"

namespace fr {
namespace {

using test::add;
using test::addPage;

// Asks the report and the parser for values by name, by call and as formatted text, and checks
// which source answers first. Most tests set shared state by hand, such as CurrentPage,
// CurrentBand, CurrentObject and ReportVariables, then go through valueOf, FormatExpression,
// Evaluate or run. Order matters within a test, because an evaluation leaves LastExpression and
// LastExpressionValue behind and a handler or variable set earlier stays in place for later
// checks.
class ReportValuesTest : public test::BuildTest {
protected:
    // Raises EParserError when no source knows the name, which the tests for undefined names rely
    // on.
    Variant valueOf(const std::string& name) {
        Variant value;
        report.GetVariableValue(name, value);
        return value;
    }
};

TEST_F(ReportValuesTest, NamesComeFromTheEventThenTheVariablesThenTheParser) {
    ReportVariables->set("Rate", 0.5);
    // The handler declines a name by leaving value untouched; the search then goes on to the
    // variables.
    report.OnGetValue = [](const std::string& name, Variant& value) {
        if (name == "Price") value = 12;
    };
    EXPECT_VARIANT_EQ(valueOf("Price"), 12);
    EXPECT_VARIANT_EQ(valueOf("Rate"), 0.5);
    // No source has this whole text as a name, so the parser evaluates it and asks back for each
    // bracketed name: 12 * 2 + 0.5 = 24.5.
    EXPECT_VARIANT_EQ(valueOf("[Price] * 2 + [Rate]"), 24.5);
    EXPECT_THROW(valueOf("Nothing"), EParserError);
}

TEST_F(ReportValuesTest, TheEventAndThenTheDictionaryWinOverTheSpecialVariables) {
    BuildPageIndex = 2;
    EXPECT_VARIANT_EQ(valueOf("PAGE#"), 3);
    // The entry is evaluated as an expression, so 40 + 2 answers 42 and hides the page number, 2 +
    // 1 = 3.
    report.Dictionary->VariableList.set("PAGE#", "40 + 2");
    EXPECT_VARIANT_EQ(valueOf("PAGE#"), 42);
    // Set last, while the dictionary entry is still there, to show that the event is asked before
    // it.
    report.OnGetValue = [](const std::string& name, Variant& value) {
        if (name == "PAGE#") value = "from the event";
    };
    EXPECT_VARIANT_EQ(valueOf("PAGE#"), "from the event");
}

TEST_F(ReportValuesTest, SpecialVariablesAndPrintPositionsReadTheBuild) {
    TfrPage& page = addPage(report);
    page.UseMargins = 0;
    page.ColumnNumber = 3;
    page.RecordNumber = 7;
    page.PositionY = 120;
    page.BottomLimit = 1000;
    TfrBand band(kBandMasterData, &page);
    TfrUserDataset data;
    // With a data set of its own the band supplies both line counters itself.
    band.DataSet = &data;
    band.LineNumber = 2;
    band.LineThroughNumber = 9;
    CurrentPage = &page;
    CurrentBand = &band;
    BuildPageIndex = 4;
    BuildDate = 45000;
    BuildTime = 0.75;
    LastExpressionValue = "last";
    OuterReport = &report;
    report.FinalPass = 1;
    // Keeps the PAGEWIDTH case below from passing on a mere zero.
    ASSERT_GT(page.ContentRight(), 0);

    struct Case {
        const char* name;
        Variant value;
    };
    // Derived answers: PAGE# is 4 + 1 = 5 and FREESPACE is 1000 - 120 = 880. TOTALPAGES is 0
    // because this test sets no total.
    for (const Case& c : {
             Case{"PAGE#", 5},
             Case{"DATE", Variant::date(45000)},
             Case{"TIME", Variant::date(0.75)},
             Case{"LINE#", 2},
             Case{"LINETHROUGH#", 9},
             Case{"COLUMN#", 3},
             Case{"CURRENT#", 7},
             Case{"TOTALPAGES", 0},
             Case{"VALUE", "last"},
             Case{"CURY", 120},
             Case{"FREESPACE", 880},
             Case{"PAGEHEIGHT", 1000},
             Case{"PAGEWIDTH", page.ContentRight()},
             Case{"FINALPASS", true},
             Case{"clRed", 0xFF},
             Case{"mrCancel", 2},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_VARIANT_EQ(valueOf(c.name), c.value);
    }

    // Without a page the positions mean nothing.
    CurrentPage = nullptr;
    EXPECT_EQ(test::raisedMessage<EParserError>([&] { valueOf("CURY"); }),
              "Undefined symbol \"CURY\"");
    // Unlike CURY, the column number falls back to 0 without a page instead of raising.
    EXPECT_VARIANT_EQ(valueOf("COLUMN#"), 0);
}

TEST_F(ReportValuesTest, LineCountersComeFromTheBandWithTheDataSetOrTheFirstOfItsChain) {
    TfrPage page;
    TfrBand first(kBandMasterData, &page);
    TfrBand second(kBandMasterData, &page);
    // The second band has no data set yet, so LINE# goes back along PriorBand to the first band
    // and reads 4, not 8.
    second.PriorBand = &first;
    first.LineNumber = 4;
    second.LineNumber = 8;
    CurrentBand = &second;
    EXPECT_VARIANT_EQ(valueOf("LINE#"), 4) << "a record printed in parts counts once";
    TfrUserDataset data;
    second.DataSet = &data;
    EXPECT_VARIANT_EQ(valueOf("LINE#"), 8);
    CurrentBand = nullptr;
    // Without a current band there is no counter to read, and LINE# gives 0 rather than an error.
    EXPECT_EQ(LineCounterBand(), nullptr);
    EXPECT_VARIANT_EQ(valueOf("LINE#"), 0);
}

TEST_F(ReportValuesTest, CalcWidthMeasuresTheObjectsExpandedText) {
    // With no object to measure the answer is 0.
    EXPECT_VARIANT_EQ(valueOf("CALCWIDTH"), 0);
    TfrPage& page = addPage(report);
    TfrLineView& line = add<TfrLineView>(page, "Line1");
    line.Width = 77;
    // A line has no text to expand, so its own width is the answer.
    CurrentObject = &line;
    EXPECT_VARIANT_EQ(valueOf("CALCWIDTH"), 77);

    TfrMemoView& memo = add<TfrMemoView>(page, "Memo1");
    memo.Memo.add("[Word]");
    ReportVariables->set("Word", "Hello, world");
    CurrentObject = &memo;
    const std::int32_t expanded = memo.MeasureTextWidth(StringList{"Hello, world"});
    // The two widths must differ, or the next check could not tell the expanded text from the text
    // as written.
    EXPECT_NE(expanded, memo.MeasureTextWidth(StringList{"[Word]"}));
    EXPECT_VARIANT_EQ(valueOf("CALCWIDTH"), expanded);

    // An object measuring itself ends at the nesting limit.
    memo.Memo.clear();
    // Measuring expands the text, which asks for CALCWIDTH again, and so on without an end of its
    // own.
    memo.Memo.add("[CALCWIDTH]");
    EXPECT_THAT(test::raisedMessage<EParserError>([&] { valueOf("CALCWIDTH"); }),
                ::testing::HasSubstr("nest deeper"));
}

TEST_F(ReportValuesTest, AnUndefinedNameRaisesExceptInTheAggregatePrepass) {
    TfrMemoView memo;
    CurrentObject = &memo;
    EXPECT_EQ(test::raisedMessage<EParserError>([&] { report.FormatExpression("Foo"); }),
              "Undefined symbol \"FOO\"");
    // "Foo" is evaluated as an expression once; the parser asks for it upper-cased then.
    EXPECT_EQ(test::raisedMessage<EParserError>([&] { report.FormatExpression("[Foo] + 1"); }),
              "Undefined symbol \"FOO\"");
    EXPECT_EQ(SymbolInEvaluation, "FOO") << "left set by the failure";

    // During the prepass an undefined name gives empty text instead of raising, and the symbol
    // left by the failure above is cleared.
    AggregatePrepass = 1;
    EXPECT_EQ(report.FormatExpression("Foo + 1"), "");
    EXPECT_EQ(LastExpression, "Foo + 1");
    EXPECT_EQ(SymbolInEvaluation, "");
    // A valid expression gives no text either, but its value is still kept for VALUE.
    EXPECT_EQ(report.FormatExpression("2 + 3"), "");
    EXPECT_VARIANT_EQ(LastExpressionValue, 5);
}

TEST_F(ReportValuesTest, ABracketedExpressionBecomesTextUnderTheObjectsFormatOrItsSuffix) {
    TfrMemoView memo;
    CurrentObject = &memo;
    EXPECT_EQ(report.FormatExpression("1234 * 2"), "2468");
    EXPECT_EQ(LastExpression, "1234 * 2");
    EXPECT_EQ(LastExpressionValue, Variant(2468));
    // The part from # on is the format and is not kept in LastExpression: 2469 / 2 = 1234.5 is
    // shown as 1,234.50.
    EXPECT_EQ(report.FormatExpression("2469 / 2 #N#,##0.00"), "1,234.50");
    EXPECT_EQ(LastExpression, "2469 / 2");
    EXPECT_VARIANT_EQ(valueOf("VALUE"), 1234.5);
    // VALUE is read before this expression stores its own result: 1234.5 + 1 = 1235.5.
    EXPECT_EQ(report.FormatExpression("[VALUE] + 1"), "1235.5") << "the value before this one";
    memo.Flags |= kFlagHideZeros;
    EXPECT_EQ(report.FormatExpression("1 - 1"), "");
    // The flag hides a zero number; a string that reads 0 is still printed.
    EXPECT_EQ(report.FormatExpression("'0'"), "0");
}

TEST_F(ReportValuesTest, CallsGoToTheLibrariesThenTheScriptProceduresThenTheEvent) {
    std::vector<std::string> seen;
    report.OnUserFunction = [&](const std::string& name, const Variant&, const Variant&,
                                const Variant&, Variant& value) {
        seen.push_back(name);
        if (name == "TWICE") value = 2;
    };
    EXPECT_VARIANT_EQ(ExpressionParser->Evaluate("UPPERCASE('abc')"), "ABC");
    EXPECT_VARIANT_EQ(ExpressionParser->Evaluate("TWICE(1)"), 2);
    // The handler sees the call but sets no value, so the result is the text 0, not an error.
    EXPECT_VARIANT_EQ(ExpressionParser->Evaluate("FOO(1)"), "0");
    // The event is told of the procedure, and the procedure still takes effect: Terminated becomes
    // 1.
    run("StopReport");
    EXPECT_EQ(seen, (std::vector<std::string>{"TWICE", "FOO", "STOPREPORT"}))
        << "the event is not asked for what a library answers, and is for a procedure";
    EXPECT_EQ(report.Terminated, 1);

    report.OnUserFunction = nullptr;
    EXPECT_EQ(report.FormatExpression("Foo(1)"), "0");
}

TEST_F(ReportValuesTest, ScriptProceduresCountBreaksAndKeepVariablesAndArrays) {
    TfrPage page;
    TfrBand band(kBandMasterData, &page);
    CurrentBand = &band;
    // The requests are counted on the current band, so two NewPage calls ask for two pages.
    run("NewPage; NewPage; NewColumn");
    EXPECT_EQ(band.PendingPages, 2);
    EXPECT_EQ(band.PendingColumns, 1);

    ReportVariables->set("Total", 5);
    // Inc and Dec take the variable's name and write the result back: 5 becomes 6, then two Dec
    // calls leave 4.
    run("Inc(Total)");
    EXPECT_VARIANT_EQ(ReportVariables->value("Total"), 6);
    run("Dec(Total); Dec(Total)");
    EXPECT_VARIANT_EQ(ReportVariables->value("Total"), 4);

    // An element is a report variable named Arr_, the array's name, _ and the index, so an index
    // can be a number or a text.
    run("SetArray(Totals, 3, 10); SetArray(Names, 'first', 'Ann')");
    EXPECT_VARIANT_EQ(ReportVariables->value("Arr_Totals_3"), 10);
    EXPECT_VARIANT_EQ(ReportVariables->value("Arr_Names_first"), "Ann");
    // The index is evaluated first: 1 + 2 finds Arr_Totals_3. An element that was never set reads
    // as null.
    EXPECT_VARIANT_EQ(ExpressionParser->Evaluate("GETARRAY(Totals, 1 + 2)"), 10);
    EXPECT_VARIANT_EQ(ExpressionParser->Evaluate("GETARRAY(Totals, 9)"), Variant::null());
}

TEST_F(ReportValuesTest, MethodsAndIndexedPropertiesOfNamedObjects) {
    TfrPage& page = addPage(report);
    TfrMemoView& memo = add<TfrMemoView>(page, "Memo1");
    memo.Memo.add("first");
    memo.Memo.add("second");
    // Lines are indexed from 0, so index 1 replaces the second line.
    run("SetArray(Memo1.Memo, 1, 'changed');\nMemo1.Hide");
    EXPECT_EQ(memo.Memo[1], "changed");
    EXPECT_EQ(memo.Visible, 0);
    EXPECT_VARIANT_EQ(ExpressionParser->Evaluate("GETARRAY(Memo1.Memo, 0)"), "first");
    // No object of that name: the call gives what it was given.
    EXPECT_VARIANT_EQ(ExpressionParser->Evaluate("GETARRAY(Memo9.Memo, 0)"), "0");
    // A method of the object being printed, named without the object.
    CurrentObject = &memo;
    // Undoes the Hide above through the current object alone.
    run("Show");
    EXPECT_NE(memo.Visible, 0);
}

TEST_F(ReportValuesTest, ColumnEventsReachTheHandlers) {
    TfrPage page;
    TfrBand band(kBandCrossData, &page);
    TfrBand* begun = nullptr;
    report.OnBeginColumn = [&](TfrBand* b) { begun = b; };
    // The width is passed by reference, so the handler's 3 * 10 = 30 comes back to the caller.
    report.OnPrintColumn = [](std::int32_t column, std::int32_t& width) { width = column * 10; };
    report.NotifyBeginColumn(band);
    std::int32_t width = 0;
    report.NotifyPrintColumn(3, width);
    EXPECT_EQ(begun, &band);
    EXPECT_EQ(width, 30);
}

TEST_F(ReportValuesTest, NamesAndCallsThatReferToThemselvesEndAtTheNestingLimit) {
    // Each lookup of Loop evaluates an expression that asks for Loop again; the limit turns this
    // into a parser error.
    report.Dictionary->VariableList.set("Loop", "[Loop] + 1");
    EXPECT_THAT(test::raisedMessage<EParserError>([&] { valueOf("Loop"); }),
                ::testing::HasSubstr("nest deeper"));
    report.OnUserFunction = [](const std::string& name, const Variant&, const Variant&,
                               const Variant&, Variant& value) {
        // Here the cycle passes through the handler, which evaluates the same call again, so
        // nested calls have to count towards the limit too. The name arrives in upper case
        // whatever the script wrote.
        if (name == "AGAIN") value = ExpressionParser->Evaluate("Again(1)");
    };
    EXPECT_THAT(test::raisedMessage<EParserError>([&] { run("Again(1)"); }),
                ::testing::HasSubstr("nest deeper"));
}

}  // namespace
}  // namespace fr
