// The platform printer: which printer is current, its settings and capabilities in the code
// page, and the print job on it, on printers of the test's own and on the test queues.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/printing/CupsPrintSystem.h"
#include "platform/printing/PlatformPrinter.h"
#include "platform/printing/PrinterError.h"
#include "support/CanvasPixels.h"
#include "support/FakePrintSystem.h"
#include "support/TestPrinters.h"

namespace fr {
namespace {

using namespace test;

// Returns the fake as a unique_ptr because the printer under test takes it over. A test that wants
// to set or read more on it must do so before the move or keep a reference.
std::unique_ptr<FakePrintSystem> systemWith(std::vector<FakePrintSystem::Printer> printers) {
    auto system = std::make_unique<FakePrintSystem>();
    system->printerList = std::move(printers);
    return system;
}

TEST(PlatformPrinterTest, TheDefaultPrinterIsCurrentElseTheFirst) {
    auto office = FakePrintSystem::officePrinter("Office");
    auto other = FakePrintSystem::officePrinter("Other");
    other.isDefault = true;
    PlatformPrinter withDefault(systemWith({office, other}));
    EXPECT_EQ(withDefault.printers(), (StringList{"Office", "Other"}));
    EXPECT_EQ(withDefault.printerIndex(), 1);

    // The first platform printer was given copies of both entries, so clearing the flag here
    // affects only the next one.
    other.isDefault = false;
    PlatformPrinter withoutDefault(systemWith({office, other}));
    EXPECT_EQ(withoutDefault.printerIndex(), 0);

    // With no printers at all the index is -1 and the queries answer with nothing instead of
    // raising, so callers can ask without checking first.
    PlatformPrinter none(systemWith({}));
    EXPECT_EQ(none.printerIndex(), -1);
    PlatformPrinter::Identity identity;
    EXPECT_FALSE(none.getPrinter(identity));
    EXPECT_EQ(none.metrics(), DeviceMetrics{});
    EXPECT_TRUE(none.paperCodes().empty());
}

TEST(PlatformPrinterTest, SelectingAPrinterStartsFromItsOwnSettings) {
    auto system = systemWith(
        {FakePrintSystem::officePrinter("Office"), FakePrintSystem::officePrinter("Other")});
    // Taken before the pointer is moved away. The fake itself stays where it is, owned by the
    // printer, so the reference holds as long as the printer lives.
    FakePrintSystem& fake = *system;
    PlatformPrinter printer(std::move(system));
    PlatformPrinter::Identity identity;
    // getPrinter returns the settings and fills in the identity. The result may be dereferenced
    // only because a printer is current.
    DeviceSettings a3 = *printer.getPrinter(identity);
    EXPECT_EQ(identity.device, "Office");
    EXPECT_EQ(identity.driver, "Test driver");
    a3.paperCode = 8;
    printer.setPrinter({"OTHER", "", ""}, a3);  // names compare without regard to case
    EXPECT_EQ(printer.printerIndex(), 1);
    EXPECT_EQ(printer.getPrinter(identity)->paperCode, 8);
    EXPECT_EQ(printer.metrics().physicalWidthPixels, 7016);  // 297 mm at 600 dpi

    // Going to another printer and back drops the A3 chosen above: the settings are again the
    // printer's own, with paper 9.
    printer.setPrinterIndex(0);
    printer.setPrinterIndex(1);
    EXPECT_EQ(printer.getPrinter(identity)->paperCode, 9);
    // The two valid indexes are 0 and 1. A refused index leaves the current printer as it was.
    EXPECT_THROW(printer.setPrinterIndex(2), ListIndexError);
    EXPECT_THROW(printer.setPrinterIndex(-1), ListIndexError);
    EXPECT_EQ(printer.printerIndex(), 1);
    // The list was asked for once, however often printers were selected by name or index.
    EXPECT_EQ(fake.listQueries, 1);
}

TEST(PlatformPrinterTest, NamesAreInTheCodePage) {
    auto printer = FakePrintSystem::officePrinter("Büro");
    printer.papers[0].name = "Brief A4 ½";
    // The code page is set for the whole process, so the last line of the test puts back the one
    // the environment gives. In 1252 ü is the single byte 0xFC and ½ is 0xBD, where UTF-8 takes
    // two bytes for each.
    CodePage::setAnsi(1252);
    PlatformPrinter platform(systemWith({printer}));
    EXPECT_EQ(platform.printers()[0], "B\xFCro");
    EXPECT_EQ(platform.paperNames()[0], "Brief A4 \xBD");
    // Names, codes and sizes are lists in the same order, so one index picks a paper in all of
    // them. Sizes are in tenths of a millimetre: code 9 goes with 2100 × 2970, which is 210 × 297
    // mm.
    EXPECT_EQ(platform.paperCodes(), (std::vector<int>{9, 8, 1, 256}));
    EXPECT_EQ(platform.paperSizes(),
              (std::vector<QSize>{{2100, 2970}, {2970, 4200}, {2159, 2794}, {1000, 1500}}));
    EXPECT_EQ(platform.binCodes(), (std::vector<int>{7, 1}));
    EXPECT_EQ(platform.binNames(), (StringList{"Automatic", "Upper Tray"}));
    CodePage::setAnsi(CodePage::numberFromEnvironment());
}

TEST(PlatformPrinterTest, JobCallsOutOfOrderAreRefused) {
    PlatformPrinter none(systemWith({}));
    try {
        none.beginDoc();
        // Reached only if beginDoc did not raise.
        ADD_FAILURE() << "a job began without a printer";
    } catch (const PrinterError& error) {
        EXPECT_EQ(error.message(),
                  "There is no printer installed: printing needs a system printer (CUPS)");
    }
    EXPECT_FALSE(none.printing());

    // Declared before the printer, so the folder is still there when the printer is destroyed and
    // is removed after it.
    QTemporaryDir folder;
    auto system = systemWith({FakePrintSystem::officePrinter("Office")});
    system->pdfPath = folder.filePath("job.pdf").toStdString();
    PlatformPrinter printer(std::move(system));
    // Without a job there is no page to add and nothing to end or abort.
    EXPECT_THROW(printer.newPage(), PrinterError);
    EXPECT_THROW(printer.endDoc(), PrinterError);
    EXPECT_THROW(printer.abort(), PrinterError);
    printer.beginDoc();
    EXPECT_TRUE(printer.printing());
    // While a job runs, a second one and a change of printer are refused. The refusals must leave
    // the job intact, since endDoc still has to finish it and write the file.
    EXPECT_THROW(printer.beginDoc(), PrinterError);
    EXPECT_THROW(printer.setPrinterIndex(0), PrinterError);
    printer.endDoc();
    EXPECT_FALSE(printer.printing());
    EXPECT_TRUE(QFile::exists(folder.filePath("job.pdf")));
}

// Paints a one-inch black square at the canvas origin.
void paintSquare(PlatformPrinter& printer) {
    // The size comes from the device's resolution, so the square is an inch on any printer: 1200
    // pixels at 1200 dpi, 72 points in the PDF.
    const int inch = printer.canvas().device()->logicalDpiX();
    printer.canvas().fillRect(0, 0, inch, inch, Qt::black);
}

TEST(PlatformPrinterTest, JobOnTheTrayQueueDrawsFromThePrintableCorner) {
    FR_REQUIRE_TEST_QUEUES(queues);
    PlatformPrinter printer(std::make_unique<CupsPrintSystem>());
    // indexOf gives -1 for a queue that is not listed, and the test stops there instead of
    // selecting a printer by that index.
    int trays = printer.printers().indexOf(queues.trayQueue);
    ASSERT_GE(trays, 0);
    printer.setPrinterIndex(trays);
    PlatformPrinter::Identity identity;
    DeviceSettings settings = *printer.getPrinter(identity);
    settings.defaultSource = 2;  // the lower tray
    printer.setPrinter(identity, settings);

    // The job is later looked up by its title. The process number keeps jobs of other test runs
    // from being taken for this one.
    const std::string title = "corner-" + std::to_string(QCoreApplication::applicationPid());
    printer.setTitle(title);
    printer.beginDoc();
    paintSquare(printer);
    printer.newPage();
    // The second page gets the same square, to show that the origin is at the printable corner on
    // every page and not just the first.
    paintSquare(printer);
    printer.endDoc();

    std::string error;
    // The scheduler works on its own time, so this waits up to 60 seconds. An empty result means
    // that no PDF came, and the error text tells why.
    const std::string pdf =
        waitForPdf(queues, queues.trayQueue, title, std::chrono::seconds(60), error);
    ASSERT_FALSE(pdf.empty()) << error;
    const std::vector<QSizeF> pages = pdfPageSizes(pdf, error);
    ASSERT_EQ(pages.size(), 2u) << error;
    for (int page = 1; page <= 2; ++page) {
        EXPECT_EQ(pages[static_cast<std::size_t>(page - 1)], QSizeF(595, 842));
        // At 72 dpi the unprintable border is 18 pixels: the square starts there.
        QImage image = renderPdfPage(pdf, page);
        ASSERT_FALSE(image.isNull());
        // The square runs from 18 to 18 + 72 = 90 in both directions. The samples lie on either
        // side of its corners, at 17 and 19 and at 88 and 92, and leave out the edge pixels, which
        // may be blended.
        EXPECT_EQ(image.pixelColor(17, 17), QColor(Qt::white)) << "page " << page;
        EXPECT_EQ(image.pixelColor(19, 19), QColor(Qt::black)) << "page " << page;
        EXPECT_EQ(image.pixelColor(18 + 70, 18 + 70), QColor(Qt::black)) << "page " << page;
        EXPECT_EQ(image.pixelColor(18 + 74, 18 + 74), QColor(Qt::white)) << "page " << page;
    }
    // Source 2, set before the job, must reach the scheduler under the name the queue gives that
    // bin.
    EXPECT_EQ(jobAttribute(queues.trayQueue, title, "media-source"), "bottom");
}

TEST(PlatformPrinterTest, TheCanvasOriginIsThePrintableCornerOfTheSheetInBothOrientations) {
    FR_REQUIRE_TEST_QUEUES(queues);
    PlatformPrinter printer(std::make_unique<CupsPrintSystem>());
    printer.setPrinterIndex(printer.printers().indexOf(queues.marginQueue));
    PlatformPrinter::Identity identity;
    struct Case {
        const char* name;
        PaperOrientation orientation;
        // Where the inch square lands on the portrait sheet (in points, at 72 dpi).
        Rect square;
    };
    // The sheet's border is 18, 72, 54 and 36 points (left, top, right, bottom). The scheduler
    // lays a landscape page on the sheet turned a quarter to the left: the page's top left
    // corner on the sheet's bottom left, where its printable corner is (18, 842 - 36).
    for (const Case& c : {Case{"portrait", PaperOrientation::portrait, {18, 72, 90, 144}},
                          Case{"landscape", PaperOrientation::landscape, {18, 734, 90, 806}}}) {
        SCOPED_TRACE(c.name);
        // Starts from the printer's current settings and changes only the orientation, so the
        // paper is the same in both cases.
        DeviceSettings settings = *printer.getPrinter(identity);
        settings.orientation = c.orientation;
        printer.setPrinter(identity, settings);
        const std::string title = std::string("origin-") + c.name + "-" +
                                  std::to_string(QCoreApplication::applicationPid());
        printer.setTitle(title);
        printer.beginDoc();
        paintSquare(printer);
        printer.endDoc();

        std::string error;
        const std::string pdf =
            waitForPdf(queues, queues.marginQueue, title, std::chrono::seconds(60), error);
        ASSERT_FALSE(pdf.empty()) << error;
        // The sheet is portrait in both cases: a landscape page is turned onto it and does not
        // make the PDF page wider than high.
        EXPECT_EQ(pdfPageSizes(pdf, error), std::vector<QSizeF>{QSizeF(595, 842)}) << error;
        const QImage sheet = renderPdfPage(pdf, 1, 72, false);
        ASSERT_FALSE(sheet.isNull());
        // At 72 dpi a pixel is a point. In portrait the square starts at (18, 72) and ends 72
        // further on, at (90, 144). In landscape it starts at the page's corner, 842 - 36 = 806
        // down the sheet, and runs up to 806 - 72 = 734. One pixel of rounding is allowed.
        const Rect ink = inkBounds(sheet);
        EXPECT_NEAR(ink.left, c.square.left, 1);
        EXPECT_NEAR(ink.top, c.square.top, 1);
        EXPECT_NEAR(ink.right, c.square.right, 1);
        EXPECT_NEAR(ink.bottom, c.square.bottom, 1);
    }
}

TEST(PlatformPrinterTest, CopiesAndCollationTravelWithTheJob) {
    FR_REQUIRE_TEST_QUEUES(queues);
    PlatformPrinter printer(std::make_unique<CupsPrintSystem>());
    printer.setPrinterIndex(printer.printers().indexOf(queues.queue));
    PlatformPrinter::Identity identity;
    DeviceSettings settings = *printer.getPrinter(identity);
    // Collation is part of the device settings, while the number of copies is set on the printer
    // itself; the job has to carry both.
    settings.collate = true;
    printer.setPrinter(identity, settings);
    printer.setCopies(2);
    const std::string title = "copies-" + std::to_string(QCoreApplication::applicationPid());
    printer.setTitle(title);
    printer.beginDoc();
    paintSquare(printer);
    // The second page stays blank but still counts as a page of the job.
    printer.newPage();
    printer.endDoc();

    std::string error;
    const std::string pdf =
        waitForPdf(queues, queues.queue, title, std::chrono::seconds(60), error);
    ASSERT_FALSE(pdf.empty()) << error;
    EXPECT_EQ(jobAttribute(queues.queue, title, "copies"), "2");
    EXPECT_EQ(jobAttribute(queues.queue, title, "multiple-document-handling"),
              "separate-documents-collated-copies");
    // The spooler makes the copies: two of the two pages.
    EXPECT_EQ(pdfPageSizes(pdf, error).size(), 4u) << error;
}

TEST(PlatformPrinterTest, AnAbortedJobSendsNothing) {
    FR_REQUIRE_TEST_QUEUES(queues);
    PlatformPrinter printer(std::make_unique<CupsPrintSystem>());
    printer.setPrinterIndex(printer.printers().indexOf(queues.queue));
    // A title of this run alone, so that a job left by another run cannot upset the count of zero
    // below.
    const std::string title = "aborted-" + std::to_string(QCoreApplication::applicationPid());
    printer.setTitle(title);
    printer.beginDoc();
    paintSquare(printer);
    // Something has been painted by now, so the abort has to throw away a page that was begun and
    // not just an empty job.
    printer.abort();
    EXPECT_FALSE(printer.printing());
    // A job reaches the scheduler only when it ends, so none can come later.
    EXPECT_EQ(jobCount(queues.queue, title), 0);
}

}  // namespace
}  // namespace fr
