#include <gtest/gtest.h>

#include "platform/Exception.h"
#include "platform/StringList.h"

namespace fr {
namespace {

TEST(StringListTest, TextSplitsAtEveryLineEnd) {
    StringList list;
    list.setText("a\r\nb\rc\nd");
    EXPECT_EQ(list, (StringList{"a", "b", "c", "d"}));
    EXPECT_EQ(list.text(), "a\r\nb\r\nc\r\nd\r\n");
    list.setText("a\r\n\r\n");
    EXPECT_EQ(list, (StringList{"a", ""}));
}

TEST(StringListTest, IndexesAreChecked) {
    StringList list{"x"};
    EXPECT_THROW(list[1], ListIndexError);
    EXPECT_THROW(list.insert(3, "y"), ListIndexError);
    list.insert(1, "y");
    EXPECT_EQ(list.indexOf("Y"), 1);
    try {
        list.remove(-1);
    } catch (const ListIndexError& error) {
        EXPECT_EQ(error.message(), "List index out of bounds (-1)");
    }
}

}  // namespace
}  // namespace fr
