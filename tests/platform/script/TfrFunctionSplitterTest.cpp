/*
 * Checks which aggregate calls the splitter collects from expression text. Every test goes through
 * split(), which hands a fresh list to a splitter, runs it and returns the calls found. With
 * variables given, a name in the text is replaced by the variable's own expression and searched in
 * turn.
 */
#include <gtest/gtest.h>

#include "platform/StringList.h"
#include "platform/TfrVariables.h"
#include "platform/script/EParserError.h"
#include "platform/script/TfrFunctionSplitter.h"

namespace fr {
namespace {

// Spelled in capitals, yet calls match in any case: "sum(x)" is found and keeps its own spelling.
const StringList kAggregates = {"AVG", "COUNT", "MAX", "MIN", "SUM"};

StringList split(const std::string& text, const TfrVariables* variables = nullptr) {
    StringList found;
    TfrFunctionSplitter splitter(kAggregates, found, variables);
    splitter.Split(text);
    return found;
}

TEST(FunctionSplitterTest, FindsListedCallsAsWrittenWhereverTheyStand) {
    struct Case {
        const char* text;
        StringList calls;
    };
    const Case cases[] = {
        {"[SUM([Amount], MasterData1)] of [COUNT(MasterData1)]",
         {"SUM([Amount], MasterData1)", "COUNT(MasterData1)"}},
        {"[IF(SUM([A])>0, 1, 0)]", {"SUM([A])"}},
        {"sum(x) + Sum( max(y) )", {"sum(x)", "Sum( max(y) )", "max(y)"}},
        {"SUM(1) + SUM(1)", {"SUM(1)", "SUM(1)"}},
        {"[SUM([Amount]) #N0.00]", {"SUM([Amount])"}},  // a display format after the value
        {"FOO(1) + 'SUM(x)' + SUMMARY + [SUM]", {}},
        {"", {}},
    };
    // An outer call comes before those nested in its arguments, and repeated calls are listed
    // again each time.
    for (const Case& c : cases)
        EXPECT_EQ(split(c.text), c.calls) << c.text;
}

TEST(FunctionSplitterTest, ExpandsVariablesButNeverOneInsideItself) {
    TfrVariables variables;
    variables.set("Total", "SUM([Amount]) * 2");
    variables.set("Net", "[Total] - MIN([X])");
    variables.set("Self", "Self + SUM(1)");
    variables.set("A", "B");
    variables.set("B", "[A] + MAX(2)");
    variables.set("Number", 5);
    // [NET] leads to Net, whose [Total] yields SUM([Amount]) before its own MIN([X]) is reached.
    EXPECT_EQ(split("[NET]", &variables), (StringList{"SUM([Amount])", "MIN([X])"}));
    // Only nesting is barred, not repetition: two mentions side by side are both expanded.
    EXPECT_EQ(split("net + [Net]", &variables),
              (StringList{"SUM([Amount])", "MIN([X])", "SUM([Amount])", "MIN([X])"}));
    EXPECT_EQ(split("self", &variables), (StringList{"SUM(1)"}));
    // A leads to B, whose text names A again. That inner A is not expanded, which ends the cycle,
    // and MAX(2) is still collected.
    EXPECT_EQ(split("A", &variables), (StringList{"MAX(2)"}));
    EXPECT_EQ(split("Number + COUNT(Band1)", &variables), (StringList{"COUNT(Band1)"}));
}

TEST(FunctionSplitterTest, TextsThatCannotBeReadRaise) {
    TfrVariables variables;
    variables.set("Broken", "SUM(");
    // "Broken" reads well by itself; the error arises in the text of the variable it expands to.
    for (const char* text : {"SUM([A]", "'abc", "[x", "Broken"})
        EXPECT_THROW(split(text, &variables), EParserError) << text;
}

}  // namespace
}  // namespace fr
