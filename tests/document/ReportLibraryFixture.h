#pragma once
// Tests of the report library run between its start-up and tear-down (the printer object,
// then the start-up objects), with no report current and a clean error record.

#include <gtest/gtest.h>

#include "document/CurrentState.h"
#include "document/TfrGlobals.h"
#include "document/TfrPrinter.h"

namespace fr::test {

class ReportLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartReportPrinter();
        TfrGlobals::startUnit();
        CurrentReport = nullptr;
        ErrorRecorded = 0;
        ErrorText.clear();
    }
    void TearDown() override {
        CurrentReport = nullptr;
        HiddenDialogForm = nullptr;
        TfrGlobals::endUnit();
        EndReportPrinter();
    }
};

}  // namespace fr::test
