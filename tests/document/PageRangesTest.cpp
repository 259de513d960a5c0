/*
 * Checks how a page list typed as text becomes a set of page numbers. ParsePageList takes the text
 * and the number of the last page; the tests ask the resulting PageRanges page by page what it
 * contains. Covered are single numbers, closed and open ranges, the empty list, very large bounds
 * and the error for a part that is not a number.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "document/PageRanges.h"
#include "platform/Exception.h"

namespace fr {
namespace {

// The pages of 1 .. 12 the text names, for a report of ten pages.
std::vector<int> named(const char* text) {
    const PageRanges ranges = ParsePageList(text, 10);
    std::vector<int> pages;
    // Goes two pages past the last one, so an open range such as "7-" is seen to stop at 10 and an
    // empty list to have no upper limit.
    for (int pageNo = 1; pageNo <= 12; ++pageNo) {
        if (ranges.contains(pageNo)) pages.push_back(pageNo);
    }
    return pages;
}

TEST(PageRangesTest, NumbersAndRanges) {
    struct Case {
        const char* text;
        std::vector<int> pages;
    };
    const std::vector<int> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (const Case& c : {
             Case{"1,3,5-7", {1, 3, 5, 6, 7}}, Case{"7-", {7, 8, 9, 10}}, Case{"", all},
             Case{"   ", all}, Case{"3,1", {1, 3}}, Case{"2 - 4", {2, 3, 4}},
             Case{"007,2,2", {2, 7}}, Case{"5-2", {}},  // inverted: names no page
             Case{"5-2,3", {3}}, Case{"11-", {}},  // runs to the last page, which lies before it
             Case{"0", {}}, Case{"1-3-5", {3, 4, 5}},  // the last "-" starts the range
         }) {
        EXPECT_EQ(named(c.text), c.pages) << '"' << c.text << '"';
    }
    EXPECT_TRUE(ParsePageList(" ", 10).allPages());
    // A list that names no page must stay distinct from an empty one, which means all pages.
    EXPECT_FALSE(ParsePageList("5-2", 10).allPages());
}

TEST(PageRangesTest, AHugeRangeIsOneInterval) {
    // The written upper end is kept and not cut to the 10 pages of the report.
    const PageRanges ranges = ParsePageList("2-2147483647", 10);
    EXPECT_FALSE(ranges.contains(1));
    EXPECT_TRUE(ranges.contains(2));
    EXPECT_TRUE(ranges.contains(std::numeric_limits<std::int32_t>::max()));
}

TEST(PageRangesTest, APartThatIsNoIntegerIsNamedInTheError) {
    struct Case {
        const char* text;
        const char* message;
    };
    for (const Case& c : {
             // A range may lack its end but not its start: "-3" fails on the empty text before the
             // dash.
             Case{"abc", "'abc' is not a valid integer value"},
             Case{"1,,3", "'' is not a valid integer value"},
             Case{",1", "'' is not a valid integer value"},
             Case{"1,", "'' is not a valid integer value"},
             Case{"-3", "'' is not a valid integer value"},
             Case{"1-x", "'x' is not a valid integer value"},
         }) {
        SCOPED_TRACE(c.text);
        try {
            ParsePageList(c.text, 10);
            ADD_FAILURE() << "no error";
        } catch (const ConvertError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace fr
