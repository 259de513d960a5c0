#include <gtest/gtest.h>

#include <cmath>

#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/rtl/DateTimeEncoding.h"
#include "platform/rtl/FormatDateTime.h"
#include "support/OracleTable.h"

namespace fr {
namespace {

TEST(FormatDateTimeTest, FollowsTheOracleTable) {
    for (const auto& row : test::readOracleTable("format_date_time")) {
        const double value = test::doubleFromBits(row[3]);
        EXPECT_EQ(FormatDateTime(row[1], value, test::oracleSettings(row[0])), row[4])
            << "format_date_time.tsv line " << row.line << ": FormatDateTime('" << row[1] << "', "
            << row[2] << ") " << row[5];
    }
}

TEST(FormatDateTimeTest, ShortcutsAndValuesOutsideTheCalendar) {
    const TFormatSettings settings = test::oracleSettings("eu");
    const double value = EncodeDate(2003, 3, 5) + EncodeTime(14, 7, 9, 45);
    EXPECT_EQ(DateToStr(value, settings), "05-03-2003");
    EXPECT_EQ(TimeToStr(value, settings), "14.07.09");
    EXPECT_EQ(DateTimeToStr(value, settings), "05-03-2003 14.07.09");
    // A time just before midnight belongs to the next day, never to 24:00:00.
    EXPECT_EQ(TimeToStr(0.9999999999, settings), "00.00.00");
    // A pattern that names itself ends.
    TFormatSettings looping = settings;
    looping.ShortDateFormat = "ddddd dd";
    EXPECT_EQ(FormatDateTime("ddddd", value, looping), " 05");
    for (double outside : {-693594.0, 2958466.0, 1e300, std::nan("")})
        EXPECT_THROW(FormatDateTime("yyyy", outside, settings), ConvertError) << outside;
}

// A double-byte character is copied whole, also when its second byte is a pattern letter
// (0x81 0x64 is a character of code page 936 ending in "d").
TEST(FormatDateTimeTest, DoubleByteCharactersAreCopiedWhole) {
    CodePage::setAnsi(936);
    EXPECT_EQ(FormatDateTime("\x81\x64"
                             "d",
                             EncodeDate(2003, 3, 5), TFormatSettings{}),
              "\x81\x64"
              "5");
    CodePage::setAnsi(CodePage::numberFromEnvironment());
}

}  // namespace
}  // namespace fr
