#include <gtest/gtest.h>

#include "platform/Exception.h"
#include "platform/rtl/DateTimeEncoding.h"
#include "platform/rtl/StrToDateTime.h"

namespace fr {
namespace {

TEST(StrToDateTimeTest, ReadsDatesInThePatternsOrderAndTimesWithMarks) {
    TFormatSettings settings;
    settings.ShortDateFormat = "dd.mm.yyyy";
    settings.DateSeparator = '.';
    EXPECT_EQ(StrToDate("05.03.2003", settings), EncodeDate(2003, 3, 5));
    EXPECT_EQ(StrToTime("2:07 PM", settings), EncodeTime(14, 7, 0, 0));
    EXPECT_EQ(StrToDateTime("5.3.2003 14:07", settings),
              EncodeDate(2003, 3, 5) + EncodeTime(14, 7, 0, 0));
    try {
        StrToDate("31.02.2003", settings);
        FAIL();
    } catch (const ConvertError& error) {
        EXPECT_EQ(error.message(), "'31.02.2003' is not a valid date");
    }
    EXPECT_THROW(StrToTime("24:00", settings), ConvertError);
}

}  // namespace
}  // namespace fr
