#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

}  // namespace
}  // namespace fr
