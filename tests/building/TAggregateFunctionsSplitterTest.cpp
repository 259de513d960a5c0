// The search for aggregate calls before a build: inside brackets of text lines, inside other
// calls, inside dictionary variables and inside scripts; and every call found registers the
// key under which the build reads it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "building/BuildFixture.h"
#include "building/TAggregateFunctionsSplitter.h"
#include "building/TfrBand.h"
#include "building/TfrDataDictionary.h"
#include "document/TfrBandView.h"
#include "document/TfrMemoView.h"
#include "platform/script/TfrParser.h"
#include "support/VariantAssertions.h"

namespace fr {
namespace {

using test::add;
using test::addPage;
using Calls = std::vector<std::string>;

class TAggregateFunctionsSplitterTest : public test::BuildTest {
protected:
    // The calls come back in the order the splitter added them, so each comparison checks order
    // and duplicates as well as content.
    static Calls found(const StringList& list) { return list.lines(); }
};

TEST_F(TAggregateFunctionsSplitterTest, TextLinesGiveTheCallsInsideTheirBrackets) {
    struct Case {
        const char* line;
        Calls calls;
    };
    // IF is no aggregate, so only the SUM inside it is listed. A call keeps the spelling of the
    // text, as avg does, while a format after # is left out. The same call written twice is listed
    // twice, because merging equal calls is left to the registration of keys.
    const Case cases[] = {
        {"Sum: [SUM([Amount], MasterData1)] of [COUNT(MasterData1)]",
         {"SUM([Amount], MasterData1)", "COUNT(MasterData1)"}},
        {"SUM([Amount]) outside brackets", {}},
        {"[IF(SUM([A]) > 0, 1, 0)]", {"SUM([A])"}},
        {"[[Min([B])]] and [avg([C]) #N0.00]", {"Min([B])", "avg([C])"}},
        {"[MAX([A])] [MAX([A])]", {"MAX([A])", "MAX([A])"}},
        {"[Amount #N#,##0.00]", {}},
        {"", {}},
        // A bracket nothing closes runs to the end of the line; one at its end ends it
        // (whose last character closes it).
        {"Total [SUM([A]) ", {"SUM([A])"}},
        {"Total [", {}},
        {"[SUM([A])] [", {"SUM([A])"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Every case gets its own list, since a splitter adds to the list it was built on and
        // never empties it between the calls made here.
        StringList list;
        TAggregateFunctionsSplitter splitter(list);
        splitter.SplitMemo(StringList{c.line});
        EXPECT_EQ(found(list), c.calls);
    }
}

TEST_F(TAggregateFunctionsSplitterTest, DictionaryVariablesAndScriptsAreSearchedToo) {
    // Neither value has an aggregate in the memo's own text, so the calls can only come from
    // looking up the bracketed names. Again also names itself, which would recurse without end if
    // it were expanded inside its own value.
    report.Dictionary->VariableList.set("Doubled", "SUM([Amount] * 2)");
    report.Dictionary->VariableList.set("Again", "[Again] + COUNT(Band1)");
    StringList list;
    TAggregateFunctionsSplitter splitter(list);
    splitter.SplitMemo(StringList{"[Doubled] / [Again]"});
    EXPECT_EQ(found(list), (Calls{"SUM([Amount] * 2)", "COUNT(Band1)"}))
        << "a variable is not expanded inside its own value";

    list.clear();
    // Scripts name variables without brackets. Doubled is replaced where it stands, so its SUM is
    // listed between AVG and MAX, and the SUM in the remark must not appear.
    splitter.SplitScript(
        prepared("if SUM([A]) > 0 then // SUM([Comment])\n"
                 "  Total := AVG([B], MasterData1) + Doubled\n"
                 "else\n"
                 "  MAX([C])"));
    EXPECT_EQ(found(list),
              (Calls{"SUM([A])", "AVG([B], MasterData1)", "SUM([Amount] * 2)", "MAX([C])"}));
    list.clear();
    splitter.SplitScript(StringList());
    EXPECT_TRUE(list.empty());
}

// A master footer printing aggregates of its data band in texts, a dictionary variable and
// its script, as the page building registers them and the build then reads them.
TEST_F(TAggregateFunctionsSplitterTest, EveryCallFoundRegistersTheKeyTheBuildReads) {
    report.Dictionary->VariableList.set("Doubled", "SUM([Amount] * 2, MasterData1)");
    TfrPage& page = addPage(report);
    TfrMemoView& sum = add<TfrMemoView>(page, "Memo1");
    // The blank after MasterData1 here and the lower-case masterdata1 in Memo3 must still lead to
    // the one data band.
    sum.Memo.add("Sum: [SUM([Amount], MasterData1)] of [COUNT(MasterData1 )]");
    TfrMemoView& nested = add<TfrMemoView>(page, "Memo2");
    nested.Memo.add("[IF(MAX([Amount], MasterData1) > 0, 'yes', 'no')] [Doubled]");
    TfrMemoView& formatted = add<TfrMemoView>(page, "Memo3");
    formatted.Memo.add("[AVG([Amount], masterdata1) #N#,##0.00]");
    formatted.ScriptLines = prepared("Least := MIN([Amount], MasterData1)");

    TfrBand data(kBandMasterData, &page);
    data.Name = "MasterData1";
    TfrBand footer(kBandMasterFooter, &page);
    footer.Name = "Footer1";
    // No page building runs in this test, so the links between the footer and its memos are set by
    // hand.
    footer.BandObjects = {&sum, &nested, &formatted};
    for (TfrView* object : footer.BandObjects)
        object->OwnerBand = &footer;
    const StringList footerScript = prepared("Total := SUM([Amount], MasterData1) + 1");

    StringList calls;
    // The footer stays the current band through the search, the registration and the reading,
    // because the calls are evaluated on its behalf.
    CurrentBand = &footer;
    {
        TAggregateFunctionsSplitter splitter(calls);
        splitter.SplitScript(footerScript);
        for (TfrView* object : footer.BandObjects) {
            CurrentObject = object;
            splitter.SplitMemo(object->Memo);
            splitter.SplitScript(object->ScriptLines);
        }
    }
    // While AggregatePrepass is 1, evaluating a call registers its key in the band given by
    // AggregateDataBand. Both are reset before the reading below, where the same calls must return
    // accumulated values.
    AggregatePrepass = 1;
    AggregateDataBand = &data;
    for (const std::string& call : calls.lines())
        ExpressionParser->Evaluate(call);
    AggregatePrepass = 0;
    AggregateDataBand = nullptr;
    // Registration also links the footer to its data band, where the accumulators are kept.
    EXPECT_EQ(footer.AggregateBand, &data);
    // Seven calls were found: one in the footer script, two in Memo1, two through Memo2, and two
    // in Memo3 and its script. SUM([Amount], MasterData1) occurs twice and shares one key, which
    // leaves six.
    EXPECT_EQ(data.Accumulators.count(), 6) << "SUM, COUNT, MAX, SUM * 2, AVG, MIN; the script's "
                                               "SUM is the first text's";

    // What the band engine would have accumulated.
    for (int i = 0; i < data.Accumulators.count(); ++i)
        data.Accumulators.setValueAt(i, 7);
    // The states run parallel to the accumulators, so their number is taken from the count after
    // registration.
    data.AccumulatorStates.assign(static_cast<std::size_t>(data.Accumulators.count()), {1, 1});
    // With every accumulator at 7, MAX > 0 gives yes. Doubled prints 7 and not 14, because its key
    // covers the whole argument [Amount] * 2. The expected text ends in a line break because
    // text() closes each line with one.
    for (auto [memo, text] : {std::pair{&sum, "Sum: 7 of 7"}, std::pair{&nested, "yes 7"},
                              std::pair{&formatted, "7.00"}}) {
        CurrentObject = memo;
        memo->ExpandText();
        EXPECT_EQ(memo->WorkingText.text(), std::string(text) + "\r\n");
    }
    CurrentObject = &formatted;
    // Scripts read the same accumulators as the texts: Least takes 7 and Total becomes 7 + 1 = 8.
    ScriptInterpreter->Run(formatted.ScriptLines);
    ScriptInterpreter->Run(footerScript);
    EXPECT_VARIANT_EQ(ReportVariables->value("Least"), 7);
    EXPECT_VARIANT_EQ(ReportVariables->value("Total"), 8);
}

}  // namespace
}  // namespace fr
