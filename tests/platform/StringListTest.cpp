/*
 * Checks how StringList splits and joins text, compares lists by their joined text, and guards its
 * indexes.
 */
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
    // The last line end closes the second, empty line and does not begin a third.
    list.setText("a\r\n\r\n");
    EXPECT_EQ(list, (StringList{"a", ""}));
}

TEST(StringListTest, SameTextComparesTheJoinedText) {
    struct Case {
        StringList a, b;
        bool same;
    };
    // An empty list joins to nothing, while a list of one empty line joins to a single line end,
    // so these two differ.
    const Case cases[] = {
        {{"a", "b"}, {"a", "b"}, true},
        {{"a", "b"}, {"a", "c"}, false},
        {{"ab"}, {"a", "b"}, false},
        {{}, {""}, false},
        // Lines that hold line ends join as lines of their own do.
        {{"a\r\n", "b"}, {"a", "\r\nb"}, true},
        {{"a\r\nb"}, {"a", "b"}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.sameTextAs(c.b), c.same) << c.a.text();
        EXPECT_EQ(c.b.sameTextAs(c.a), c.same) << c.a.text();
        // Joining both lists outright confirms the table's expectation independently of
        // sameTextAs.
        EXPECT_EQ(c.a.text() == c.b.text(), c.same) << c.a.text();
    }
}

TEST(StringListTest, IndexesAreChecked) {
    StringList list{"x"};
    EXPECT_THROW(list[1], ListIndexError);
    EXPECT_THROW(list.insert(3, "y"), ListIndexError);
    // Inserting at the count appends; index 3 was refused because the list held one line.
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
