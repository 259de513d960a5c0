#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QRadioButton>
#include <QWidget>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "document/CurrentState.h"
#include "document/PageStreamEntry.h"
#include "document/ReportLibraryFixture.h"
#include "document/ReportPreviewPanel.h"
#include "document/TfrLineView.h"
#include "document/TfrMemoView.h"
#include "document/TfrPrinter.h"
#include "document/TfrReport.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/gdi/PainterCanvas.h"
#include "platform/printing/CupsPrintSystem.h"
#include "platform/printing/PlatformPrinter.h"
#include "platform/printing/PrinterError.h"
#include "support/CanvasPixels.h"
#include "support/FakePrintSystem.h"
#include "support/ModalDialogs.h"
#include "support/PaperPages.h"
#include "support/TempFolder.h"
#include "support/TestPrinters.h"

namespace fr {
namespace {

struct Paper {
    std::int32_t code;
    std::int32_t width;
    std::int32_t height;
};
constexpr Paper kA4{9, 2100, 2970};
constexpr Paper kA3{8, 2970, 4200};
// A form of a Windows driver: its code means nothing on another printer.
constexpr Paper kDriverCard{261, 1000, 1500};

class PrintJobTest : public test::ReportLibraryTest {
protected:
    void TearDown() override {
        OuterReport = nullptr;
        CurrentPage = nullptr;
        test::ReportLibraryTest::TearDown();
    }

    // A prepared page of the paper, on the whole sheet, with its number as text in a frame
    // and a line below it.
    void addPage(const Paper& paper) {
        const auto page = test::paperPage(paper.code, paper.width, paper.height);
        report.EMFPages->AppendPage(*page);
        MemoryStream& stream = report.EMFPages->PreparedPageAt(pageCount() - 1).PageStream;
        TfrMemoView memo;
        memo.SetBounds(60, 60, 300, 60);
        memo.FrameTyp = 15;
        memo.Font.size = 24;
        memo.WorkingText = {"Page " + std::to_string(pageCount())};
        WriteObjectEntry(stream, memo);
        TfrLineView line;
        line.SetBounds(60, 160, 600, 0);
        line.FrameWidth = 3;
        WriteObjectEntry(stream, line);
    }
    void addPages(int count, const Paper& paper = kA4) {
        for (int i = 0; i < count; ++i)
            addPage(paper);
    }
    int pageCount() const { return report.EMFPages->PageCount(); }

    // ReportPrinter on the scheduler's queues, with queue current.
    static void printOn(const std::string& queue) {
        EndReportPrinter();
        installPrinter(std::make_unique<PlatformPrinter>(std::make_unique<CupsPrintSystem>()));
        StartReportPrinter();
        ReportPrinter->SelectPrinterByIndex(ReportPrinter->Printers().indexOf(queue));
    }
    // ReportPrinter on one printer of the test's own, whose jobs go to pdf.
    static test::FakePrintSystem& printOnFake(const std::string& pdf) {
        test::FakePrintSystem::Printer office = test::FakePrintSystem::officePrinter("Office");
        office.isDefault = true;
        test::FakePrintSystem& fake = useSystemPrinters({office});
        fake.pdfPath = pdf;
        return fake;
    }

    // Prints without a progress window; the page numbers in the order they were printed.
    std::vector<int> print(const std::string& title, const std::string& pageList,
                           std::int32_t copies = 1, bool collate = false, std::uint8_t filter = 0) {
        std::vector<int> printed;
        report.OnProgress = [&](std::int32_t n) { printed.push_back(n); };
        report.Title = title;
        report.PrintWithProgress(pageList, copies, collate, filter);
        report.OnProgress = nullptr;
        return printed;
    }

    // Prints all pages on queue; the pages of the queue's PDF rendered at dpi without
    // smoothing, or none (and a failure saying why).
    std::vector<QImage> printAndRender(const test::TestQueues& queues, const std::string& queue,
                                       const std::string& name, int dpi);

