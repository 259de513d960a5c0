/*
 * Checks that trimming strips blanks and control characters, NUL included, from the ends only, and
 * that \x7f and \xA0 stop it.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Trim.h"

namespace fr {
namespace {

TEST(TrimTest, RemovesBlanksAndControlCharactersAtTheEndsOnly) {
    const std::string text = "\t\r\n \x01 a b\x1f \x7f\xA0 \n";
    EXPECT_EQ(Trim(text), "a b\x1f \x7f\xA0");
    EXPECT_EQ(TrimLeft(text), "a b\x1f \x7f\xA0 \n");
    EXPECT_EQ(TrimRight(text), "\t\r\n \x01 a b\x1f \x7f\xA0");
    EXPECT_EQ(Trim(" \t "), "");
    EXPECT_EQ(Trim(std::string("\0x\0", 3)), "x");
}

}  // namespace
}  // namespace fr
