#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "platform/rtl/FloatToStrF.h"
#include "support/OracleTable.h"

namespace fr {
namespace {

TEST(FloatToStrFTest, FollowsTheOracleTable) {
    const std::map<std::string, TFloatFormat> formats = {{"ffGeneral", TFloatFormat::ffGeneral},
                                                         {"ffExponent", TFloatFormat::ffExponent},
                                                         {"ffFixed", TFloatFormat::ffFixed},
                                                         {"ffNumber", TFloatFormat::ffNumber},
                                                         {"ffCurrency", TFloatFormat::ffCurrency}};
    for (const auto& row : test::readOracleTable("float_to_str_f")) {
        const TFormatSettings settings = test::oracleSettings(row[0]);
        const double value = test::doubleFromBits(row[5]);
        const std::string result = row[1] == "FloatToStr"
                                       ? FloatToStr(value, settings)
                                       : FloatToStrF(value, formats.at(row[1]), std::stoi(row[2]),
                                                     std::stoi(row[3]), settings);
        EXPECT_EQ(result, row[6]) << "float_to_str_f.tsv line " << row.line << ": " << row[1] << "("
                                  << row[4] << ", " << row[2] << ", " << row[3] << ") " << row[7];
    }
}

TEST(FloatToStrFTest, InfinitiesAndNaNHaveTheirNames) {
    const TFormatSettings settings;
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(FloatToStr(infinity, settings), "INF");
    EXPECT_EQ(FloatToStrF(-infinity, TFloatFormat::ffFixed, 15, 2, settings), "-INF");
    EXPECT_EQ(FloatToStrF(std::nan(""), TFloatFormat::ffCurrency, 15, 2, settings), "NAN");
}

}  // namespace
}  // namespace fr
