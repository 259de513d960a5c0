// Display formats: values as text under every category and sub-format of a display format
// code, format suffixes of bracketed expressions and the HideZeros rule. Where the platform's
// formatting routines make the text, the oracle tables give it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "building/DisplayFormat.h"
#include "document/ReportLibraryFixture.h"
#include "document/TfrGlobals.h"
#include "document/TfrMemoView.h"
#include "document/TfrReport.h"
#include "platform/Exception.h"
#include "platform/rtl/DateTimeEncoding.h"
#include "platform/rtl/TFormatSettings.h"
#include "support/OracleTable.h"
#include "support/RaisedMessage.h"
#include "support/VariantAssertions.h"

namespace fr {
namespace {

// The expected texts depend on the global format settings, so each test starts from the invariant
// ones and may change them freely; the copy saved beforehand is put back at the end.
class DisplayFormatTest : public test::ReportLibraryTest {
protected:
    void SetUp() override {
        test::ReportLibraryTest::SetUp();
        saved_ = TFormatSettings::current();
        // current() gives a reference, so this assignment overwrites the global settings
        // themselves. The copy has to be taken first.
        TFormatSettings::current() = TFormatSettings::invariant();
    }
    void TearDown() override {
        TFormatSettings::current() = saved_;
        test::ReportLibraryTest::TearDown();
    }

