/*
 * Checks the parsing of dates and times against an oracle table and against fixed error messages.
 * Each table row goes through one of the Try functions, and the parsed value is written back in a
 * single fixed pattern, so that rows in different locale settings compare as plain text. The
 * throwing variants are tested separately for the wording of their messages.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "platform/Exception.h"
#include "platform/rtl/DateTimeEncoding.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrToDateTime.h"
#include "support/OracleTable.h"

namespace fr {
namespace {

std::string currentYear() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(local.tm_year + 1900);
}

TEST(StrToDateTimeTest, FollowsTheOracleTable) {
    const TFormatSettings written = TFormatSettings::invariant();
    for (const auto& row : test::readOracleTable("str_to_date_time")) {
        const TFormatSettings settings = test::oracleSettings(row[0]);
        double value = 0;
        bool ok = row[1] == "StrToDate"   ? TryStrToDate(row[2], value, settings)
                  : row[1] == "StrToTime" ? TryStrToTime(row[2], value, settings)
                                          : TryStrToDateTime(row[2], value, settings);
        std::string expected = row[3];
        // Expected text starting with "CY" stands for the year of the test run, which a recorded
        // table cannot hold.
        if (expected.starts_with("CY")) expected = currentYear() + expected.substr(2);
        std::string result =
            ok ? FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", value, written) : "error";
        EXPECT_EQ(result, expected) << "str_to_date_time.tsv line " << row.line << ": " << row[1]
                                    << "('" << row[2] << "') " << row[4];
    }
}

TEST(StrToDateTimeTest, RaisesThePlatformsMessages) {
    const TFormatSettings settings;
    // Returns "no error" when the call succeeds, so a missing exception shows up as a text
    // mismatch. Exceptions other than ConvertError pass through and fail the test.
    auto message = [](auto&& call) {
        try {
            call();
        } catch (const ConvertError& error) {
            return error.message();
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { StrToDate("2/30/2003", settings); }),
              "'2/30/2003' is not a valid date");
    EXPECT_EQ(message([&] { StrToTime("25:00", settings); }), "'25:00' is not a valid time");
    EXPECT_EQ(message([&] { StrToDateTime("x", settings); }), "'x' is not a valid date and time");
    EXPECT_EQ(StrToDateTime("3/5/2003 2:07 PM", settings),
              EncodeDate(2003, 3, 5) + EncodeTime(14, 7, 0, 0));
}

}  // namespace
}  // namespace fr