    TfrReport report;
};

std::string uniqueTitle(const std::string& name) {
    return "printjob-" + name + "-" + std::to_string(QCoreApplication::applicationPid());
}

// "A4", "A3" or the size in points, for each page of a PDF.
std::vector<std::string> papersOf(const std::string& pdf) {
    std::string error;
    std::vector<std::string> papers;
    for (const QSizeF& size : test::pdfPageSizes(pdf, error)) {
        auto near = [&](double w, double h) {
            return std::abs(size.width() - w) < 2 && std::abs(size.height() - h) < 2;
        };
        papers.push_back(near(595.3, 841.9)    ? "A4"
                         : near(841.9, 1190.6) ? "A3"
                         : near(283.5, 425.2)  ? "100 x 150 mm"
                                               : std::to_string(size.width()) + " x " +
                                                    std::to_string(size.height()));
    }
    EXPECT_EQ(error, "");
    return papers;
}

std::vector<QImage> PrintJobTest::printAndRender(const test::TestQueues& queues,
                                                 const std::string& queue, const std::string& name,
                                                 int dpi) {
    const std::string title = uniqueTitle(name);
    print(title, "");
    std::string error;
    const std::string pdf = test::waitForPdf(queues, queue, title, std::chrono::seconds(60), error);
    if (pdf.empty()) {
        ADD_FAILURE() << error;
        return {};
    }
    std::vector<QImage> pages;
    for (int page = 1; page <= pageCount(); ++page) {
        const QImage image = test::renderPdfPage(pdf, page, dpi, false);
        if (image.isNull()) {
            ADD_FAILURE() << "pdftoppm cannot render page " << page << " of " << pdf;
            return {};
        }
        pages.push_back(image.convertToFormat(QImage::Format_RGB32));
    }
    return pages;
}

using Papers = std::vector<std::string>;

// The papers of every job of a print on queue (the plain test queue by default), in job
// order.
std::vector<Papers> jobsOf(const test::TestQueues& queues, const std::string& title,
                           std::vector<test::FinishedJob>* finished = nullptr,
                           const std::string* queue = nullptr) {
    std::string error;
    const std::vector<test::FinishedJob> jobs = test::waitForJobs(
        queues, queue ? *queue : queues.queue, title, std::chrono::seconds(120), error);
    EXPECT_EQ(error, "");
    std::vector<Papers> result;
    for (const test::FinishedJob& job : jobs)
        result.push_back(papersOf(job.pdf));
    if (finished) *finished = jobs;
    return result;
}

Papers times(int count, const std::string& paper) {
    return Papers(static_cast<std::size_t>(count), paper);
}

TEST_F(PrintJobTest, PageListsAndFiltersChooseThePagesOfOneJob) {
    FR_REQUIRE_TEST_QUEUES(queues);
    printOn(queues.queue);
    addPages(10);
    struct Case {
        const char* name;
        const char* pageList;
        std::uint8_t filter;
        std::vector<int> printed;
    };
    const Case cases[] = {
        {"list", "1,3,5-7", 0, {1, 3, 5, 6, 7}},
        {"to-the-end", "7-", 0, {7, 8, 9, 10}},
        {"blanks", "2 - 4", 0, {2, 3, 4}},
        {"all", "", 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"current", "3", 0, {3}},
        {"unordered", "3,1,3", 0, {1, 3}},
        {"odd", "2-5", 1, {3, 5}},
        {"even", "2-5", 2, {2, 4}},
        {"even-of-all", "", 2, {2, 4, 6, 8, 10}},
    };
    // All jobs first: the scheduler works on them while the next ones are printed.
    for (const Case& c : cases) {
        EXPECT_EQ(print(uniqueTitle(c.name), c.pageList, 1, false, c.filter), c.printed) << c.name;
    }
    for (const Case& c : cases) {
        EXPECT_EQ(jobsOf(queues, uniqueTitle(c.name)),
                  std::vector<Papers>{times(static_cast<int>(c.printed.size()), "A4")})
            << c.name;
    }
}

TEST_F(PrintJobTest, CopiesCollatedRepeatThePagesAndUncollatedGoToTheSpooler) {
    FR_REQUIRE_TEST_QUEUES(queues);
    printOn(queues.queue);
    addPages(5);
    EXPECT_EQ(print(uniqueTitle("collated"), "1-3", 2, true), (std::vector{1, 2, 3, 1, 2, 3}));
    EXPECT_EQ(print(uniqueTitle("uncollated"), "1-3", 2, false), (std::vector{1, 2, 3}));
    EXPECT_EQ(print(uniqueTitle("no-copies"), "1-3", 0, true), (std::vector{1, 2, 3}));

    std::vector<test::FinishedJob> jobs;
    EXPECT_EQ(jobsOf(queues, uniqueTitle("collated"), &jobs), std::vector<Papers>{times(6, "A4")});
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(test::jobAttribute(jobs[0].id, "copies"), "");  // one copy of six pages

    // The PDF queue leaves uncollated copies to its device, and cups-pdf makes none: the job
    // is one of each page with the copy count.
    EXPECT_EQ(jobsOf(queues, uniqueTitle("uncollated"), &jobs),
              std::vector<Papers>{times(3, "A4")});
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(test::jobAttribute(jobs[0].id, "copies"), "2");
    EXPECT_EQ(test::jobAttribute(jobs[0].id, "multiple-document-handling"),
              "separate-documents-uncollated-copies");

    EXPECT_EQ(jobsOf(queues, uniqueTitle("no-copies")), std::vector<Papers>{times(3, "A4")});
}

TEST_F(PrintJobTest, EveryChangeOfPaperBeginsAJobThatKeepsTheCopies) {
    FR_REQUIRE_TEST_QUEUES(queues);
    printOn(queues.queue);
    for (const Paper& paper : {kA4, kA4, kA3, kA4})
        addPage(paper);
    EXPECT_EQ(print(uniqueTitle("papers"), "", 2, false), (std::vector{1, 2, 3, 4}));
    // The job begins with the first page that prints, on its paper: nothing empty first.
    EXPECT_EQ(print(uniqueTitle("page-3"), "3"), std::vector{3});

    std::vector<test::FinishedJob> jobs;
    EXPECT_EQ(jobsOf(queues, uniqueTitle("papers"), &jobs),
              (std::vector<Papers>{times(2, "A4"), Papers{"A3"}, Papers{"A4"}}));
    for (const test::FinishedJob& job : jobs)
        EXPECT_EQ(test::jobAttribute(job.id, "copies"), "2") << "job " << job.id;
    EXPECT_EQ(jobsOf(queues, uniqueTitle("page-3")), std::vector<Papers>{Papers{"A3"}});
}

TEST_F(PrintJobTest, APaperCodeTheQueueHasNotAtThatSizePrintsOnTheSizeOfThePage) {
    FR_REQUIRE_TEST_QUEUES(queues);
    printOn(queues.queue);
    // The queue numbers no paper 261, and its A3 is no page of 100 x 150 mm: both are that
    // custom sheet, one paper, so one job.
    for (const Paper& paper :
         {kDriverCard, Paper{kA3.code, kDriverCard.width, kDriverCard.height}, kA4, kA4})
        addPage(paper);
    EXPECT_EQ(print(uniqueTitle("driver-papers"), ""), (std::vector{1, 2, 3, 4}));
    EXPECT_EQ(jobsOf(queues, uniqueTitle("driver-papers")),
              (std::vector<Papers>{times(2, "100 x 150 mm"), times(2, "A4")}));
}

TEST_F(PrintJobTest, ThePrintersPropertiesGoIntoEveryJobAndThePagesPaperWins) {
    FR_REQUIRE_TEST_QUEUES(queues);
    printOn(queues.trayQueue);
    for (const Paper& paper : {kA4, kA3})
        addPage(paper);
    test::onNextModalDialog([](QDialog& dialog) {
        auto* size = dialog.findChild<QComboBox*>("pageSizeCombo");
        auto* landscape = dialog.findChild<QRadioButton*>("landscape");
        auto* sides = dialog.findChild<QComboBox*>("sides");
        auto* colour = dialog.findChild<QComboBox*>("print-color-mode");
        auto* quality = dialog.findChild<QComboBox*>("print-quality");
        auto* pdfVersion = dialog.findChild<QComboBox*>("PDFVer");
        if (!size || !landscape || !sides || !colour || !quality || !pdfVersion) {
            ADD_FAILURE() << "the properties lack a setting of the tray queue";
            return dialog.reject();
        }
        size->setCurrentIndex(size->findText("A5"));
        landscape->click();
        sides->setCurrentIndex(sides->findData("two-sided-long-edge"));
        colour->setCurrentIndex(colour->findData("monochrome"));
        quality->setCurrentIndex(quality->findData("5"));
        pdfVersion->setCurrentIndex(pdfVersion->findData("1.4"));
        dialog.accept();
    });
    ReportPrinter->EditPrinterProperties();
    const std::string title = uniqueTitle("properties");
    EXPECT_EQ(print(title, ""), (std::vector{1, 2}));

    std::vector<test::FinishedJob> jobs;
    EXPECT_EQ(jobsOf(queues, title, &jobs, &queues.trayQueue),
              (std::vector<Papers>{Papers{"A4"}, Papers{"A3"}}));
    for (const test::FinishedJob& job : jobs) {
        SCOPED_TRACE("job " + std::to_string(job.id));
        EXPECT_EQ(test::jobAttribute(job.id, "sides"), "two-sided-long-edge");
        EXPECT_EQ(test::jobAttribute(job.id, "print-color-mode"), "monochrome");
        EXPECT_EQ(test::jobAttribute(job.id, "print-quality"), "high");
        EXPECT_EQ(test::jobAttribute(job.id, "PDFVer"), "1.4");
    }
}

TEST_F(PrintJobTest, APrintWithoutTheProgressWindowLetsEventsRunAfterEveryPage) {
    test::TempFolder folder;
    test::FakePrintSystem& fake = printOnFake(folder.path("job.pdf"));
    addPages(5);
    // A Cancel posted before the print, as a click on a window would be, is seen after the
    // first page.
    int runs = 0;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            ++runs;
            report.Terminated = 1;
        },
        Qt::QueuedConnection);
    EXPECT_EQ(print(uniqueTitle("events"), ""), std::vector{1});
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(fake.submittedJobs, 0);

