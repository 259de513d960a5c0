/*
 * Checks the one modal progress window: its creation and destruction, the work it runs inside its
 * modal loop, how Cancel and Escape reach the report, and how prints show their pages in it. A
 * test sets a handler with SetWorkHandler and calls RunModal, which blocks until a modal result is
 * set or the work throws. Poll callbacks play the user during that time, so they are set up before
 * the blocking call. The print tests put a CUPS printer in place of the fixture's and read job
 * counts and PDF files back from the test queues.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>
#include <string>
#include <vector>

#include "document/PageStreamEntry.h"
#include "document/TfrGlobals.h"
#include "document/TfrMemoView.h"
#include "document/TfrReport.h"
#include "platform/Exception.h"
#include "platform/printing/CupsPrintSystem.h"
#include "platform/printing/PlatformPrinter.h"
#include "preview/PreviewLibraryFixture.h"
#include "preview/PrintWithDialog.h"
#include "preview/TfrPrintForm.h"
#include "preview/TfrProgressForm.h"
#include "support/ModalDialogs.h"
#include "support/PaperPages.h"
#include "support/TestPrinters.h"

namespace fr {
namespace {

// Gives each test its own report, while the window is reached through the global ProgressWindow.
class ProgressFormTest : public test::PreviewLibraryTest {
protected:
    // The reference cast throws std::bad_cast if the window is of another class. It dereferences
    // ProgressWindow, so it can't be used once TfrGlobals::endUnit() has reset that pointer.
    TfrProgressForm& form() { return dynamic_cast<TfrProgressForm&>(*ProgressWindow); }
    std::string label1() { return form().Label1->text().toStdString(); }

    // Work that reports progress until the report's terminate flag is set (or 1000 times).
    ReportProgressWindow::Work untilTerminated(int& reports, bool& visibleAfterCancel) {
        // Both counters are captured by reference, so the caller's variables must live until
        // RunModal returns.
        return [&](ReportProgressWindow& sender) {
            // The limit of 1000 ends the loop even when a cancel has no effect; the caller then
            // fails on its report count instead of hanging.
            while (!report.Terminated && reports < 1000) {
                ++reports;
                // The work holds the thread, so a click or key press gets through only while
                // events are processed here.
                QCoreApplication::processEvents();
            }
            // Read before the modal result is set, so it tells whether the cancel alone had
            // already hidden the window.
            visibleAfterCancel = form().isVisible();
            sender.SetModalResult(mrOk);
        };
    }

    TfrReport report;
};

TEST_F(ProgressFormTest, TheStartUpObjectsMakeTheOneWindow) {
    ASSERT_NE(ProgressWindow, nullptr);
    EXPECT_EQ(form().objectName(), "TfrProgressForm");
    EXPECT_EQ(form().size(), QSize(278, 106));
    EXPECT_EQ(form().Button1->geometry(), QRect(100, 68, 75, 25));
    EXPECT_FALSE(form().windowFlags() & Qt::WindowCloseButtonHint);
    // Ends the unit's global objects; the pointer must be null afterwards, not left dangling.
    TfrGlobals::endUnit();
    EXPECT_EQ(ProgressWindow, nullptr);
}

TEST_F(ProgressFormTest, ItStaysOnTopOfTheWindowShowingTheReport) {
    QWidget host;
    auto* panel = new QWidget(&host);
    // The report names a child widget, but the expected transient parent is the top-level window
    // that holds it.
    report.Preview = panel;
    host.show();
    QWindow* over = nullptr;
    form().SetWorkHandler([&](ReportProgressWindow& sender) {
        // Read inside the handler, while the window is shown and its native window handle exists.
        over = form().windowHandle()->transientParent();
        sender.SetModalResult(mrOk);
    });
    form().RunModal(report);
    EXPECT_EQ(over, host.windowHandle());
}

TEST_F(ProgressFormTest, TheWorkRunsInsideTheModalLoopAndEndsIt) {
    // Stale text that RunModal has to clear; it is compared with an empty string after the run.
    form().Label2->setText("left from before");
    bool shownModally = false;
    form().SetWorkHandler([&](ReportProgressWindow& sender) {
        shownModally = form().isVisible() && QApplication::activeModalWidget() == &form();
        EXPECT_EQ(&sender, ProgressWindow);
        sender.SetModalResult(mrOk);
    });
    EXPECT_EQ(form().RunModal(report), mrOk);
    EXPECT_TRUE(shownModally);
    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(form().Label2->text(), "");
    EXPECT_EQ(form().Button1->text(), "Cancel");
    // The window is used again for later runs, so it must not keep a pointer to a report that may
    // be gone by then.
    EXPECT_EQ(form().TargetReport, nullptr);

    // The next run has no work of its own: the window waits for Cancel.
    test::Poll cancel([&] {
        // The poll exists before RunModal shows the window; returning false has it called again
        // until there is a visible button to click.
        if (!form().isVisible()) return false;
        form().Button1->click();
        return true;
    });
    EXPECT_EQ(form().RunModal(report), mrCancel);
}

TEST_F(ProgressFormTest, CancelAndEscapeStopTheWorkWhichClosesTheWindow) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        // The first pass leaves the flag at 1, which would end the second pass's work before its
        // first report.
        report.Terminated = 0;
        int reports = 0;
        bool visibleAfterCancel = false;
        form().SetWorkHandler(untilTerminated(reports, visibleAfterCancel));
        test::Poll press([&] {
            // Waiting for three reports puts the cancel in the middle of the work, not before it.
            if (reports < 3) return false;
            if (escape) {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                // sendEvent delivers at once and takes no ownership, so the event can live on the
                // stack.
                QApplication::sendEvent(&form(), &key);
            } else {
                form().Button1->click();
            }
            return true;
        });
        // The print's handler sets mrOk after the Cancel: that is the result.
        EXPECT_EQ(form().RunModal(report), mrOk);
        EXPECT_EQ(report.Terminated, 1);
        EXPECT_LT(reports, 1000);
        EXPECT_TRUE(visibleAfterCancel) << "the window waits for the work to stop";
    }
}

TEST_F(ProgressFormTest, FailingWorkClosesTheWindowAndItsErrorComesOnce) {
    int messageBoxes = 0;
    // Returning false every time keeps this poll counting for the whole run. Closing a box it
    // finds stops that box from blocking the test.
    test::Poll boxes([&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++messageBoxes;
            box->close();
        }
        return false;
    });
    form().SetWorkHandler([](ReportProgressWindow&) { throw Exception("The printer is gone"); });
    try {
        form().RunModal(report);
        // Reached only when RunModal returns normally, that is, when the handler's exception was
        // lost in the modal loop.
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(), "The printer is gone");
    }
    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(messageBoxes, 0) << "the window shows no error of its own";
}

// A report of ten A4 pages with their numbers, printed on the test queue.
class ProgressPrintTest : public ProgressFormTest {
protected:
    // The current report printer is ended before the CUPS one takes its place, and started again
    // before a queue is selected, since the selection goes through ReportPrinter.
    void printOnQueue(const test::TestQueues& queues) {
        EndReportPrinter();
        installPrinter(std::make_unique<PlatformPrinter>(std::make_unique<CupsPrintSystem>()));
        StartReportPrinter();
        ReportPrinter->SelectPrinterByIndex(ReportPrinter->Printers().indexOf(queues.queue));
        // Paper code 9 with sides in tenths of a millimetre: 2100 x 2970 is 210 x 297 mm, an A4
        // page.
        const auto a4 = test::paperPage(9, 2100, 2970);
        for (int i = 0; i < 10; ++i) {
            report.EMFPages->AppendPage(*a4);
            TfrMemoView memo;
            memo.SetBounds(60, 60, 300, 60);
            memo.WorkingText = {"Page " + std::to_string(i + 1)};
            // The memo is written into the page's stream, so the local object may go at the end of
            // each pass. Page index 4 holds "Page 5".
            WriteObjectEntry(report.EMFPages->PreparedPageAt(i).PageStream, memo);
        }
    }
    // These globals are cleared before the base teardown, so nothing there can follow them to this
    // test's report or pages.
    void TearDown() override {
        OuterReport = nullptr;
        CurrentPage = nullptr;
        ProgressFormTest::TearDown();
    }
};

// The process id keeps the job titles of test runs going on at the same time apart, so jobCount
// finds only this run's jobs.
std::string uniqueTitle(const std::string& name) {
    return "progress-" + name + "-" + std::to_string(QCoreApplication::applicationPid());
}

TEST_F(ProgressPrintTest, APrintShowsEachPageAndCancelDuringPage5SendsNothing) {
    FR_REQUIRE_TEST_QUEUES(queues);
    printOnQueue(queues);
    report.Title = uniqueTitle("cancel");
    std::vector<std::string> seen;
    std::string caption;
    test::Poll watch([&] {
        if (!form().isVisible()) return false;
        caption = form().windowTitle().toStdString();
        // The label is sampled many times per page, so only changes are kept. A page the poll
        // missed would leave a gap and fail the comparison below.
        if (seen.empty() || seen.back() != label1()) seen.push_back(label1());
        if (label1() != "Printing page:  5") return false;
        form().Button1->click();
        return true;
    });
    report.PrintWithProgress("", 1, false, 0);
    EXPECT_EQ(caption, "Preparing report - " + report.Title);
    // The base caption shows until the first page is reported.
    if (!seen.empty() && seen.front() == "Printing page:") seen.erase(seen.begin());
    EXPECT_EQ(seen, (std::vector<std::string>{"Printing page:  1", "Printing page:  2",
                                              "Printing page:  3", "Printing page:  4",
                                              "Printing page:  5"}));
    EXPECT_FALSE(form().isVisible());
    // Pages 1 to 4 were already reported, yet the queue must hold no job at all, not a shortened
    // one.
    EXPECT_EQ(test::jobCount(queues.queue, report.Title), 0);

    // The window serves the next print, which runs to its end.
    report.Title.clear();
    // The range "9-" runs from page 9 to the last of the ten, so the label ends at 10 and the PDF
    // has 2 pages.
    report.PrintWithProgress("9-", 1, false, 0);
    EXPECT_EQ(form().windowTitle(), "Preparing report");
    EXPECT_EQ(label1(), "Printing page:  10");
    std::string error;
    const std::string pdf =
        test::waitForPdf(queues, queues.queue, "Untitled", std::chrono::seconds(60), error);
    ASSERT_FALSE(pdf.empty()) << error;
    EXPECT_EQ(test::pdfPageSizes(pdf, error).size(), 2u) << error;
}

TEST_F(ProgressPrintTest, ThePrintDialogsCurrentPagePrintsInTheProgressWindow) {
    FR_REQUIRE_TEST_QUEUES(queues);
    printOnQueue(queues);
    report.Title = uniqueTitle("dialog");
    // Set up first, because PrintWithDialog blocks in the dialog until this callback has clicked
    // its button.
    test::onNextModalDialog([](QDialog& dialog) {
        auto& form = dynamic_cast<TfrPrintForm&>(dialog);
        form.RB2->setChecked(true);
        form.Button1->click();
    });
    // Page 3 is passed as the current page, so the label must read 3 and the PDF must hold one
    // page.
    EXPECT_TRUE(PrintWithDialog(report, 3));
    EXPECT_EQ(label1(), "Printing page:  3");
    std::string error;
    const std::string pdf =
        test::waitForPdf(queues, queues.queue, report.Title, std::chrono::seconds(60), error);
    ASSERT_FALSE(pdf.empty()) << error;
    EXPECT_EQ(test::pdfPageSizes(pdf, error).size(), 1u) << error;
    EXPECT_EQ(test::jobCount(queues.queue, report.Title), 1);
}

}  // namespace
}  // namespace fr
