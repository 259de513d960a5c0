#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "platform/rtl/FormatMaskText.h"
#include "support/OracleTable.h"

namespace fr {
namespace {

TEST(FormatMaskTextTest, FollowsTheOracleTable) {
    for (const auto& row : test::readOracleTable("format_mask_text")) {
        EXPECT_EQ(FormatMaskText(row[1], row[2], test::oracleSettings(row[0])), row[3])
            << "format_mask_text.tsv line " << row.line << ": FormatMaskText('" << row[1] << "', '"
            << row[2] << "') " << row[4];
    }
}

// A double-byte character is literal as a whole, also when its second byte is a mask
// letter (0x81 0x41 is a character of code page 936 ending in "A").
TEST(FormatMaskTextTest, DoubleByteCharactersAreLiteralsAsAWhole) {
    CodePage::setAnsi(936);
    const TFormatSettings settings;
    EXPECT_EQ(FormatMaskText("\x81\x41"
                             "99;0; ",
                             "12", settings),
              "\x81\x41"
              "12");
    CodePage::setAnsi(CodePage::numberFromEnvironment());
}

}  // namespace
}  // namespace fr