    // Without OnProgress and with ShowProgress off, likewise; then nothing is left to stop
    // the next print.
    report.ShowProgress = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { report.Terminated = 1; }, Qt::QueuedConnection);
    report.PrintWithProgress("", 1, false, 0);
    EXPECT_EQ(fake.submittedJobs, 0);
    report.PrintWithProgress("", 1, false, 0);
    EXPECT_EQ(fake.submittedJobs, 1);
}

TEST_F(PrintJobTest, CancelAfterAPageDropsTheJob) {
    FR_REQUIRE_TEST_QUEUES(queues);
    printOn(queues.queue);
    addPages(10);
    const std::string title = uniqueTitle("cancel");
    std::vector<int> printed;
    // As Cancel pressed while page 5 is reported.
    report.OnProgress = [&](std::int32_t n) {
        printed.push_back(n);
        if (n == 5) report.Terminated = 1;
    };
    report.Title = title;
    report.PrintWithProgress("", 1, false, 0);
    EXPECT_EQ(printed, (std::vector{1, 2, 3, 4, 5}));
    EXPECT_FALSE(Printer().printing());
    // A job is on the scheduler as soon as it is handed over: none was.
    EXPECT_EQ(test::jobCount(queues.queue, title), 0);
}

TEST_F(PrintJobTest, PrintedPagesLookAsOnScreen) {
    FR_REQUIRE_TEST_QUEUES(queues);
    printOn(queues.queue);
    // Two pages: the second is drawn on the job's canvas after the first.
    addPages(2);
    const std::vector<QImage> printed = printAndRender(queues, queues.queue, "looks", 96);
    ASSERT_EQ(printed.size(), 2u);

    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        // The page as the preview draws it at 96 pixels per inch: A4 is 794 x 1123.
        const Rect target{0, 0, 794, 1123};
        TfrPreparedPage& page = report.EMFPages->PreparedPageAt(i);
        const QImage screen = test::paintImage(target.right, target.bottom, [&](Canvas& canvas) {
            page.Visible = 1;
            report.EMFPages->DrawPage(i, canvas, target);
            page.Visible = 0;
            report.EMFPages->DrawPage(i, canvas, Rect{});
        });
        const QImage& sheet = printed[static_cast<std::size_t>(i)];
        ASSERT_EQ(sheet.size(), screen.size());
        ASSERT_FALSE(test::inkBounds(screen).isEmpty());
        const int differing = test::differingPixels(screen, sheet, 64, 1) +
                              test::differingPixels(sheet, screen, 64, 1);
        EXPECT_LT(differing, 794 * 1123 / 1000) << differing << " pixels differ";
    }
}

