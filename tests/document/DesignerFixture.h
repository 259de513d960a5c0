#pragma once
// Tests of what report objects offer a report designer: a designer of the tests' own shows
// the drawing tests' A4 page in design mode and logs the notifications it gets.

#include <string>

#include "document/DrawingFixture.h"
#include "document/TfrReportDesigner.h"

namespace fr::test {

class LoggingDesigner : public TfrReportDesigner {
public:
    void BeforeChange() override { log += "before "; }
    void AfterChange() override { log += "after "; }
    std::string log;
};

class DesignerTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        DocumentMode = 0;
        designer.Page = page.get();
        ActiveDesigner = &designer;
    }
    void TearDown() override {
        ActiveDesigner = nullptr;
        DrawingTest::TearDown();
    }

    LoggingDesigner designer;
};

}  // namespace fr::test
