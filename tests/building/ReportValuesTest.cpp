// The report's answers to the expression parser: names, function calls and bracketed
// expressions as text under the object's display format.
#include <gtest/gtest.h>

#include <string>

#include "document/CurrentState.h"
#include "document/ReportLibraryFixture.h"
#include "document/TfrGlobals.h"
#include "document/TfrMemoView.h"
#include "document/TfrReport.h"
#include "platform/rtl/TFormatSettings.h"
#include "platform/script/EParserError.h"
#include "platform/script/TfrParser.h"

namespace fr {
namespace {

class ReportValuesTest : public test::ReportLibraryTest {
protected:
    void SetUp() override {
        ReportLibraryTest::SetUp();
        TFormatSettings::current() = TFormatSettings::invariant();
        CurrentReport = &report;
        ExpressionParser->OnGetValue = [this](const std::string& name, Variant& value) {
            report.GetVariableValue(name, value);
        };
        ExpressionParser->OnFunction =
            [this](const std::string& name, const Variant& p1, const Variant& p2, const Variant& p3,
                   Variant& value) { report.CallFunction(name, p1, p2, p3, value); };
    }
    void TearDown() override {
        CurrentObject = nullptr;
        TFormatSettings::current() = saved;
        ReportLibraryTest::TearDown();
    }

    TFormatSettings saved = TFormatSettings::current();
    TfrReport report;
};

TEST_F(ReportValuesTest, NamesComeFromTheEventThenTheVariablesThenTheParser) {
    ReportVariables->set("Rate", 0.5);
    report.OnGetValue = [](const std::string& name, Variant& value) {
        if (name == "Price") value = 12;
    };
    Variant value;
    report.GetVariableValue("Price", value);
    EXPECT_EQ(value, Variant(12));
    report.GetVariableValue("Rate", value);
    EXPECT_EQ(value, Variant(0.5));
    report.GetVariableValue("[Price] * 2 + [Rate]", value);
    EXPECT_EQ(value, Variant(24.5));
    EXPECT_THROW(report.GetVariableValue("Nothing", value), EParserError);
}

TEST_F(ReportValuesTest, CallsGoToTheStandardLibraryThenToTheEvent) {
    report.OnUserFunction = [](const std::string& name, const Variant&, const Variant&,
                               const Variant&, Variant& value) {
        if (name == "TWICE") value = 2;
    };
    EXPECT_EQ(ExpressionParser->Evaluate("UPPERCASE('abc')"), Variant("ABC"));
    EXPECT_EQ(ExpressionParser->Evaluate("TWICE(1)"), Variant(2));
}

TEST_F(ReportValuesTest, ABracketedExpressionBecomesTextUnderTheObjectsFormatOrItsSuffix) {
    TfrMemoView memo;
    CurrentObject = &memo;
    EXPECT_EQ(report.FormatExpression("1234 * 2"), "2468");
    EXPECT_EQ(LastExpression, "1234 * 2");
    EXPECT_EQ(LastExpressionValue, Variant(2468));
    EXPECT_EQ(report.FormatExpression("2469 / 2 #N#,##0.00"), "1,234.50");
    EXPECT_EQ(LastExpression, "2469 / 2");
}

}  // namespace
}  // namespace fr