TEST_F(PrintJobTest, APageWithoutUseMarginsFillsThePrintableAreaWithinItsMargins) {
    FR_REQUIRE_TEST_QUEUES(queues);
    printOn(queues.trayQueue);
    const auto page =
        test::paperPage(kA4.code, kA4.width, kA4.height, 0, 0xFFFF, 0, {36, 18, 0, 0});
    report.EMFPages->AppendPage(*page);
    TfrMemoView frame;  // no text: only the frame
    frame.SetBounds(0, 0, 100, 100);
    frame.FrameTyp = 15;
    frame.FrameWidth = 2;
    WriteObjectEntry(report.EMFPages->PreparedPageAt(0).PageStream, frame);
    const std::vector<QImage> pages = printAndRender(queues, queues.trayQueue, "margins", 72);
    ASSERT_EQ(pages.size(), 1u);
    const QImage& printed = pages.front();
    // At 1200 dpi: the printable area begins 300 pixels in (18 points) and is 9321 x 13431
    // pixels or 712 x 1026 units; the margins take round(36 * 9321 / 712) = 471 and
    // round(18 * 13431 / 1026) = 236 pixels of it, and the paper's 758 x 1071 units fill the
    // rest: the frame's 100 units are 1167 x 1232 pixels. In points: 46.3, 32.2, 116.3, 106.
    const Rect ink = test::inkBounds(printed);
    EXPECT_NEAR(ink.left, 46, 1);
    EXPECT_NEAR(ink.top, 32, 1);
    EXPECT_NEAR(ink.right, 117, 1);
    EXPECT_NEAR(ink.bottom, 107, 1);
}