    // 5 March 2003, 14:07:09.
    const Variant day = Variant::date(EncodeDate(2003, 3, 5) + EncodeTime(14, 7, 9, 0));

private:
    TFormatSettings saved_;
};

// Packs a number code. The separator is part of the code, so a case can ask for "," while the
// global settings keep ".".
constexpr std::int32_t number(int subFormat, int decimals = 2, char separator = '.') {
    return DisplayFormatCode(kFormatNumber, subFormat, decimals, separator);
}
constexpr std::int32_t date(int subFormat) {
    return DisplayFormatCode(kFormatDate, subFormat);
}
constexpr std::int32_t time(int subFormat) {
    return DisplayFormatCode(kFormatTime, subFormat);
}
constexpr std::int32_t boolean(int subFormat) {
    return DisplayFormatCode(kFormatBoolean, subFormat);
}

// Runs one table through FormatValue, which picks the category and sub-format from the code and
// reads the pattern only for custom sub-formats. Two fallbacks run through the table: a value that
// the category cannot convert comes out as plain text, and a sub-format that does not exist gives
// an empty text.
TEST_F(DisplayFormatTest, ValuesUnderEveryKindOfCode) {
    struct Case {
        std::int32_t code;
        const char* pattern;
        Variant value;
        const char* text;
    };
    // The low byte holds the separator and the digit above it the decimals, so the code is 0x22E
    // with category and sub-format 0. Text does not apply the decimals: 1234.567 keeps all three.
    const std::int32_t newObject = 0x200 + '.';  // text, two decimals
    // Some results are easy to misread. In "-1-500" the first "-" is the sign and the second the
    // code's separator. Sub-format 0 drops trailing zeros, so 0.5 gives "0,5", while sub-format 1
    // pads to its decimals. Day 0 is 30 December 1899, so -1.25 falls on the 29th. A Boolean
    // pattern splits at its first ";" only, which leaves "On;More" whole, and without a ";" the
    // zero text is empty. 0.4 rounds to 0 and so reads "No".
    const Case cases[] = {
        {newObject, "", 1234.567, "1234.567"},
        {newObject, "", true, "True"},
        {newObject, "", day, "3/5/2003 2:07:09 PM"},
        {newObject, "", "abc", "abc"},
        // Nothing to show, under any format.
        {newObject, "", " \t", ""},
        {number(0), "", Variant::null(), ""},
        {date(kCustomSubFormat), "dd", Variant(), ""},
        {boolean(1), "", "  ", ""},
        // Numbers: "##0." and "#,##0." with the decimals as "#", fixed and number notation
        // with 15 digits, the pattern; the code's separator.
        {number(0), "", 1234.567, "1234.57"},
        {number(0), "", 0, "0"},
        {number(0), "", -0.001, "0"},
        {number(0, 0), "", 1234.567, "1235"},
        {number(0, 2, ','), "", 0.5, "0,5"},
        {number(1, 2, ','), "", 1234.567, "1234,57"},
        {number(1, 0, 0), "", 1234.567, "1235"},
        {number(1, 3, '-'), "", -1.5, "-1-500"},
        {number(2), "", 1234567.891, "1,234,567.89"},
        {number(2, 1), "", -1234.0, "-1,234"},
        {number(3), "", 1234567.891, "1,234,567.89"},
        {number(kCustomSubFormat, 0), "#,##0.00;(#,##0.00)", -1234, "(1,234.00)"},
        {number(kCustomSubFormat, 0, ','), "0.00", 2.5, "2,50"},
        {number(5), "", 5, ""},
        {number(0), "", "12.5", "12.5"},
        {number(0), "", true, "-1"},
        {number(0), "", Variant::date(37685.5), "37685.5"},
        // A value the format cannot take is shown as text.
        {number(0), "", "abc", "abc"},
        {number(0, 2, ','), "", "x1", "x1"},
        // Dates: the date table, the long date, the pattern.
        {date(0), "", day, "03.05.03"},
        {date(1), "", day, "03.05.2003"},
        {date(2), "", day, "5 Mar 2003"},
        {date(3), "", day, "Wednesday, March 5, 2003"},
        {date(kCustomSubFormat), "dd.mm.yyyy", day, "05.03.2003"},
        {date(1), "", 0.0, "12.30.1899"},
        {date(1), "", -1.25, "12.29.1899"},
        {date(2), "", 37685, "5 Mar 2003"},
        {date(1), "", "abc", "abc"},
        {date(1), "", 1e9, "1000000000"},  // beyond the calendar
        {date(5), "", day, ""},
        // Times: the time table, the pattern.
        {time(0), "", day, "14:07:09"},
        {time(1), "", 0.25, "6:00:00"},
        {time(2), "", day, "14:07"},
        {time(3), "", 0.25, "6:00"},
        {time(kCustomSubFormat), "nn:ss", day, "07:09"},
        {time(5), "", day, ""},
        // Booleans: the text before ";" for 0, after it for any other integer.
        {boolean(0), "", 0, "0"},
        {boolean(0), "", 5, "1"},
        {boolean(1), "", false, "No"},
        {boolean(1), "", true, "Yes"},
        {boolean(2), "", 0, "_"},
        {boolean(2), "", -1, "x"},
        {boolean(3), "", 1, "True"},
        {boolean(kCustomSubFormat), "Off;On", 2, "On"},
        {boolean(kCustomSubFormat), "Off;On;More", 2, "On;More"},
        {boolean(kCustomSubFormat), "Yes", 0, ""},
        {boolean(kCustomSubFormat), "Yes", 1, "Yes"},
        {boolean(1), "", 0.4, "No"},
        {boolean(1), "", "0", "No"},
        {boolean(1), "", "abc", "abc"},
        // Categories beyond boolean format nothing.
        {DisplayFormatCode(5, 0), "", 5, ""},
        {DisplayFormatCode(15, 4), "0", 5, ""},
    };
    for (const Case& c : cases) {
        // The code is traced in hexadecimal because its parts, such as decimals and separator, sit
        // on digit boundaries.
        SCOPED_TRACE(testing::Message() << std::hex << c.code << " " << c.pattern << " "
                                        << test::shownVariant(c.value));
        EXPECT_EQ(TfrReport::FormatValue(c.value, c.code, c.pattern), c.text);
        // FormatValue must leave the global separator as it found it, also when a code asks for
        // "," and the value then falls back to text, as "x1" does. Checking inside the loop ties a
        // leak to the case that caused it.
        EXPECT_EQ(TFormatSettings::current().DecimalSeparator, '.');
    }
}

TEST_F(DisplayFormatTest, FormatsAgreeWithTheOracleTables) {
    // The pattern sub-format of numbers is FormatFloat's.
    for (const test::OracleRow& row : test::readOracleTable("format_float")) {
        SCOPED_TRACE(row.line);
        TFormatSettings::current() = test::oracleSettings(row[0]);
        // The code's separator overrides the one in the settings, so the row's own separator is
        // passed on; a fixed "." would spoil rows whose settings use another.
        const char separator = TFormatSettings::current().DecimalSeparator;
        // Inputs are stored as the bits of a double, so no decimal conversion can shift the value
        // before it is formatted.
        EXPECT_EQ(TfrReport::FormatValue(test::doubleFromBits(row[3]),
                                         number(kCustomSubFormat, 0, separator), row[1]),
                  row[4]);
    }
    // Sub-formats 1 and 3 are fixed and number notation with 15 digits.
    int notations = 0;
    for (const test::OracleRow& row : test::readOracleTable("float_to_str_f")) {
        // Sub-formats 1 and 3 work with 15 digits only, so rows of other precisions or notations
        // have no counterpart here.
        if (row[2] != "15" || (row[1] != "ffFixed" && row[1] != "ffNumber")) continue;
        SCOPED_TRACE(row.line);
        TFormatSettings::current() = test::oracleSettings(row[0]);
        const char separator = TFormatSettings::current().DecimalSeparator;
        // The notation picks the sub-format, and row[3] supplies the decimals that go into the
        // code.
        const int subFormat = row[1] == "ffFixed" ? 1 : 3;
        EXPECT_EQ(TfrReport::FormatValue(test::doubleFromBits(row[5]),
                                         number(subFormat, std::stoi(row[3]), separator), ""),
                  row[6]);
        ++notations;
    }
    // Without this check the loop would pass silently if the filter above matched no row at all.
    EXPECT_GT(notations, 0);
    // Dates and times: patterns, the tables' entries and the long date.
    for (const test::OracleRow& row : test::readOracleTable("format_date_time")) {
        // Rows that record an error hold no formatted text to compare with.
        if (row[4].starts_with("error:")) continue;
        SCOPED_TRACE(row.line);
        TFormatSettings::current() = test::oracleSettings(row[0]);
        const Variant value = Variant::date(test::doubleFromBits(row[3]));
        // Custom patterns mean the same under both categories: a date pattern works in a time code
        // and the reverse, so one expected text serves both calls.
        EXPECT_EQ(TfrReport::FormatValue(value, date(kCustomSubFormat), row[1]), row[4]);
        EXPECT_EQ(TfrReport::FormatValue(value, time(kCustomSubFormat), row[1]), row[4]);
        // "dddddd" is the pattern of the long date, which date sub-format 3 gives without any
        // pattern.
        if (row[1] == "dddddd") {
            EXPECT_EQ(TfrReport::FormatValue(value, date(3), ""), row[4]);
        }
        // A row also checks a built-in sub-format when its pattern equals that table entry. Dates
        // stop at index 2 because sub-format 3 is the long date and not taken from DateFormats;
        // times use all four entries.
        for (std::size_t i = 0; i < 4; ++i) {
            if (i < 3 && row[1] == DateFormats[i]) {
                EXPECT_EQ(TfrReport::FormatValue(value, date(static_cast<int>(i)), ""), row[4]);
            }
            if (row[1] == TimeFormats[i]) {
                EXPECT_EQ(TfrReport::FormatValue(value, time(static_cast<int>(i)), ""), row[4]);
            }
        }
    }
}

// The first table sends each suffix through SplitFormatSuffix and FormatValue together and checks
// the final text. The second looks at the split alone: what remains of the expression, the new
// code and the new pattern.
TEST_F(DisplayFormatTest, FormatSuffixesReplaceTheObjectsFormat) {
    struct Case {
        const char* expression;
        Variant value;
        const char* text;
    };
    // In fixed notation only the digits after the last separator count: "N10.2" gives two decimals
    // and the 10 has no effect, "N0.00" gives zero, and "N2" has no separator and so no decimals,
    // which rounds 1234.567 to 1235. The N may be left out before a digit, and the category
    // letters work in either case.
    const Case cases[] = {
        // N and a digit: fixed notation, the decimals written after the last separator.
        {"Amount #N10.2", 1234.567, "1234.57"},
        {"Amount #N10,2", 1234.567, "1234,57"},
        {"Amount #N10-2", 1234.567, "1234-57"},
        {"Amount #N0.00", 1234.567, "1235"},
        {"Amount #2.2", 1234.567, "1234.57"},
        {"Amount #N2", 1234.567, "1235"},
        // N and anything else: the rest is the pattern, its last separator the decimal one.
        {"Amount #N#,##0.00", 1234.567, "1,234.57"},
        {"Amount #n#.0", 1234.567, "1234.6"},
        // Its last "," is taken for the decimal separator: "#.##0" with ",".
        {"Amount #N#,##0", 1234.567, "1234,567"},
        {"Day #Ddd.mm.yyyy", Variant::date(37685), "05.03.2003"},
        {"Day #Tdd.mm.yyyy", Variant::date(37685), "05.03.2003"},
        {"Day #thh:nn", Variant::date(37685.75), "18:00"},
        {"Paid #BNo;Yes", 0, "No"},
        {"Paid #bNo;Yes", true, "Yes"},
        {"Paid #BYes", false, ""},
        // Another first character keeps the object's code and makes the suffix its string.
        {"Amount #X", 1234.5, "1234.5"},
        {"Amount #", 1234.5, "1234.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        std::string expression = c.expression;
        // SplitFormatSuffix changes all three arguments in place, so every case starts from a
        // fresh expression, code and pattern.
        std::int32_t code = 0x200 + '.';
        std::string pattern;
        EXPECT_TRUE(SplitFormatSuffix(expression, code, pattern));
        EXPECT_EQ(TfrReport::FormatValue(c.value, code, pattern), c.text);
    }

    struct Split {
        const char* expression;
        std::string left;
        std::int32_t code;
        std::string pattern;
    };
    // This code and the pattern "own" equal no result that a recognised suffix gives here, so a
    // kept value cannot be mistaken for a new one.
    const std::int32_t objects = number(0, 3, ',');
    // The suffix begins at the first " #", so "A #dd #x" leaves "A" and the later "#x" stays in
    // the pattern, while "A#N2" without the space is no suffix at all. A category letter is cut
    // from a custom pattern, but fixed notation keeps its whole suffix, as in "N10.2". Without a
    // separator in the suffix, the code's separator is 0.
    for (const Split& c : {Split{"[A] + 1 #N10.2", "[A] + 1", number(1, 2, '.'), "N10.2"},
                           Split{"A #N#,##0.00", "A", number(kCustomSubFormat, 0, '.'), "#,##0.00"},
                           Split{"A #N0", "A", number(1, 0, 0), "N0"},
                           Split{"A #Ndd", "A", number(kCustomSubFormat, 0, 0), "dd"},
                           Split{"A #dd #x", "A", date(kCustomSubFormat), "d #x"},
                           Split{"A #BNo;Yes", "A", boolean(kCustomSubFormat), "No;Yes"},
                           Split{"A #Xyz", "A", objects, "Xyz"}, Split{"A #", "A", objects, ""},
                           Split{"A#N2", "A#N2", objects, "own"}}) {
        SCOPED_TRACE(c.expression);
        std::string expression = c.expression;
        std::int32_t code = objects;
        std::string pattern = "own";
        // The result tells whether a suffix was cut off, which is the case exactly when the
        // expression got shorter.
        EXPECT_EQ(SplitFormatSuffix(expression, code, pattern), c.left != c.expression);
        EXPECT_EQ(expression, c.left);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(pattern, c.pattern);
    }

    // Patterns keep at most 255 characters; fixed notation needs its decimals.
    std::string expression = "A #D" + std::string(300, 'd');
    std::int32_t code = objects;
    std::string pattern;
    // The leading D only selects the category, so 300 characters remain as the pattern and 45 of
    // them are cut.
    SplitFormatSuffix(expression, code, pattern);
    EXPECT_EQ(pattern.size(), 255u);
    // The call before cut the suffix from expression, so it is set anew. "N2." ends in its
    // separator, which leaves an empty text to convert into the number of decimals.
    expression = "A #N2.";
    EXPECT_EQ(
        test::raisedMessage<ConvertError>([&] { SplitFormatSuffix(expression, code, pattern); }),
        "'' is not a valid integer value");
}

// ApplyHideZeros works on the value in place. An unassigned Variant counts as zero and becomes
// empty text, but Null stays Null, the string "0" stays a string, and an array is kept even when
// its only element is 0.
TEST_F(DisplayFormatTest, HideZerosEmptiesZerosThatAreNoStrings) {
    struct Case {
        Variant value;
        Variant hidden;
    };
    const Variant array = std::vector<Variant>{0};
    for (const Case& c : {Case{0, ""}, Case{0.0, ""}, Case{false, ""}, Case{Variant(), ""},
                          Case{Variant::date(0), ""}, Case{"0", "0"}, Case{5, 5},
                          Case{Variant::null(), Variant::null()}, Case{array, array}}) {
        SCOPED_TRACE(test::shownVariant(c.value));
        Variant value = c.value;
        // The second flag shows that the rule tests its own bit and not the whole flags value.
        ApplyHideZeros(kFlagHideZeros | kFlagStretched, value);
        EXPECT_VARIANT_EQ(value, c.hidden);
        value = c.value;
        // The same values without the HideZeros bit must come back unchanged, zeros included;
        // value is reset first because the call above may have emptied it.
        ApplyHideZeros(kFlagStretched, value);
        EXPECT_VARIANT_EQ(value, c.value);
    }
}

// The count is signed: -2 has to give an empty text and must not turn into a huge unsigned length.
TEST(RepeatCharTest, CountsOfZeroOrLessGiveNothing) {
    EXPECT_EQ(RepeatChar('#', 3), "###");
    EXPECT_EQ(RepeatChar('#', 0), "");
    EXPECT_EQ(RepeatChar('#', -2), "");
}

}  // namespace
}  // namespace fr
