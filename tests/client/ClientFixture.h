#pragma once
// Tests of the client run as the program runs: fresh XDG folders, the printer object (the
// virtual printer only) and the report library's start-up objects, in the program's order.
// Message boxes shown meanwhile are recorded and closed, so a test reads what the user saw.

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <filesystem>
#include <string>

#include "support/TemporaryXdgHome.h"
#include "support/VirtualReportPrinter.h"

namespace fr::test {

// Answers every message box that opens while it lives (with OK where the box has no such
// button) and keeps its text.
class MessageBoxRecorder {
public:
    explicit MessageBoxRecorder(QMessageBox::StandardButton answer = QMessageBox::Ok);
    const QStringList& texts() const { return texts_; }

private:
    QTimer timer_;
    QStringList texts_;
};

// A prepared report file of pageCount A4 pages, written by the report's own writer.
void writeReportFile(const std::string& fileName, int pageCount);

// Makes the folder unwritable, also for root (then a file stands where the folder goes).
void makeUnwritable(const std::filesystem::path& folder);

class ClientTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TemporaryXdgHome xdg_;
    VirtualReportPrinter printer_;
};

}  // namespace fr::test