// The PDF's text, as poppler reads it.
std::string pdfText(const std::string& pdf) {
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-enc", "UTF-8", QString::fromStdString(pdf), "-"});
    if (!pdftotext.waitForFinished(60000)) return "pdftotext did not run";
    return pdftotext.readAllStandardOutput().toStdString();
}

TEST_F(PrintJobTest, TextIsPrintedInTheCodePageOfItsFontsCharset) {
    // Chinese and Cyrillic text objects on a Western desktop.
    CodePage::setAnsi(1252);
    test::TempFolder folder;
    printOnFake(folder.path("job.pdf"));
    const auto page = test::paperPage(kA4.code, kA4.width, kA4.height);
    report.EMFPages->AppendPage(*page);
    MemoryStream& stream = report.EMFPages->PreparedPageAt(0).PageStream;
    struct Text {
        int codePage;
        std::uint8_t charset;
        const char* utf8;
    };
    std::int32_t top = 60;
    for (const Text& t : {Text{936, 134, "季度交货报告"}, Text{1251, 204, "Итого"}}) {
        TfrMemoView memo;
        memo.SetBounds(60, top, 400, 40);
        memo.Font.name = t.charset == 134 ? "SimSun" : "Arial";
        memo.Font.charset = t.charset;
        memo.WorkingText = {CodePage(t.codePage).fromUtf8(t.utf8)};
        WriteObjectEntry(stream, memo);
        top += 60;
    }
    print("charsets", "");
    const std::string text = pdfText(folder.path("job.pdf"));
    EXPECT_NE(text.find("季度交货报告"), std::string::npos) << text;
    EXPECT_NE(text.find("Итого"), std::string::npos) << text;
    CodePage::setAnsi(CodePage::numberFromEnvironment());
}

