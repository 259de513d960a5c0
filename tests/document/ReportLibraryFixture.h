#pragma once
// Tests of the report library run between its start-up and tear-down (the printer object on
// no system printer, then the start-up objects), with no report current and a clean error
// record.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/CurrentState.h"
#include "document/TfrGlobals.h"
#include "document/TfrPrinter.h"
#include "platform/printing/PlatformPrinter.h"
#include "support/FakePrintSystem.h"
#include "support/VirtualReportPrinter.h"

namespace fr::test {

class ReportLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        printer_ = std::make_unique<VirtualReportPrinter>();
        TfrGlobals::startUnit();
        CurrentReport = nullptr;
        ErrorRecorded = 0;
        ErrorText.clear();
    }
    void TearDown() override {
        CurrentReport = nullptr;
        HiddenDialogForm = nullptr;
        TfrGlobals::endUnit();
        printer_.reset();
    }

    // Starts ReportPrinter again on these system printers (then the virtual one); their
    // system lives until ReportPrinter is ended.
    static FakePrintSystem& useSystemPrinters(std::vector<FakePrintSystem::Printer> printers) {
        EndReportPrinter();
        auto system = std::make_unique<FakePrintSystem>();
        system->printerList = std::move(printers);
        FakePrintSystem& kept = *system;
        installPrinter(std::make_unique<PlatformPrinter>(std::move(system)));
        StartReportPrinter();
        return kept;
    }

private:
    std::unique_ptr<VirtualReportPrinter> printer_;
};

}  // namespace fr::test
