#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/CodePage.h"
#include "platform/rtl/FormatFloat.h"
#include "support/OracleTable.h"

namespace fr {
namespace {

TEST(FormatFloatTest, FollowsTheOracleTable) {
    for (const auto& row : test::readOracleTable("format_float")) {
        const double value = test::doubleFromBits(row[3]);
        EXPECT_EQ(FormatFloat(row[1], value, test::oracleSettings(row[0])), row[4])
            << "format_float.tsv line " << row.line << ": FormatFloat('" << row[1] << "', "
            << row[2] << ") " << row[5];
    }
}

TEST(FormatFloatTest, InfinitiesAndNaNAreWrittenInGeneralNotation) {
    const TFormatSettings settings;
    EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::infinity(), settings), "INF");
    EXPECT_EQ(FormatFloat("0.00", -std::numeric_limits<double>::infinity(), settings), "-INF");
    EXPECT_EQ(FormatFloat("0.00", std::nan(""), settings), "NAN");
}

// A double-byte character is literal as a whole (0x81 0x45 is a character of code page 936
// ending in "E", which must not start an exponent).
TEST(FormatFloatTest, DoubleByteCharactersAreLiteralsAsAWhole) {
    CodePage::setAnsi(936);
    EXPECT_EQ(FormatFloat("0.0\x81\x45+0", 2.5, TFormatSettings{}), "2.5\x81\x45+0");
    CodePage::setAnsi(CodePage::numberFromEnvironment());
}

}  // namespace
}  // namespace fr
