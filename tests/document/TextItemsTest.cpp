/*
 * Table-driven checks of the helpers that unquote text and cut it at semicolons, ending with the
 * position NextItem carries from call to call.
 */
#include <gtest/gtest.h>

#include "document/TextItems.h"

namespace fr {
namespace {

TEST(TextItemsTest, StripQuotes) {
    struct Case {
        const char* text;
        const char* stripped;
    };
    // Quotes go only as a pair around at least one character, so an empty pair stays.
    for (const auto& c : {Case{"\"\"", "\"\""}, Case{"\"Customers\"", "Customers"},
                          Case{"\"Customers", "\"Customers"}, Case{"Customers\"", "Customers\""},
                          Case{"\"a\"", "a"}, Case{"\"", "\""}, Case{"", ""},
                          // Only one pair goes.
                          Case{"\"\"a\"\"", "\"a\""}}) {
        EXPECT_EQ(StripQuotes(c.text), c.stripped) << c.text;
    }
}

TEST(TextItemsTest, SplitItems) {
    struct Case {
        const char* text;
        StringList items;
    };
    // A semicolon ends an item, so "a;b;" has two items and ";" one empty item.
    for (const auto& c : {Case{"a;b;", {"a", "b"}}, Case{"a;;b", {"a", "", "b"}}, Case{";", {""}},
                          Case{"", {}}, Case{"a", {"a"}}, Case{";a", {"", "a"}},
                          Case{"psSolid;psDash;psDot", {"psSolid", "psDash", "psDot"}}}) {
        // The leftover entry shows that SplitItems replaces the list, even for empty text.
        StringList list{"stale"};
        SplitItems(c.text, list);
        EXPECT_EQ(list, c.items) << c.text;
    }
}

TEST(TextItemsTest, NextItemMovesPastTheSeparator) {
    // Positions count from 1: the semicolon is at 3, so the next item starts at 4.
    int position = 1;
    EXPECT_EQ(NextItem("ab;c", position), "ab");
    EXPECT_EQ(position, 4);
    EXPECT_EQ(NextItem("ab;c", position), "c");
    // One past the four characters marks the end, where further calls return empty text and stay
    // put.
    EXPECT_EQ(position, 5);
    EXPECT_EQ(NextItem("ab;c", position), "");
    EXPECT_EQ(position, 5);
}

}  // namespace
}  // namespace fr
