/*
 * Checks rounding, text conversion, variants and the named variable list. Variants build on the
 * other two: a fraction turned into an integer is rounded half to even, and text with a fraction
 * is read using the decimal separator. That separator is state shared by the whole process, so
 * tests that depend on it set it first.
 */
#include <gtest/gtest.h>

#include "platform/Exception.h"
#include "platform/FormatSettings.h"
#include "platform/Rounding.h"
#include "platform/TfrVariables.h"
#include "platform/Variant.h"

namespace fr {
namespace {

TEST(RoundingTest, HalvesGoToEvenAndTheRangeSaturates) {
    EXPECT_EQ(roundHalfEven(0.5), 0);
    EXPECT_EQ(roundHalfEven(1.5), 2);
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(roundHalfEven(2.500001), 3);
    // Values beyond the 32-bit range stop at its ends, and NaN gives 0, so this function does not
    // raise for them.
    EXPECT_EQ(roundHalfEven(1e300), INT32_MAX);
    EXPECT_EQ(roundHalfEven(-1e300), INT32_MIN);
    EXPECT_EQ(roundHalfEven(std::nan("")), 0);
}

TEST(FormatSettingsTest, StrToIntTakesWhatThePlatformTakes) {
    EXPECT_EQ(StrToInt("42"), 42);
    EXPECT_EQ(StrToInt("  -17"), -17);
    EXPECT_EQ(StrToInt("$FF"), 255);
    EXPECT_EQ(StrToInt("0x10"), 16);
    EXPECT_EQ(StrToInt("-2147483648"), INT32_MIN);
    // Blanks are accepted in front but not behind, a sign or $ needs digits, and 2147483648 is one
    // more than fits.
    for (const char* bad : {"", "abc", "12 ", "1.5", "2147483648", "+", "$"}) {
        EXPECT_THROW(StrToInt(bad), ConvertError) << bad;
    }
    try {
        StrToInt("abc");
    } catch (const ConvertError& error) {
        EXPECT_EQ(error.message(), "'abc' is not a valid integer value");
    }
}

TEST(FormatSettingsTest, FloatsFollowTheDecimalSeparator) {
    FormatSettings::setDecimalSeparator(',');
    EXPECT_EQ(StrToFloat("1,5"), 1.5);
    EXPECT_THROW(StrToFloat("1.5"), ConvertError);
    EXPECT_EQ(FloatToStr(2.25), "2,25");
    // The separator is put back to a point, since it would otherwise stay a comma for later tests.
    FormatSettings::setDecimalSeparator('.');
    EXPECT_EQ(StrToFloat(" 1e3 "), 1000.0);
    EXPECT_EQ(FloatToStr(0.1), "0.1");
    EXPECT_EQ(FloatToStr(100), "100");
    // Fifteen significant digits are the limit: 1e15 would need sixteen and switches to an
    // exponent, while 123456789012345 just fits.
    EXPECT_EQ(FloatToStr(1e15), "1E15");
    EXPECT_EQ(FloatToStr(123456789012345.0), "123456789012345");
    EXPECT_EQ(FloatToStr(0.0001), "0.0001");
    EXPECT_EQ(FloatToStr(0.000001), "1E-6");
    EXPECT_EQ(FloatToStr(-1.0 / 3), "-0.333333333333333");
}

TEST(VariantTest, ConversionsFollowThePlatform) {
    FormatSettings::setDecimalSeparator('.');
    EXPECT_EQ(Variant().toInt(), 0);
    EXPECT_EQ(Variant(true).toInt(), -1);
    EXPECT_EQ(Variant(2.5).toInt(), 2);
    EXPECT_EQ(Variant("12").toInt(), 12);
    // Text that is not a whole number is read as a fraction and then rounded, so 2.6 gives 3.
    EXPECT_EQ(Variant("2.6").toInt(), 3);
    EXPECT_EQ(Variant(3).toString(), "3");
    EXPECT_EQ(Variant(false).toString(), "False");
    EXPECT_EQ(Variant(1.5).toString(), "1.5");
    EXPECT_TRUE(Variant("true").toBool());
    EXPECT_FALSE(Variant("0").toBool());
    // VarToStr turns null into empty text, whereas toString on a null variant raises.
    EXPECT_EQ(VarToStr(Variant::null()), "");
    EXPECT_EQ(Variant(std::vector<Variant>{1, "a"}).items().size(), 2u);
}

TEST(VariantTest, ImpossibleConversionsRaiseTheVariantError) {
    try {
        Variant("abc").toInt();
        FAIL();
    } catch (const VariantConversionError& error) {
        EXPECT_EQ(error.message(),
                  "Could not convert variant of type (String) into type (Integer)");
    }
    EXPECT_THROW(Variant::null().toInt(), VariantConversionError);
    EXPECT_THROW(Variant::null().toString(), VariantConversionError);
    EXPECT_THROW(Variant(std::vector<Variant>{}).toString(), VariantConversionError);
    // Unlike roundHalfEven, the conversion refuses a value out of range instead of stopping at the
    // limit.
    EXPECT_THROW(Variant(1e20).toInt(), VariantConversionError);
    EXPECT_THROW(Variant(1).items(), VariantConversionError);
}

TEST(TfrVariablesTest, SortedAndInsertionOrderWithCaseInsensitiveNames) {
    TfrVariables unsorted;
    unsorted.set("b", 1);
    unsorted.set("A", 2);
    // B matches the existing b, so its value is replaced while the first spelling and position
    // stay, and the count remains 2.
    unsorted.set("B", 3);
    ASSERT_EQ(unsorted.count(), 2);
    EXPECT_EQ(unsorted.nameAt(0), "b");
    EXPECT_EQ(unsorted.valueAt(0), Variant(3));
    EXPECT_EQ(unsorted.indexOf("a"), 1);

    TfrVariables sorted;
    sorted.setSorted(true);
    // Sorted, the names stand as Alpha, beta, clRed, mrOk, whatever the order of insertion.
    for (const char* name : {"clRed", "Alpha", "mrOk", "beta"})
        sorted.set(name, name);
    EXPECT_EQ(sorted.nameAt(0), "Alpha");
    EXPECT_EQ(sorted.nameAt(1), "beta");
    EXPECT_EQ(sorted.nameAt(3), "mrOk");
    EXPECT_EQ(sorted.value("CLRED"), Variant("clRed"));
    EXPECT_TRUE(sorted.value("missing").isNull());
    EXPECT_EQ(sorted.indexOf("missing"), -1);
    sorted.remove(0);
    EXPECT_EQ(sorted.indexOf("beta"), 0);
    // After the removal three entries are left, so 2 is the last valid index.
    EXPECT_THROW(sorted.nameAt(3), ListIndexError);

    // Switching sorting on later also reorders the entries already there.
    unsorted.setSorted(true);
    EXPECT_EQ(unsorted.nameAt(0), "A");
}

}  // namespace
}  // namespace fr