// What stops a print before any job, and what a failing page leaves.
TEST_F(PrintJobTest, NothingIsSentForAPrintThatCannotBe) {
    // No system printer: only the virtual one, which never gets a job.
    addPages(2);
    try {
        report.PrintWithProgress("", 1, false, 0);
        ADD_FAILURE() << "printed on the virtual printer";
    } catch (const PrinterError& error) {
        EXPECT_STREQ(error.what(), "Printer selected is not valid");
    }

    test::TempFolder folder;
    test::FakePrintSystem& fake = printOnFake(folder.path("job.pdf"));
    struct Case {
        const char* pageList;
        std::uint8_t filter;
        const char* message;
    };
    for (const Case& c : {
             Case{"abc", 0, "'abc' is not a valid integer value"},
             Case{"1,,2", 0, "'' is not a valid integer value"},
             Case{"5-2", 0, "The pages chosen name no page of the report"},
             Case{"3-9", 0, "The pages chosen name no page of the report"},
             Case{"1", 2, "The pages chosen name no page of the report"},
             Case{"", 3, "The pages chosen name no page of the report"},
         }) {
        SCOPED_TRACE(c.pageList);
        bool reported = false;
        report.OnPrintReport = [&] { reported = true; };
        try {
            print("refused", c.pageList, 1, false, c.filter);
            ADD_FAILURE() << "no error";
        } catch (const Exception& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        EXPECT_FALSE(reported);
    }
    report.EMFPages->ClearPages();
    EXPECT_THROW(print("empty", ""), ListIndexError);
    EXPECT_EQ(fake.submittedJobs, 0);
}

TEST_F(PrintJobTest, APageThatFailsDropsItsJobAndReleasesThePage) {
    test::TempFolder folder;
    test::FakePrintSystem& fake = printOnFake(folder.path("job.pdf"));
    addPages(1, kA3);
    addPages(2);
    // Page 3's stream holds an entry of no kind after its objects.
    report.EMFPages->PreparedPageAt(2).PageStream.writeU8(7);
    bool mouseOver = false;
    report.OnMouseOverObject = [&](TfrView*, Qt::CursorShape&) { mouseOver = true; };
    EXPECT_ANY_THROW(print("failing", ""));
    EXPECT_FALSE(Printer().printing());
    // Page 1's job was complete; the job of pages 2 and 3 is dropped.
    EXPECT_EQ(fake.submittedJobs, 1);
    for (int i = 0; i < pageCount(); ++i) {
        const TfrPreparedPage& page = report.EMFPages->PreparedPageAt(i);
        EXPECT_EQ(page.Visible, 0) << i;
        EXPECT_EQ(page.CachedPage, nullptr) << i;
    }
    ASSERT_TRUE(report.OnMouseOverObject);
    Qt::CursorShape cursor = Qt::ArrowCursor;
    report.OnMouseOverObject(nullptr, cursor);
    EXPECT_TRUE(mouseOver);
}

// A preview panel that holds a report's store as the preview does.
class HoldingPanel : public QWidget, public ReportPreviewPanel {
public:
    void AttachReport(TfrReport& report) override {
        calls.push_back("attach");
        held = std::move(report.EMFPages);
        report.EMFPages = std::make_unique<TfrEMFPages>(&report);
        shown = &report;
    }
    void DetachReport() override {
        calls.push_back("detach");
        if (!held || !shown) return;
        shown->EMFPages = std::move(held);
    }
    std::unique_ptr<TfrEMFPages> held;
    TfrReport* shown = nullptr;
    std::vector<std::string> calls;
};

TEST_F(PrintJobTest, ThePreviewGivesThePagesForThePrintAndTakesThemAgain) {
    test::TempFolder folder;
    test::FakePrintSystem& fake = printOnFake(folder.path("job.pdf"));
    addPages(3);
    HoldingPanel panel;
    report.Preview = &panel;
    panel.AttachReport(report);
    panel.calls.clear();

    EXPECT_EQ(print("held", ""), (std::vector{1, 2, 3}));
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"detach", "attach"}));
    ASSERT_NE(panel.held, nullptr);
    EXPECT_EQ(panel.held->PageCount(), 3);
    EXPECT_EQ(fake.submittedJobs, 1);

    // Also when the print fails.
    panel.calls.clear();
    EXPECT_THROW(print("held", "x"), ConvertError);
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"detach", "attach"}));
    EXPECT_EQ(panel.held->PageCount(), 3);

    // A report that holds its pages itself leaves the panel alone.
    panel.DetachReport();
    panel.calls.clear();
    print("own", "");
    EXPECT_TRUE(panel.calls.empty());
}

}  // namespace
}  // namespace fr
