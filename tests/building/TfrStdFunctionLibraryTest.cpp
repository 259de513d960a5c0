// The standard library's functions called from expressions as a build calls them, and its
// aggregates registering and reading accumulators of bands made here.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "building/TfrBand.h"
#include "building/TfrFunctionLibrary.h"
#include "building/TfrStdFunctionLibrary.h"
#include "document/CurrentState.h"
#include "document/ReportLibraryFixture.h"
#include "document/TfrBandView.h"
#include "document/TfrGlobals.h"
#include "document/TfrMemoView.h"
#include "document/TfrPage.h"
#include "platform/Exception.h"
#include "platform/rtl/ArithmeticError.h"
#include "platform/rtl/DateTimeEncoding.h"
#include "platform/rtl/TFormatSettings.h"
#include "platform/script/TfrParser.h"
#include "support/RaisedMessage.h"
#include "support/VariantAssertions.h"

namespace fr {
namespace {

// The parser asks the installed libraries for calls it does not know, as a build has it do,
// and finds a few names here.
class StdFunctionsTest : public test::ReportLibraryTest {
protected:
    // The expected texts contain separators, as in "1,234.50" and "30/12/1899", so the invariant
    // settings replace those of the machine for the length of a test. The old ones are kept to be
    // put back in TearDown.
    void SetUp() override {
        test::ReportLibraryTest::SetUp();
        savedSettings_ = TFormatSettings::current();
        TFormatSettings::current() = TFormatSettings::invariant();
        ExpressionParser->OnGetValue = [this](const std::string& name, Variant& value) {
            auto found = names.find(name);
            if (found != names.end()) value = found->second;
        };
        // The answer is set to "0" before any library is asked, so a call that no library knows,
        // or that a library leaves alone, evaluates to "0". Libraries are asked in installation
        // order and the first that lists the name ends the search.
        ExpressionParser->OnFunction = [](const std::string& name, const Variant& p1,
                                          const Variant& p2, const Variant& p3, Variant& value) {
            value = "0";
            for (const auto& library : FunctionLibraries) {
                if (library->CallByName(name, p1, p2, p3, value)) return;
            }
        };
    }
    // These globals may point to bands and a page owned by the fixture object. They are cleared
    // here, before its members are destroyed, and the pre-pass is switched off in case an
    // exception left it on.
    void TearDown() override {
        AggregatePrepass = 0;
        AggregateDataBand = nullptr;
        CurrentBand = nullptr;
        CurrentPage = nullptr;
        TFormatSettings::current() = savedSettings_;
        test::ReportLibraryTest::TearDown();
    }

    static Variant evaluate(const std::string& expression) {
        return ExpressionParser->Evaluate(expression);
    }

