/*
 * Evaluates expression texts and compares the resulting value, type or error message with what is
 * expected. Tests that care about callbacks attach a Recorder to the fixture's parser, evaluate a
 * text, and then compare the names or calls it collected in the order they came. The fixture pins
 * the number and date settings before a test and puts the process-wide state back afterwards. The
 * bracket tests at the end need no parser object: they call the static scanner directly and check
 * byte positions.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "platform/FormatSettings.h"
#include "platform/rtl/ArithmeticError.h"
#include "platform/rtl/TFormatSettings.h"
#include "platform/script/EParserError.h"
#include "platform/script/NestingGuard.h"
#include "platform/script/TfrParser.h"

namespace fr {
namespace {

// What the callbacks were asked, in order.
struct Recorder {
    // Keys must be spelled as the parser passes them, so a bare name is looked up in upper case. A
    // name missing here leaves the variant as the parser handed it over.
    std::map<std::string, Variant> values;
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> calls;  // name, p1, p2, p3

    // The callbacks capture this recorder by address, while the fixture's parser outlives it.
    // Nothing may be evaluated through the parser once the recorder has gone out of scope.
    void attach(TfrParser& parser) {
        parser.OnGetValue = [this](const std::string& name, Variant& value) {
            names.push_back(name);
            auto found = values.find(name);
            if (found != values.end()) value = found->second;
        };
        parser.OnFunction = [this](const std::string& name, const Variant& p1, const Variant& p2,
                                   const Variant& p3, Variant& value) {
            calls.push_back({name, p1.toString(), p2.toString(), p3.toString()});
            // The call is pushed before the size is read, so the first call returns 1, the second
            // 2. A sum of results therefore shows how many calls ran.
            value = static_cast<std::int32_t>(calls.size());
        };
    }
};

class ParserTest : public ::testing::Test {
protected:
    // Literals such as 0.25 and dates such as '2/1/2000' depend on these settings; fixed values
    // keep the results the same whatever the machine's locale.
    void SetUp() override {
        FormatSettings::setDecimalSeparator('.');
        TFormatSettings::current() = TFormatSettings::invariant();
    }
    // The code page and format settings are shared by the whole process, so a test that switches
    // to code page 936 would otherwise change how later tests read their texts.
    void TearDown() override {
        CodePage::setAnsi(CodePage::numberFromEnvironment());
        TFormatSettings::current() = savedSettings;
    }

    // Gives a plain string even when nothing was thrown, so a missing error shows up as a readable
    // mismatch in the comparison.
    std::string errorOf(const std::string& text) {
        try {
            parser.Evaluate(text);
        } catch (const Exception& error) {
            return error.message();
        }
        return "no error";
    }

    TfrParser parser;
    // Initialised when the fixture is constructed, which happens before SetUp replaces the current
    // settings; saving them any later would keep the replaced ones.
    TFormatSettings savedSettings = TFormatSettings::current();
};

TEST_F(ParserTest, ValuesOfExpressions) {
    Recorder recorder;
    // Day 36526 is 1 January 2000 and .25 is six in the morning; adding 1 moves the day and keeps
    // the time.
    recorder.values = {{"A", 5}, {"B", 1}, {"D", Variant::date(36526.25)}};
    recorder.attach(parser);
    struct Case {
        const char* text;
        Variant value;
    };
    // Several cases tell two readings apart. "10 - 4 - 3" is 3 grouped from the left but 9 from
    // the right. "not 1 = 1 or 1 = 1" is true only if "not" ends before "or". The IF cases hold "1
    // div 0" in the branch not taken, so evaluating both branches would raise an error. ROUND
    // takes halves to the even neighbour: 2.5 gives 2, 3.5 gives 4. One past the 32-bit maximum, a
    // literal becomes a 64-bit integer.
    const Case cases[] = {
        // Precedence, loosest first: or, and, not, comparisons, + -, * / div mod, unary minus.
        {"1 + 2 * 3", 7},
        {"(1 + 2) * 3", 9},
        {"10 - 4 - 3", 3},
        {"2 * -3", -6},
        {"- 2 * 3", -6},
        {"2 - -1", 3},
        {"7 div 2 * 2", 6},
        {"7 mod (2 + 1)", 1},
        {"7 / 2", 3.5},
        {"[A] > 1 and [B] < 2", true},
        {"[A] > 1 and [B] > 2 or [A] = 5", true},
        {"not [A] > 7", true},
        {"not 1 = 1 or 1 = 1", true},
        {"not 0", -1},
        {"1 < 2 = True", true},
        // Literals.
        {"2147483647", 2147483647},
        {"2147483648", std::int64_t{2147483648}},
        {"0.25", 0.25},
        {"1.5e2", 150.0},
        {"'it''s'", "it's"},
        {"''", ""},
        {"'a' + 'b' + 'c'", "abc"},
        {"'12' + 3", 15.0},
        {"true", true},
        {"FALSE()", false},
        {"", Variant()},
        {"  ", Variant()},
        // The parser's own functions.
        {"IF([A] = 5, 'five', 1 div 0)", "five"},
        {"IF([A] <> 5, 1 div 0, 'else')", "else"},
        {"COPY('abcdef', 2, 3)", "bcd"},
        {"copy('abc', 0, 2)", "ab"},
        {"COPY('abc', 3, 10)", "c"},
        {"COPY('abc', 4, 1)", ""},
        {"COPY('abc', 1, -1)", ""},
        {"MOD(7, 3)", 1},
        {"STR(1.5) + STR(2)", "1.52"},
        {"STR('x')", "x"},
        {"ROUND(2.5)", 2},
        {"ROUND(3.5)", 4},
        {"ROUND(-2.5)", -2},
        {"FRAC(2.75)", 0.75},
        {"INT(-2.75)", -2.0},
        {"AND(1 = 1, 2 = 3)", false},
        {"OR(1 = 1, 2 = 3)", true},
        {"NOT(1 = 2)", true},
        {"[D] + 1", Variant::date(36527.25)},
        {"[D] - [D]", 0.0},
        // 1 February 2000 is day 36557; 18:00 is three quarters of a day.
        {"STRTODATE('2/1/2000')", Variant::date(36557.0)},
        {"strtotime('6:00 PM')", Variant::date(0.75)},
        {"STRTODATE('2/1/2000') + STRTOTIME('18:00')", Variant::date(36557.75)},
    };
    for (const Case& c : cases) {
        Variant value = parser.Evaluate(c.text);
        // The type counts as part of the result: '12' + 3 must be the double 15.0, and [D] - [D] a
        // plain double, no longer a date.
        EXPECT_EQ(value.type(), c.value.type()) << c.text;
        EXPECT_EQ(value, c.value) << c.text << " gives " << VarToStr(value);
    }
}

// Bare names arrive in upper case, while bracketed text keeps its case and loses only the outer
// pair, so [[Inner]] asks for "[Inner]". Quotes inside brackets hide a "]", as in ['a]'].
TEST_F(ParserTest, NamesGoToTheValueCallbackUpperCasedOrAsWritten) {
    Recorder recorder;
    recorder.attach(parser);
    parser.Evaluate(
        "abc + [Order Date] + Memo1.Left + page# + [SUM([Price]*[Qty])] + x_1 + ['a]'] + "
        "[Sales.\"Net ]Amount\"] + [[Inner]]");
    EXPECT_EQ(recorder.names, (std::vector<std::string>{"ABC", "Order Date", "MEMO1.LEFT", "PAGE#",
                                                        "SUM([Price]*[Qty])", "X_1", "'a]'",
                                                        "Sales.\"Net ]Amount\"", "[Inner]"}));
}

TEST_F(ParserTest, UpperCasingFollowsTheCodePage) {
    Recorder recorder;
    recorder.attach(parser);
    CodePage::setAnsi(1252);
    parser.Evaluate("caf\xE9");
    CodePage::setAnsi(936);
    // A double-byte character stays as it is, even where its trail byte is a letter or a
    // bracket; the same text was compiled under another code page before.
    parser.Evaluate("caf\xE9");
    // The lead byte 0xB1 takes the following "a" as its trail byte, so upper-casing starts at the
    // "n".
    parser.Evaluate("\xB1\x61name + [\x81\x5D] + [\x81\x5B]");
    EXPECT_EQ(recorder.names, (std::vector<std::string>{"CAF\xC9", "CAF\xE9", "\xB1\x61NAME",
                                                        "\x81\x5D", "\x81\x5B"}));
}

// Arguments are cut at commas outside parentheses and quotes, and keep their spaces: f(a, (b, c),
// 'x,y') has three. Arguments not given read back as empty strings.
TEST_F(ParserTest, UnknownCallsGetTheirArgumentTextsUnevaluated) {
    Recorder recorder;
    recorder.attach(parser);
    Variant value = parser.Evaluate(
        "SUM([Amount], MasterData1 ) + myFunc() + f(a, (b, c), 'x,y') + Memo1.SetText('t')");
    // The recorder returns 1, 2, 3 and 4, so the total of 10 also shows that no call ran twice.
    EXPECT_EQ(value, Variant(1 + 2 + 3 + 4));
    EXPECT_EQ(recorder.calls, (std::vector<std::vector<std::string>>{
                                  {"SUM", "[Amount]", " MasterData1 ", ""},
                                  {"MYFUNC", "", "", ""},
                                  {"F", "a", " (b, c)", " 'x,y'"},
                                  {"MEMO1.SETTEXT", "'t'", "", ""},
                              }));
    // [Amount] and the bare a would have been asked for here had the arguments been evaluated.
    EXPECT_TRUE(recorder.names.empty());
}

TEST_F(ParserTest, CallbacksMayEvaluateAgain) {
    std::map<std::string, std::string> formulas = {{"TOTAL", "[NET] * 2"}, {"NET", "IF(1, 21, 0)"}};
    parser.OnGetValue = [&](const std::string& name, Variant& value) {
        // TOTAL evaluates "[NET] * 2", which asks for NET and gets 21 from the IF, so the outer
        // expression ends at 42 with three evaluations open on one parser.
        value = parser.Evaluate(formulas.at(name));
    };
    EXPECT_EQ(parser.Evaluate("total + 0"), Variant(42));
    // A name that evaluates itself ends at the nesting limit, and the parser goes on.
    parser.OnGetValue = [&](const std::string& name, Variant& value) {
        value = parser.Evaluate(name);
    };
    EXPECT_EQ(errorOf("LOOP"), "Expressions nest deeper than 256 levels");
    // The exception passes through every open level, and each must give back its count; a
    // remainder would shrink the room left for later expressions.
    EXPECT_EQ(NestingGuard::depth(), 0);
    EXPECT_EQ(parser.Evaluate("1 + 1"), Variant(2));
}

TEST_F(ParserTest, NestingIsBoundedButChainsAreNot) {
    auto nested = [](int depth) {
        return std::string(static_cast<std::size_t>(depth), '(') + "1" +
               std::string(static_cast<std::size_t>(depth), ')');
    };
    EXPECT_EQ(parser.Evaluate(nested(200)), Variant(1));
    EXPECT_EQ(errorOf(nested(300)), "Expressions nest deeper than 256 levels");
    // A unary minus costs a level just as a parenthesis does, so a run of signs is bounded too.
    EXPECT_EQ(errorOf(std::string(300, '-') + "1"), "Expressions nest deeper than 256 levels");
    std::string sum = "1";
    for (int i = 1; i < 20000; ++i)
        sum += "+1";
    // The loop appends 19999 terms to the first. A chain of equal operators must not use up a
    // nesting level per operator, or it would stop at the limit of 256.
    EXPECT_EQ(parser.Evaluate(sum), Variant(20000));
}

TEST_F(ParserTest, ErrorsNameThePosition) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Positions count from 1. A missing operand is reported just past the end, at 4 for the three
    // characters of "1 +", whereas an unclosed string, bracket or argument list is reported where
    // it opened. No callbacks are attached, so names and unknown calls end as undefined symbols.
    const Case cases[] = {
        {"1 +", "Syntax error at position 4: operand expected"},
        {"(1", "Syntax error at position 3: ')' expected"},
        {"1 2", "Syntax error at position 3: operator expected"},
        {"'abc", "Syntax error at position 1: unterminated string"},
        {"1 + [abc", "Syntax error at position 5: ']' expected"},
        {"a $ b", "Syntax error at position 3: unexpected character '$'"},
        {"IF(1, 2)", "Syntax error at position 8: IF takes 3 arguments"},
        {"ROUND()", "Syntax error at position 7: ROUND takes 1 argument"},
        {"f(1, 2, 3, 4)", "Syntax error at position 1: a function takes at most three arguments"},
        {"f(1, 2", "Syntax error at position 2: ')' expected"},
        {"1 and or 2", "Syntax error at position 7: operand expected"},
        {"99999999999999999999e999", "Syntax error at position 1: number out of range"},
        {"abc", "Undefined symbol \"ABC\""},
        {"[a b]", "Undefined symbol \"a b\""},
        {"foo(1)", "Undefined symbol \"FOO\""},
        {"1 div 0", "Division by zero"},
        {"'x' * 2", "Could not convert variant of type (String) into type (Double)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.text), c.message) << c.text;
    try {
        parser.Evaluate("1 +");
    } catch (const EParserError& error) {
        EXPECT_EQ(error.position(), 4u);
        EXPECT_EQ(error.detail(), "operand expected");
    }
}

TEST_F(ParserTest, PreparedFormsReadBack) {
    Recorder recorder;
    // The whole text inside the outer brackets is a single name, so the sum is looked up and not
    // computed: 100 * 1.2 + 5 gives 125.
    recorder.values = {{"SUM([Price]*[Qty])", 100}};
    recorder.attach(parser);
    const std::string footer = "[SUM([Price]*[Qty])] * 1.2 + 5";
    std::string prepared = parser.Prepare(footer);
    EXPECT_EQ(parser.Evaluate(prepared), Variant(125.0));
    // Preparing is idempotent: a prepared text passed in again comes back unchanged.
    EXPECT_EQ(parser.Prepare(prepared), prepared);
    // A broken text prepares as it stands, without an error; evaluating it reports it.
    EXPECT_EQ(parser.Prepare("1 +"), "1 +");
    EXPECT_EQ(errorOf(parser.Prepare("1 +")), "Syntax error at position 4: operand expected");
}

TEST(BracketScanTest, GroupsNestAndQuotesHideBrackets) {
    struct Case {
        const char* text;
        std::size_t start;
        std::size_t end;
        const char* inside;
    };
    // Start and end are byte indexes from 0, unlike the parser's error positions. In "[a[b]c]d"
    // the inner pair is skipped and the group closes at index 6. An end equal to the start means
    // that no group was found.
    const Case cases[] = {
        {"a[b]c", 1, 3, "b"},
        {"[a[b]c]d", 0, 6, "a[b]c"},
        {"['x]']", 0, 5, "'x]'"},
        {"[\"x]\"]", 0, 5, "\"x]\""},
        {"['\"]'] ]", 0, 5, "'\"]'"},  // a double quote inside single quotes opens nothing
        {"[]", 0, 1, ""},
        {"[abc", 0, 3, "ab"},  // unclosed: the last character closes it
        {"abc", 1, 1, ""},     // no bracket at the position
        {"x[", 1, 1, ""},      // a bracket as the last character opens nothing
        {"", 0, 0, ""},
    };
    for (const Case& c : cases) {
        TfrParser::BracketGroup group = TfrParser::ScanBrackets(c.text, c.start);
        EXPECT_EQ(group.end, c.end) << c.text;
        EXPECT_EQ(group.inside, c.inside) << c.text;
        EXPECT_EQ(group.found(), c.end > c.start) << c.text;
    }
}

TEST(BracketScanTest, DoubleByteCharactersAreNeverBrackets) {
    CodePage::setAnsi(936);
    // 0x81 0x5D is one character whose trail byte is "]".
    TfrParser::BracketGroup group = TfrParser::ScanBrackets("[\x81\x5D]x", 0);
    EXPECT_EQ(group.end, 3u);
    EXPECT_EQ(group.inside, "\x81\x5D");
    // Unclosed and ending in a double-byte character: the inside keeps no half of it.
    group = TfrParser::ScanBrackets("[ab\xB1\x61", 0);
    // The last character takes up bytes 3 and 4 and stands in for the closing bracket, so both
    // bytes are left out of the inside; dropping only one would leave a lone lead byte.
    EXPECT_EQ(group.end, 4u);
    EXPECT_EQ(group.inside, "ab");
    // These tests have no fixture to restore the code page, so it is done here.
    CodePage::setAnsi(CodePage::numberFromEnvironment());
}

}  // namespace
}  // namespace fr
