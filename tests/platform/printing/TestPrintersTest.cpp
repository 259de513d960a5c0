// The test printers themselves: a QPainter on a QPrinter for the test queue goes through the
// private scheduler and comes out as a PDF with the pages drawn.
#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "support/TestPrinters.h"

namespace fr {
namespace {

using namespace test;

TEST(TestPrintersTest, QPainterOnTheTestQueueMakesOnePdfPerJob) {
    FR_REQUIRE_TEST_QUEUES(queues);
    const std::string title = "harness-" + std::to_string(QCoreApplication::applicationPid());
    QPrinter printer(QPrinterInfo::printerInfo(QString::fromStdString(queues.queue)),
                     QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(title));
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter;
    ASSERT_TRUE(painter.begin(&printer));
    painter.drawText(200, 200, "one");
    ASSERT_TRUE(printer.newPage());
    painter.drawText(200, 200, "two");
    ASSERT_TRUE(painter.end());

    std::string error;
    const std::string pdf =
        waitForPdf(queues, queues.queue, title, std::chrono::seconds(60), error);
    ASSERT_FALSE(pdf.empty()) << error;
    const std::vector<QSizeF> pages = pdfPageSizes(pdf, error);
    ASSERT_EQ(pages.size(), 2u) << error;
    for (const QSizeF& page : pages)
        EXPECT_EQ(page, QSizeF(595, 842));
}

}  // namespace
}  // namespace fr