    // Dates are day numbers with the time as a fraction, and day 0 is 30 December 1899. BEFORE
    // checks the negative side: -1.25 has to be cut towards zero to day -1, the 29th, where
    // rounding down would give day -2 and the 28th.
    std::map<std::string, Variant> names{
        {"NOTHING", Variant::null()},
        {"DAY", Variant::date(EncodeDate(2003, 3, 5) + EncodeTime(14, 7, 9, 0))},
        {"EPOCH", Variant::date(0)},
        {"BEFORE", Variant::date(-1.25)},
    };

private:
    TFormatSettings savedSettings_;
};

TEST_F(StdFunctionsTest, FunctionsOnTheirArguments) {
    struct Case {
        const char* expression;
        Variant result;
    };
    // Some results rest on rules that are easy to break. Day number 37685.75 loses its fraction
    // and is 5 March 2003. FORMATFLOAT rounds a half away from zero, so -0.25 becomes "-0.3".
    // LENGTH(12.5) counts the characters of "12.5". POS counts from 1 and gives 0 both for a text
    // it cannot find and for an empty one. Null ranks below numbers, so MAXNUM passes it over and
    // MINNUM returns it.
    const Case cases[] = {
        {"DAYOF(DAY)", 5},
        {"MONTHOF(DAY)", 3},
        {"YEAROF(DAY)", 2003},
        {"dayof(EPOCH)", 30},
        {"MONTHOF(EPOCH)", 12},
        {"YEAROF(EPOCH)", 1899},
        {"DAYOF(BEFORE)", 29},
        {"DAYOF(37685.75)", 5},  // a number is a day number
        {"FORMATDATETIME('yyyy-mm-dd hh:nn', DAY)", "2003-03-05 14:07"},
        {"FORMATDATETIME('dd/mm/yyyy', EPOCH)", "30/12/1899"},
        {"FORMATFLOAT('#,##0.00', 1234.5)", "1,234.50"},
        {"FORMATFLOAT('0.0', -0.25)", "-0.3"},
        {"FORMATTEXT('999-999', '123456')", "123-456"},
        {"FORMATTEXT('(999)', '12')", "(12 )"},
        {"INPUT('Name?', 'Smith')", "Smith"},  // no display: the default is confirmed
        {"INPUT('Name?', '')", ""},
        {"MESSAGEBOX('Sure?', 'Question', 4 + 32)", 6},
        {"MESSAGEBOX('Sure?', 'Question', 4 + 256)", 7},
        {"MESSAGEBOX('Done', '')", 1},
        {"LENGTH('abc')", 3},
        {"LENGTH('')", 0},
        {"LENGTH(12.5)", 4},
        {"LOWERCASE('AbC 1')", "abc 1"},
        {"UPPERCASE('AbC 1')", "ABC 1"},
        {"UPPERCASE('')", ""},
        {"NAMECASE('mcDONALD')", "Mcdonald"},
        {"NAMECASE('')", ""},
        {"NAMECASE(' x')", " x"},
        {"POS('b', 'abc')", 2},
        {"POS('x', 'abc')", 0},
        {"POS('', 'abc')", 0},
        {"POS('c', '')", 0},
        {"POS('bc', 'abcbc')", 2},
        {"TRIM('  a b ')", "a b"},
        {"TRIM('')", ""},
        // The values themselves: MAXNUM(2, 2) gives the second one.
        {"MAXNUM(2, 2.0)", 2.0},
        {"MAXNUM(3, 2.0)", 3},
        {"MAXNUM('b', 'a')", "b"},
        {"MAXNUM(-1, -2)", -1},
        {"MAXNUM(NOTHING, 1)", 1},
        {"MINNUM(1, 2)", 1},
        {"MINNUM(2, 2.0)", 2.0},
        {"MINNUM(-1, -2)", -2},
        {"MINNUM(NOTHING, 1)", Variant::null()},
        // The parser's own functions on negative numbers.
        {"ROUND(-3.5)", -4},
        {"INT(-2.75)", -2.0},
        {"FRAC(-2.75)", -0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_VARIANT_EQ(evaluate(c.expression), c.result);
    }
}

TEST_F(StdFunctionsTest, ArgumentErrorsGoToTheCaller) {
    // Null is not taken as an empty text: the conversion raises, and the exception passes through
    // the library and the parser to whoever evaluates.
    EXPECT_EQ(test::raisedMessage<Exception>([] { evaluate("UPPERCASE(NOTHING)"); }),
              "Could not convert variant of type (Null) into type (String)");
    EXPECT_EQ(test::raisedMessage<Exception>([] { evaluate("DAYOF('5 March')"); }),
              "Could not convert variant of type (String) into type (Double)");
    // This error arises while the argument is worked out, before LENGTH has a value to measure.
    EXPECT_EQ(test::raisedMessage<Exception>([] { evaluate("LENGTH(1 div 0)"); }),
              "Division by zero");
    // A function number the library does not have leaves "0".
    Variant value = 1;
    // The library lists 21 names numbered 0 to 20, so 21 is the first number past the end. The
    // value starts as 1 to show that the call really sets "0".
    FunctionLibraries.front()->CallByIndex(21, "", "", "", value);
    EXPECT_VARIANT_EQ(value, "0");
}

// A key of pieces each ended by character 1.
std::string keyOf(std::initializer_list<std::string> pieces) {
    std::string key;
    // An empty piece still leaves its end character, so a missing argument keeps its place in the
    // key: {"Footer1", "\x0B", "[Amount]", ""} ends in two of them.
    for (const std::string& piece : pieces)
        key += piece + '\x01';
    return key;
}

// Aggregates work in two steps, which the helpers imitate: registerIn evaluates a call during the
// pre-pass, which creates its accumulator in the data band, and readIn evaluates the same text
// later to fetch the value. The text and the printing band must agree in both steps, because the
// key is built from them.
class AggregateTest : public StdFunctionsTest {
protected:
    TfrBand& band(std::uint8_t type, const std::string& name) {
        // Each band is allocated on its own, so references handed out earlier stay valid when the
        // vector grows.
        bands_.push_back(std::make_unique<TfrBand>(type, &page));
        bands_.back()->Name = name;
        return *bands_.back();
    }
    // Evaluates call during the pre-pass of dataBand with band printing it.
    static Variant registerIn(TfrBand& dataBand, TfrBand& printing, const std::string& call) {
        // All three globals must be set before the call is evaluated, as it takes no other hint of
        // where it is printed. Only the pre-pass flag is reset afterwards; CurrentBand stays set
        // until the next helper call or TearDown.
        AggregatePrepass = 1;
        AggregateDataBand = &dataBand;
        CurrentBand = &printing;
        Variant result = evaluate(call);
        AggregatePrepass = 0;
        return result;
    }
    static Variant readIn(TfrBand& printing, const std::string& call) {
        CurrentBand = &printing;
        return evaluate(call);
    }

    // Declared before the bands so that it is destroyed after them, since each band was given its
    // address.
    TfrPage page;

private:
    std::vector<std::unique_ptr<TfrBand>> bands_;
};

TEST_F(AggregateTest, PrePassRegistersTheCallInItsDataBand) {
    struct Case {
        std::uint8_t printingType;
        std::uint8_t dataType;
        const char* call;
        std::string key;  // empty: nothing registered
        Variant initial;
    };
    const std::string footer = "Footer1";
    // The second key piece tells the functions apart: characters 11 to 15 stand for SUM, MIN, MAX,
    // AVG and COUNT. MIN starts at 1e300 so that an ordinary first value is smaller, the others at
    // 0. Without a band name, group footers and the report summary count as master bands, so a
    // group footer registers nothing in detail data, and a page header has no data band at all.
    const Case cases[] = {
        {kBandMasterFooter, kBandMasterData, "SUM([Amount], MasterData1)",
         keyOf({footer, "\x0B", "[Amount]", ""}), 0},
        // The band name is compared without blanks and case; the texts go in as written.
        {kBandMasterFooter, kBandMasterData, "SUM([Amount], masterdata1 )",
         keyOf({footer, "\x0B", "[Amount]", ""}), 0},
        {kBandMasterFooter, kBandMasterData, "SUM( [Amount] * 2, MasterData1, 1)",
         keyOf({footer, "\x0B", " [Amount] * 2", " 1"}), 0},
        {kBandMasterFooter, kBandMasterData, "SUM([Amount], Other)", "", 0},
        {kBandMasterFooter, kBandMasterData, "MIN([Amount], MasterData1)",
         keyOf({footer, "\x0C", "[Amount]", ""}), 1e300},
        {kBandMasterFooter, kBandMasterData, "MAX([Amount], MasterData1)",
         keyOf({footer, "\x0D", "[Amount]", ""}), 0},
        {kBandMasterFooter, kBandMasterData, "AVG([Amount], MasterData1, 1)",
         keyOf({footer, "\x0E", "[Amount]", " 1"}), 0},
        // COUNT(band, flag): the band name is the expression piece.
        {kBandMasterFooter, kBandMasterData, "COUNT(MasterData1, 1)",
         keyOf({footer, "\x0F", "MasterData1", " 1"}), 0},
        // Without band name: the data band of the printing band's type.
        {kBandGroupFooter, kBandMasterData, "SUM([Amount])",
         keyOf({footer, "\x0B", "[Amount]", ""}), 0},
        {kBandReportSummary, kBandMasterData, "COUNT()", keyOf({footer, "\x0F", "", ""}), 0},
        {kBandDetailFooter, kBandDetailData, "SUM([Amount])",
         keyOf({footer, "\x0B", "[Amount]", ""}), 0},
        {kBandSubDetailFooter, kBandSubDetailData, "SUM([Amount])",
         keyOf({footer, "\x0B", "[Amount]", ""}), 0},
        {kBandCrossFooter, kBandCrossData, "SUM([Amount])", keyOf({footer, "\x0B", "[Amount]", ""}),
         0},
        {kBandGroupFooter, kBandDetailData, "SUM([Amount])", "", 0},
        {kBandPageHeader, kBandMasterData, "SUM([Amount])", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // Fresh bands for each case, though under the same names, keep one case's accumulators out
        // of the next.
        TfrBand& data = band(c.dataType, "MasterData1");
        TfrBand& printing = band(c.printingType, footer);
        EXPECT_VARIANT_EQ(registerIn(data, printing, c.call), "0");
        // With nothing registered the printing band gets no link to a data band, and the later
        // read therefore answers "0".
        if (c.key.empty()) {
            EXPECT_EQ(data.Accumulators.count(), 0);
            EXPECT_EQ(printing.AggregateBand, nullptr);
            EXPECT_VARIANT_EQ(readIn(printing, c.call), "0");
            continue;
        }
        ASSERT_EQ(data.Accumulators.count(), 1);
        EXPECT_EQ(data.Accumulators.nameAt(0), c.key);
        EXPECT_VARIANT_EQ(data.Accumulators.valueAt(0), c.initial);
        // This link is what later reads follow to find the accumulators.
        EXPECT_EQ(printing.AggregateBand, &data);
    }
}

TEST_F(AggregateTest, RegisteringAgainResetsAndCrossObjectsKeepOneAccumulatorPerColumn) {
    TfrBand& data = band(kBandMasterData, "MasterData1");
    TfrBand& footer = band(kBandMasterFooter, "Footer1");
    registerIn(data, footer, "SUM([Amount], MasterData1)");
    // Stands for a total left from an earlier pass; registering the same key again must bring it
    // back to 0 without adding a second accumulator.
    data.Accumulators.setValueAt(0, 42);
    registerIn(data, footer, "SUM([Amount], MasterData1)");
    ASSERT_EQ(data.Accumulators.count(), 1);
    EXPECT_VARIANT_EQ(data.Accumulators.valueAt(0), 0);

    // A call in an object the band shares with a cross band registers under the column
    // piece "0", one in the band's own objects without it; a cross footer never has it.
    TfrBand& cross = band(kBandCrossData, "CrossData1");
    TfrMemoView cell;
    // The cell belongs to the cross band but is also listed among the footer's objects, which is
    // what makes it shared.
    cell.OwnerBand = &cross;
    footer.BandObjects.push_back(&cell);
    TfrMemoView own;
    own.OwnerBand = &footer;
    footer.BandObjects.push_back(&own);
    // CurrentObject tells the call which object it stands in. The same MAX call therefore gets two
    // accumulators, at positions 1 and 2 after the SUM at 0.
    CurrentObject = &cell;
    registerIn(data, footer, "MAX([Amount], MasterData1)");
    EXPECT_EQ(data.Accumulators.nameAt(1), keyOf({"0", "Footer1", "\x0D", "[Amount]", ""}));
    CurrentObject = &own;
    registerIn(data, footer, "MAX([Amount], MasterData1)");
    EXPECT_EQ(data.Accumulators.nameAt(2), keyOf({"Footer1", "\x0D", "[Amount]", ""}));
    CurrentObject = &cell;
    TfrBand& crossFooter = band(kBandCrossFooter, "CrossFooter1");
    crossFooter.BandObjects.push_back(&cell);
    registerIn(cross, crossFooter, "SUM([Amount], CrossData1)");
    EXPECT_EQ(cross.Accumulators.nameAt(0), keyOf({"CrossFooter1", "\x0B", "[Amount]", ""}));
    // The objects are local to this test and TearDown does not clear this pointer.
    CurrentObject = nullptr;
}

TEST_F(AggregateTest, LaterCallsReadTheAccumulators) {
    TfrBand& data = band(kBandMasterData, "MasterData1");
    TfrBand& footer = band(kBandMasterFooter, "Footer1");
    for (const char* call : {"SUM([Amount], MasterData1)", "MIN([Amount], MasterData1)",
                             "AVG([Amount], MasterData1)", "COUNT(MasterData1)"})
        registerIn(data, footer, call);

    // MIN over no record reads its initial value; AVG divides by nothing.
    EXPECT_VARIANT_EQ(readIn(footer, "MIN([Amount], MasterData1)"), 1e300);
    // The average is the accumulated 0 divided by 0 records, which raises instead of giving 0.
    EXPECT_EQ(
        test::raisedMessage<ArithmeticError>([&] { readIn(footer, "AVG([Amount], MasterData1)"); }),
        "Invalid floating point operation");

    // The values are written directly, in place of a build that would add up records.
    data.Accumulators.set(keyOf({"Footer1", "\x0B", "[Amount]", ""}), 15);
    data.Accumulators.set(keyOf({"Footer1", "\x0E", "[Amount]", ""}), 15);
    data.Accumulators.set(keyOf({"Footer1", "\x0F", "MasterData1", ""}), 4);
    // The average divides by the records its own accumulator took.
    const int average = data.Accumulators.indexOf(keyOf({"Footer1", "\x0E", "[Amount]", ""}));
    // AccumulatorStates runs parallel to Accumulators, so the position of the key finds the record
    // count too. Here 15 over 4 records gives 3.75.
    data.AccumulatorStates.at(static_cast<std::size_t>(average)).records = 4;
    EXPECT_VARIANT_EQ(readIn(footer, "SUM([Amount], MasterData1)"), 15);
    EXPECT_VARIANT_EQ(readIn(footer, "AVG([Amount], MasterData1)"), 3.75);
    EXPECT_VARIANT_EQ(readIn(footer, "COUNT(MasterData1)"), 4);
    // The key is the call's text: other blanks make another accumulator, which it lacks.
    EXPECT_VARIANT_EQ(readIn(footer, "SUM( [Amount], MasterData1)"), Variant::null());
    // A band that never registered one reads "0", as does a call with no band current.
    EXPECT_VARIANT_EQ(readIn(band(kBandMasterFooter, "Footer2"), "SUM([Amount])"), "0");
    CurrentBand = nullptr;
    EXPECT_VARIANT_EQ(evaluate("SUM([Amount])"), "0");
}

TEST_F(AggregateTest, CrossCellsReadTheAccumulatorOfTheirColumn) {
    TfrBand& data = band(kBandMasterData, "MasterData1");
    TfrBand& row = band(kBandMasterData, "MasterData1");
    TfrBand& cross = band(kBandCrossData, "CrossData1");
    // The read takes two links: from the cross band to the row being crossed, and from there to
    // the band that holds the accumulators. The current page's column number becomes the first key
    // piece, so column 3 reads 9 and column 2 reads 7.
    row.AggregateBand = &data;
    cross.AggregateBand = &row;  // the band being crossed
    data.Accumulators.set(keyOf({"2", "MasterData1", "\x0B", "[Amount]", ""}), 7);
    data.Accumulators.set(keyOf({"3", "MasterData1", "\x0B", "[Amount]", ""}), 9);
    page.ColumnNumber = 3;
    CurrentPage = &page;
    EXPECT_VARIANT_EQ(readIn(cross, "SUM([Amount], MasterData1)"), 9);
    page.ColumnNumber = 2;
    EXPECT_VARIANT_EQ(readIn(cross, "SUM([Amount], MasterData1)"), 7);
    // With the second link gone there is no band to read from, even though the accumulators still
    // exist.
    row.AggregateBand = nullptr;
    EXPECT_VARIANT_EQ(readIn(cross, "SUM([Amount], MasterData1)"), "0");
}

}  // namespace
}  // namespace fr
