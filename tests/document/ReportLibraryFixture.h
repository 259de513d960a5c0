#pragma once
// Tests of the report library run between its start-up and tear-down, with no report current
// and a clean error record.

#include <gtest/gtest.h>

#include "document/CurrentState.h"
#include "document/TfrGlobals.h"

namespace fr::test {

class ReportLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        TfrGlobals::startUnit();
        CurrentReport = nullptr;
        ErrorRecorded = 0;
        ErrorText.clear();
    }
    void TearDown() override {
        CurrentReport = nullptr;
        HiddenDialogForm = nullptr;
        TfrGlobals::endUnit();
    }
};

}  // namespace fr::test
