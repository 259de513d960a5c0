/*
 * Checks the number-to-text functions from three sides. The oracle table supplies recorded bit
 * patterns with their expected text, a seeded random run builds short decimals whose text is known
 * before any conversion, and a last test covers infinities and NaN. In the random run the expected
 * string is put together from integer digits alone, so it does not depend on the floating-point
 * code being tested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <string>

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
    // Column 5 holds the bits of the double, so no decimal parsing can shift the input. Columns 4
    // and 7 serve only the failure message.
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

// A double nearest to N / 10^k (N of up to 15 digits, k <= 4) shows as that decimal in 15
// digits, whichever way it is worked out; so do the doubles next to it, which are nearer to it
// than to any other 15-digit decimal. Decimals of 16 digits and more round.
TEST(FloatToStrFTest, ShortDecimalsShowAsTheyAre) {
    // The fixed seed repeats the same 20000 cases on every run, so a failure can be reproduced.
    std::mt19937_64 random(19);
    const std::uint64_t limits[] = {100, 100000, 1000000000000, 1000000000000000};
    const TFormatSettings settings;
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t whole = random() % limits[i % 4];
        const int places = static_cast<int>(random() % 5);
        std::string digits = std::to_string(whole);
        // Pads with zeros until one digit is left in front of the separator: 5 with 3 places
        // becomes "0005", which splits into "0" and "005".
        if (digits.size() <= static_cast<std::size_t>(places))
            digits.insert(0, static_cast<std::size_t>(places) + 1 - digits.size(), '0');
        std::string expected = digits.substr(0, digits.size() - places);
        std::string fraction = digits.substr(digits.size() - places);
        // General notation shows no trailing zeros: 1200 with 3 places splits into "1" and "200"
        // and is expected as "1.2".
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
        if (!fraction.empty()) expected += settings.DecimalSeparator + fraction;
        const double value =
            static_cast<double>(whole) / std::pow(10.0, static_cast<double>(places));
        const bool negative = random() % 2;
        for (const double near :
             {value, std::nextafter(value, 0.0), std::nextafter(value, 1e300)}) {
            if (whole == 0 && near != 0) continue;  // beside 0 lie the tiniest doubles
            EXPECT_EQ(FloatToStr(negative ? -near : near, settings),
                      (negative && whole != 0 ? "-" : "") + expected)
                << whole << " / 10^" << places;
        }
    }
    // From here the values need more than 15 digits: 1234567890123456 keeps 123456789012346 after
    // rounding and changes to an exponent.
    EXPECT_EQ(FloatToStr(1000000000000000.5, settings), "1E15");
    EXPECT_EQ(FloatToStr(1234567890123456.0, settings), "1.23456789012346E15");
    EXPECT_EQ(FloatToStr(0.12345678901234567, settings), "0.123456789012346");
    EXPECT_EQ(FloatToStr(-0.0, settings), "0");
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
