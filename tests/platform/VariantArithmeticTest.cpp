/*
 * Replays a recorded table of operator results against the variant arithmetic, then checks error
 * messages and integer widening with cases written out by hand. Each tab-separated row holds an
 * operator, one or two operands and the expected outcome: fields splits it, operators picks the
 * function, operand builds the inputs, and sameValue or failureOf judges what comes back. An
 * outcome starting with '!' stands for an exception; any other is a value in the same form as the
 * operands. The table is located through the FRPRINT_SOURCE_DIR environment variable, so the first
 * test fails at once when that is not set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Exception.h"
#include "platform/FormatSettings.h"
#include "platform/Variant.h"
#include "platform/rtl/ArithmeticError.h"
#include "platform/rtl/VariantArithmetic.h"

namespace fr {
namespace {

// Values as the oracle writes them: kind:text.
Variant operand(const std::string& text) {
    // Skips the kind letter and the colon, so "i:7" leaves "7". A text shorter than two characters
    // makes substr throw std::out_of_range.
    const std::string value = text.substr(2);
    switch (text[0]) {
        case 'i':
            return static_cast<std::int32_t>(std::stol(value));
        case 'l':
            return static_cast<std::int64_t>(std::stoll(value));
        case 'd':
            return std::strtod(value.c_str(), nullptr);
        case 't':
            return Variant::date(std::strtod(value.c_str(), nullptr));
        case 'b':
            return value == "True";
        case 's':
            return value;
        case 'n':
            return Variant::null();
        default:
            return {};
    }
}

// Whole numbers and doubles are one kind: they show alike, and the oracle's platform picks
// between them by rules of its own (7 + True is a double there, True + 7 an integer).
bool sameValue(const Variant& actual, const std::string& expected) {
    Variant wanted = operand(expected);
    bool number = expected[0] == 'i' || expected[0] == 'l' || expected[0] == 'd';
    if (number) {
        if (!actual.isNumeric()) return false;
        // Two whole numbers compare as 64-bit integers, because distinct integers above 2^53 can
        // become the same double, as 9007199254740992 and 9007199254740993 do. With a double on
        // either side both compare as doubles, exactly and without a tolerance.
        if (actual.type() != VariantType::Double && expected[0] != 'd')
            return actual.toInt64() == wanted.toInt64();
        return actual.toDouble() == wanted.toDouble();
    }
    return actual.type() == wanted.type() && actual == wanted;
}

std::string describe(const Variant& value) {
    if (value.isNull()) return "Null";
    if (value.isUnassigned()) return "Unassigned";
    std::string text = value.typeName();
    text += ' ';
    // A date prints as its raw day number, the form in which the table writes it after "t:".
    text += value.type() == VariantType::Date ? std::to_string(value.toDouble()) : value.toString();
    return text;
}

// The failure the oracle names, by its message.
std::string failureOf(const std::string& expected) {
    static const std::map<std::string, std::string> messages = {
        {"!zero-divide", ArithmeticError::zeroDivide().message()},
        {"!invalid-operation", ArithmeticError::invalidOperation().message()},
        {"!division-by-zero", ArithmeticError::divisionByZero().message()},
    };
    auto found = messages.find(expected);
    return found == messages.end() ? "" : found->second;
}

using Binary = std::function<Variant(const Variant&, const Variant&)>;

Variant boolean(bool value) {
    return value;
}

const std::map<std::string, Binary>& operators() {
    // The six comparisons all rest on the sign of VarCompare. The unary operators take a second
    // operand and ignore it, so that they fit the same signature as the rest.
    static const std::map<std::string, Binary> table = {
        {"+", VarAdd},
        {"-", VarSubtract},
        {"*", VarMultiply},
        {"/", VarDivide},
        {"div", VarIntDivide},
        {"mod", VarModulo},
        {"and", VarAnd},
        {"or", VarOr},
        {"=", [](auto& a, auto& b) { return boolean(VarCompare(a, b) == 0); }},
        {"<>", [](auto& a, auto& b) { return boolean(VarCompare(a, b) != 0); }},
        {"<", [](auto& a, auto& b) { return boolean(VarCompare(a, b) < 0); }},
        {">", [](auto& a, auto& b) { return boolean(VarCompare(a, b) > 0); }},
        {"<=", [](auto& a, auto& b) { return boolean(VarCompare(a, b) <= 0); }},
        {">=", [](auto& a, auto& b) { return boolean(VarCompare(a, b) >= 0); }},
        {"neg", [](auto& a, auto&) { return VarNegate(a); }},
        {"not", [](auto& a, auto&) { return VarNot(a); }},
    };
    return table;
}

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Empty fields are kept, since an empty third field marks a unary operator: "a\t\tb" gives
    // "a", "" and "b". For the last field tab is npos, and the huge count npos - start makes
    // substr take the rest of the line.
    for (;;) {
        std::size_t tab = line.find('\t', start);
        parts.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) return parts;
        start = tab + 1;
    }
}

TEST(VariantArithmeticTest, FollowsTheOracleTable) {
    FormatSettings::setDecimalSeparator('.');
    const char* top = std::getenv("FRPRINT_SOURCE_DIR");
    ASSERT_NE(top, nullptr);
    std::ifstream table(std::string(top) + "/tests/data/variant_arithmetic.txt");
    ASSERT_TRUE(table) << "tests/data/variant_arithmetic.txt";
    int rows = 0;
    std::string line;
    while (std::getline(table, line)) {
        std::vector<std::string> row = fields(line);
        ASSERT_GE(row.size(), 4u) << line;
        const std::string& expected = row[3];
        const Binary& apply = operators().at(row[0]);
        Variant a = operand(row[1]);
        Variant b = row[2].empty() ? Variant() : operand(row[2]);
        ++rows;
        try {
            Variant result = apply(a, b);
            // The test for '!' comes first, so a row that should have raised but returned a value
            // fails here before its failure name could be read as an operand.
            EXPECT_TRUE(expected[0] != '!' && sameValue(result, expected))
                << line << "\n  gives " << describe(result);
        } catch (const VariantConversionError& error) {
            EXPECT_EQ(expected, "!conversion") << line << "\n  raises " << error.message();
        } catch (const ArithmeticError& error) {
            EXPECT_EQ(failureOf(expected), error.message()) << line;
        }
    }
    // An empty or truncated table would get through the loop without a failure, so a minimum
    // number of rows is required too.
    EXPECT_GT(rows, 4000);
}

TEST(VariantArithmeticTest, FailuresSpeakThePlatformsWords) {
    struct Case {
        std::function<Variant()> run;
        const char* message;
    };
    const Case cases[] = {
        {[] { return VarAdd("abc", 1); },
         "Could not convert variant of type (String) into type (Double)"},
        {[] { return VarIntDivide(1, 0); }, "Division by zero"},
        {[] { return VarModulo(5, false); }, "Division by zero"},
        {[] { return VarDivide(1, 0.0); }, "Floating point division by zero"},
        {[] { return VarDivide(0, 0); }, "Invalid floating point operation"},
        {[] { return VarMultiply(1e300, 1e300); }, "Floating point overflow"},
    };
    for (const Case& c : cases) {
        try {
            c.run();
            // Reached only when the call returned normally. The handler takes the common base
            // class, so conversion and arithmetic errors are both judged by their message.
            ADD_FAILURE() << c.message;
        } catch (const Exception& error) {
            EXPECT_EQ(error.message(), c.message);
        }
    }
}

TEST(VariantArithmeticTest, WholeNumbersWidenInsteadOfWrapping) {
    // 2^62 * 4 is 2^64, too large for 64 bits, so the product has to become a double.
    EXPECT_EQ(VarMultiply(std::int64_t{1} << 62, 4).type(), VariantType::Double);
    // -2^63 divided by -1 is 2^63, one above INT64_MAX. In C++ both this quotient and its
    // remainder are undefined on plain integers, so the two operators need a path of their own for
    // it.
    EXPECT_EQ(VarIntDivide(INT64_MIN, -1).toDouble(), 9.2233720368547758e18);
    EXPECT_EQ(VarModulo(INT64_MIN, -1), Variant(0));
    EXPECT_EQ(VarNegate(INT64_MIN).type(), VariantType::Double);
    EXPECT_EQ(VarNegate(INT32_MIN), Variant(std::int64_t{2147483648}));
    EXPECT_EQ(VarAdd(-7, 0), Variant(-7));
    // Division truncates toward zero, so -7 div 2 is -3 and not -4; the remainder follows as -7 -
    // (-3 * 2) = -1.
    EXPECT_EQ(VarIntDivide(-7, 2), Variant(-3));
    EXPECT_EQ(VarModulo(-7, 2), Variant(-1));
    EXPECT_THROW(VarAdd(std::vector<Variant>{1}, 1), VariantConversionError);
}

}  // namespace
}  // namespace fr
