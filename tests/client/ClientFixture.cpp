/*
 * Supplies what the client tests share: set-up and tear-down of the report library, report files
 * and folders to work on, and a recorder that closes message boxes. The recorder works from a
 * timer, so it needs a running event loop.
 */
#include "client/ClientFixture.h"

#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include "document/CurrentState.h"
#include "document/TfrGlobals.h"
#include "document/TfrReport.h"
#include "preview/PreviewRegistration.h"
#include "support/PaperPages.h"

namespace fr::test {

MessageBoxRecorder::MessageBoxRecorder(QMessageBox::StandardButton answer) {
    timer_.setInterval(10);
    // A modal box blocks its caller but runs its own event loop, in which this timer still fires.
    // Each tick handles the box that is active then, so boxes opened one after another are
    // answered in turn.
    QObject::connect(&timer_, &QTimer::timeout, [this, answer] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texts_.append(box->text());
            QAbstractButton* button = box->button(answer);
            if (!button) button = box->button(QMessageBox::Ok);
            if (button) {
                button->click();
            } else {
                box->reject();
            }
        }
    });
    timer_.start();
}

void writeReportFile(const std::string& fileName, int pageCount) {
    TfrReport report;
    for (int i = 0; i < pageCount; ++i)
        report.EMFPages->AppendPage(*paperPage(9, 2100, 2970));
    report.WritePreparedFile(fileName);
}

void makeUnwritable(const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    // Root is not held back by permission bits, so a plain file takes the folder's place and
    // creating anything below it fails.
    if (::geteuid() == 0) {
        putFile(folder, "not a folder");
    } else {
        std::filesystem::create_directories(folder);
        std::filesystem::permissions(
            folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
}

void ClientTest::SetUp() {
    RegisterPreview();
    TfrGlobals::startUnit();
}

void ClientTest::TearDown() {
    // The report pointers are cleared before the unit ends, so none is left for the next test.
    CurrentReport = nullptr;
    OuterReport = nullptr;
    TfrGlobals::endUnit();
}

}  // namespace fr::test
