/*
 * Runs each oracle row through the integer or the float parser and compares the outcome as text,
 * with "error" for refused input.
 */
#include <gtest/gtest.h>

#include "platform/rtl/FloatToStrF.h"
#include "platform/rtl/StrToNumber.h"
#include "support/OracleTable.h"

namespace fr {
namespace {

TEST(StrToNumberTest, FollowsTheOracleTable) {
    const TFormatSettings written = test::oracleSettings("us");
    for (const auto& row : test::readOracleTable("str_to_number")) {
        std::string result = "error";
        if (row[1] == "StrToInt") {
            std::int32_t value;
            if (TryStrToInt(row[2], value)) result = std::to_string(value);
        } else {
            // Input is parsed with the row's own settings but written with the "us" ones, so
            // expected numbers look alike for all locales.
            double value;
            if (TryStrToFloat(row[2], value, test::oracleSettings(row[0])))
                result = FloatToStr(value, written);
        }
        EXPECT_EQ(result, row[3]) << "str_to_number.tsv line " << row.line << ": " << row[1] << "('"
                                  << row[2] << "') " << row[4];
    }
}

}  // namespace
}  // namespace fr
