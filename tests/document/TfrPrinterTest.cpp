// The printer object on the virtual printer, on printers of the test's own and on the test
// queues: papers, metrics, paper comparison, printer selection, the settings dialog.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <climits>
#include <map>

#include "document/PaperTable.h"
#include "document/TfrPrinter.h"
#include "platform/Exception.h"
#include "platform/printing/CupsPrintSystem.h"
#include "platform/printing/PlatformPrinter.h"
#include "platform/printing/PrinterError.h"
#include "support/FakePrintSystem.h"
#include "support/ModalDialogs.h"
#include "support/TestPrinters.h"
#include "support/VirtualReportPrinter.h"

namespace fr {
namespace {

using namespace test;
using M = TfrPageMetrics;

// Shared setup for the printer tests. A test first calls start() with printers of its own, or
// startOn() with another print system; until then fake, platform and printer are null. The printer
// object reads its list from the platform printer, and the tests then watch three places: the
// printer object, the settings held by the platform printer, and what the fake print system was
// asked for.
class TfrPrinterTest : public testing::Test {
protected:
    // Builds the fake system and keeps a raw pointer to it before ownership moves on, so that a
    // test can still change its printers, hook its dialog or read its counters afterwards. An
    // empty list leaves the virtual printer alone. Job output goes to a file in the temporary
    // folder.
    void start(std::vector<FakePrintSystem::Printer> printers) {
        auto system = std::make_unique<FakePrintSystem>();
        system->printerList = std::move(printers);
        system->pdfPath = folder.filePath("job.pdf").toStdString();
        fake = system.get();
        startOn(std::move(system));
    }
    // The platform printer takes ownership of the system and has to exist before
    // AssignPrinterList, which reads the list through it. The tests on real queues call this
    // directly, so fake stays null there.
    void startOn(std::unique_ptr<PrintSystem> system) {
        platform = std::make_unique<PlatformPrinter>(std::move(system));
        printer = std::make_unique<TfrPrinter>();
        printer->AssignPrinterList(*platform);
    }
    // Pre-fills the record so that a comparison shows which members were written. The values come
    // in pairs of horizontal and vertical: paper in pixels, paper in units, border in pixels,
    // border in units, printable area in pixels, printable area in units.
    TfrPageMetrics metrics() {
        TfrPageMetrics m;
        m.values.fill(-7);  // members the printer leaves alone keep this
        printer->FillPageMetrics(m);
        return m;
    }
    // Reads the settings from the platform printer rather than from the printer object, so a test
    // can tell the two apart. The result is dereferenced unchecked, so a system printer has to be
    // selected. The identity is filled in by the call and dropped.
    DeviceSettings deviceSettings() {
        PlatformPrinter::Identity identity;
        return *platform->getPrinter(identity);
    }

    // Declared first and therefore destroyed last: the fake system's output path points into this
    // folder.
    QTemporaryDir folder;
    // Not owned; valid for as long as platform lives, because the platform printer owns the
    // system.
    FakePrintSystem* fake = nullptr;
    std::unique_ptr<PlatformPrinter> platform;
    // Declared after platform so that it is destroyed before the platform printer it was given.
    std::unique_ptr<TfrPrinter> printer;
};

// Two printer objects are checked here: the global one that VirtualReportPrinter provides, and
// then the fixture's own, started with an empty list of system printers.
TEST_F(TfrPrinterTest, WithoutSystemPrintersOnlyTheVirtualPrinterExists) {
    VirtualReportPrinter scope;
    const TfrPrinter& only = *ReportPrinter;
    EXPECT_EQ(only.Printers(), StringList{"Virtual printer"});
    EXPECT_EQ(only.PrinterIndex(), 0);
    EXPECT_EQ(only.VirtualPrinterIndex(), 0);
    ASSERT_EQ(only.PaperCount(), 67);
    // The papers of the virtual printer have codes but blank names; the codes follow the rows of
    // PaperTable in order.
    for (const std::string& name : only.PaperNames().lines())
        EXPECT_EQ(name, "");
    for (std::size_t row = 0; row < PaperTable.size(); ++row) {
        EXPECT_EQ(only.PaperCodes()[row], PaperTable[row].code);
    }
    EXPECT_EQ(only.PaperSize(), 9);
    EXPECT_EQ(only.PaperWidth(), 2100);
    EXPECT_EQ(only.PaperHeight(), 2970);
    EXPECT_EQ(DefaultPaperSize, 9);

    // Its properties are nobody's: no dialog runs and nothing changes. Printing is refused
    // with the reason.
    start({});
    bool edited = false;
    // Notes the call and also confirms the dialog, so an edit that ran by mistake would show up
    // both in the flag and in the settings.
    fake->onEdit = [&](DeviceSettings&) { return edited = true; };
    // Code 8 with no size takes 2970 x 4200 from the table. Orientation 1 turns it, which is why
    // the width is read back as 4200 below.
    printer->SetPaper(8, 0, 0, -1, 1, false);
    printer->EditPrinterProperties();
    EXPECT_FALSE(edited);
    EXPECT_FALSE(printer->DeviceMode());
    EXPECT_EQ(printer->PrinterIndex(), printer->VirtualPrinterIndex());
    EXPECT_EQ(printer->PaperSize(), 8);
    EXPECT_EQ(printer->PaperWidth(), 4200);
    EXPECT_EQ(printer->Orientation(), 1);
    // A try block instead of EXPECT_THROW, because the text of the message is checked too.
    // ADD_FAILURE is reached only if beginDoc returns.
    try {
        platform->beginDoc();
        ADD_FAILURE() << "a job began on the virtual printer";
    } catch (const PrinterError& error) {
        EXPECT_EQ(error.message(),
                  "There is no printer installed: printing needs a system printer (CUPS)");
    }
    EXPECT_EQ(fake->submittedJobs, 0);
}

// The border is 18 units on each side, so the printable area is the paper less 36 both ways: for
// A4, 758 - 36 = 722 and 1071 - 36 = 1035. When the paper is smaller than its borders the result
// stops at zero: 18 - 36 would be -18, and 0 is expected.
TEST_F(TfrPrinterTest, VirtualPrinterMetricsAreThePaperLessFiveMillimetres) {
    start({});
    struct Case {
        const char* what;
        std::int32_t size, width, height;
        std::uint8_t orientation;
        std::int32_t paperWidth, paperHeight;  // as the printer then holds them
        std::int32_t widthUnits, heightUnits, printableWidth, printableHeight;
    };
    for (const Case& c : {
             // A code found in the table overrides the size passed in: A3 is asked for as 1 x 1
             // and still becomes 2970 x 4200. Code 256, and a code missing from the table such as
             // 48, keep the size they came with.
             Case{"A4", 9, 0, 0, 0, 2100, 2970, 758, 1071, 722, 1035},
             Case{"A4 landscape", 9, 0, 0, 1, 2970, 2100, 1071, 758, 1035, 722},
             Case{"A3 from the table", 8, 1, 1, 0, 2970, 4200, 1071, 1515, 1035, 1479},
             Case{"a custom size keeps its size", 256, 1000, 1500, 0, 1000, 1500, 361, 541, 325,
                  505},
             Case{"a code the table lacks keeps its size", 48, 1000, 1500, 0, 1000, 1500, 361, 541,
                  325, 505},
             Case{"a paper smaller than the borders prints nothing", 256, 50, 80, 0, 50, 80, 18, 29,
                  0, 0},
         }) {
        // Forced, so that the paper is set whatever the case before it left behind.
        printer->SetPaper(c.size, c.width, c.height, -1, c.orientation, true);
        EXPECT_EQ(printer->PaperWidth(), c.paperWidth) << c.what;
        EXPECT_EQ(printer->PaperHeight(), c.paperHeight) << c.what;
        const TfrPageMetrics m = metrics();
        // The -7 entries are the pixel members, which the virtual printer does not write; its
        // metrics are in units alone.
        EXPECT_EQ(m, (TfrPageMetrics{{-7, -7, c.widthUnits, c.heightUnits, -7, -7, 18, 18, -7, -7,
                                      c.printableWidth, c.printableHeight}}))
            << c.what;
    }
}

// Two rules are checked against a stored paper. For code 256 the width and height decide, with a
// tolerance of one tenth of a millimetre, and the bin is ignored. For other codes the code and the
// bin decide, and the size is ignored. Orientation has to match in both.
TEST_F(TfrPrinterTest, IsEqualPaperComparesCustomSizesBySizeAndOthersByCodeAndBin) {
    start({});
    struct Case {
        std::int32_t size, width, height, bin;
        std::uint8_t orientation;
        bool equal;
    };
    // Stored: a custom size of 2100 x 2970, portrait, bin 7.
    printer->SetPaper(256, 2100, 2970, 7, 0, true);
    for (const Case& c : {
             // Stored width 2100: 2101 and 2099 are one tenth off and match, 2102 is two off and
             // does not. Code 9 with exactly the stored size still differs, since a named paper is
             // not a custom one. With INT_MIN and INT_MAX a difference taken in 32 bits would
             // overflow.
             Case{256, 2101, 2969, 3, 0, true},  // within a tenth, whatever the bin
             Case{256, 2099, 2971, -1, 0, true}, Case{256, 2102, 2970, 7, 0, false},
             Case{256, 2100, 2970, 7, 1, false}, Case{9, 2100, 2970, 7, 0, false},
             Case{256, INT_MIN, INT_MAX, 7, 0, false},  // far off, not wrapped round
         }) {
        EXPECT_EQ(printer->IsEqualPaper(c.size, c.width, c.height, c.bin, c.orientation), c.equal)
            << c.size << " " << c.width << " x " << c.height << " bin " << c.bin;
    }
    // Stored: A4, portrait, bin 7.
    printer->SetPaper(9, 0, 0, 7, 0, true);
    for (const Case& c : {
             // Both -1 and 0x1FFFF have 0xFFFF in their low 16 bits, the code of the default bin,
             // so both match the stored bin 7. Bin 8 is a real bin and does not.
             Case{9, 1, 2, -1, 0, true},  // the default bin matches any; sizes are not compared
             Case{9, 0, 0, 0x1FFFF, 0, true},
             Case{9, 0, 0, 8, 0, false},
             Case{9, 0, 0, 7, 0, true},
             Case{9, 0, 0, -1, 1, false},
             Case{8, 0, 0, 7, 0, false},
         }) {
        EXPECT_EQ(printer->IsEqualPaper(c.size, c.width, c.height, c.bin, c.orientation), c.equal)
            << c.size << " bin " << c.bin << " orientation " << int(c.orientation);
    }
}

// Sizes are worked out from the pixels of the device: 4961 / 600 inch is 210.0 mm. A border of 100
// pixels on both sides leaves 4961 - 200 = 4761 pixels. The printable width of 727 units is not
// 758 - 2 * 15 = 728: the pixels are converted directly, so rounded values must not be subtracted
// from each other.
TEST_F(TfrPrinterTest, ASystemPrinterIsReadThroughItsDevice) {
    start({FakePrintSystem::officePrinter("Office")});
    // The virtual printer comes after the system printers, so its index equals their number, here
    // 1.
    EXPECT_EQ(printer->Printers(), (StringList{"Office", "Virtual printer"}));
    EXPECT_EQ(printer->PrinterIndex(), 0);
    EXPECT_EQ(printer->VirtualPrinterIndex(), 1);
    EXPECT_EQ(printer->DeviceName(), "Office");
    EXPECT_EQ(printer->DriverName(), "Test driver");
    // Checked before the arrow below uses it; on the virtual printer DeviceMode is empty.
    ASSERT_TRUE(printer->DeviceMode());
    EXPECT_EQ(printer->DeviceMode()->paperCode, 9);
    EXPECT_EQ(printer->PaperSize(), 9);
    EXPECT_EQ(printer->PaperWidth(), 2100);  // 4961 pixels at 600 dpi
    EXPECT_EQ(printer->PaperHeight(), 2970);
    EXPECT_EQ(printer->Orientation(), 0);
    EXPECT_EQ(printer->PaperCodes(), (std::vector<std::int32_t>{9, 8, 1, 256}));
    EXPECT_EQ(printer->PaperNames(), (StringList{"A4", "A3", "Letter", "Card 100 x 150 mm"}));
    // An entry for the default bin, 0xFFFF with an empty name, stands before the bins of the
    // device. Codes and names are parallel lists, so it has to be present in both.
    EXPECT_EQ(printer->BinCodes(), (std::vector<std::int32_t>{0xFFFF, 7, 1}));
    EXPECT_EQ(printer->BinNames(), (StringList{"", "Automatic", "Upper Tray"}));
    EXPECT_EQ(printer->Bin(), 7);
    // A4 at 600 dpi with a border of 12 points (100 pixels).
    EXPECT_EQ(metrics(),
              (TfrPageMetrics{{4961, 7016, 758, 1071, 100, 100, 15, 15, 4761, 6816, 727, 1041}}));

    // A3 turned to landscape, from bin 1. The change has to reach the settings of the platform
    // printer as well, which the last check reads, because a job prints with those.
    printer->SetPaper(8, 0, 0, 1, 1, false);
    EXPECT_EQ(printer->PaperSize(), 8);
    EXPECT_EQ(printer->PaperWidth(), 4200);
    EXPECT_EQ(printer->PaperHeight(), 2970);
    EXPECT_EQ(printer->Orientation(), 1);
    EXPECT_EQ(printer->Bin(), 1);
    EXPECT_EQ(deviceSettings().defaultSource, 1);
}

// A paper code is passed on to the device only if the printer has that paper and the page's size
// agrees with it to within 10 tenths of a millimetre, or no size is given. So 2110 x 2960 is still
// A4, while 2111 is 11 off and becomes a custom sheet. Otherwise the size wins over the code, and
// the page keeps its dimensions.
TEST_F(TfrPrinterTest, APaperCodeIsThePrintersPaperOnlyAtItsSizeElseACustomSheet) {
    // The office printer: A4 (9), A3 (8), Letter (1) and a card of 100 x 150 mm of its own.
    start({FakePrintSystem::officePrinter("Office")});
    struct Case {
        const char* what;
        std::int32_t size, width, height;
        std::uint8_t orientation;
        // For a custom sheet width and length are swapped on orientation 1, whichever side is
        // longer: 2159 x 3556 in landscape is fed as 3556 x 2159. The zeros in the rows with a
        // named paper are not compared.
        int askedCode;  // of the device; a custom sheet is asked for by its size as fed
        int sheetWidth, sheetLength;
    };
    for (const Case& c : {
             Case{"A4", 9, 2100, 2970, 0, 9, 0, 0},
             Case{"A4 landscape", 9, 2970, 2100, 1, 9, 0, 0},
             Case{"A4 within a millimetre", 9, 2110, 2960, 0, 9, 0, 0},
             Case{"A4 without a size", 9, 0, 0, 0, 9, 0, 0},
             Case{"A4 a little more than a millimetre off", 9, 2111, 2970, 0, 256, 2111, 2970},
             Case{"A4 landscape with the portrait's size", 9, 2100, 2970, 1, 256, 2970, 2100},
             Case{"a code of the page's size that names another paper here", 8, 2100, 2970, 0, 256,
                  2100, 2970},
             Case{"a Windows driver's code", 261, 1000, 1500, 0, 256, 1000, 1500},
             Case{"the old number of the card", 257, 11890, 16820, 0, 256, 11890, 16820},
             Case{"a paper this printer lacks", 5, 2159, 3556, 1, 256, 3556, 2159},
         }) {
        SCOPED_TRACE(c.what);
        printer->SetPaper(c.size, c.width, c.height, -1, c.orientation, true);
        // Empty until the fake has been asked for settings, so it is checked before it is
        // dereferenced.
        ASSERT_TRUE(fake->lastRequested);
        EXPECT_EQ(fake->lastRequested->paperCode, c.askedCode);
        if (c.askedCode == kCustomPaperCode) {
            EXPECT_EQ(fake->lastRequested->customWidthTenthsMm(), c.sheetWidth);
            EXPECT_EQ(fake->lastRequested->customLengthTenthsMm(), c.sheetLength);
            // The printer object then reports the custom code in place of the one asked for, with
            // the page's own width and height: the swap for feeding has been undone.
            EXPECT_EQ(printer->PaperSize(), kCustomPaperCode);
            EXPECT_EQ(printer->PaperWidth(), c.width);
            EXPECT_EQ(printer->PaperHeight(), c.height);
        } else {
            EXPECT_EQ(printer->PaperSize(), c.size);
        }
        // The same paper again is the paper now set: a print goes on in the same job.
        EXPECT_TRUE(printer->IsEqualPaper(c.size, c.width, c.height, -1, c.orientation));
    }
    // The virtual printer knows only its table: a code there gives the table's size.
    printer->SelectPrinterByIndex(printer->VirtualPrinterIndex());
    // The size passed here disagrees with A4 and is ignored, where the office printer would have
    // made a custom sheet of it.
    printer->SetPaper(9, 1000, 1500, -1, 0, true);
    EXPECT_EQ(printer->PaperSize(), 9);
    EXPECT_EQ(printer->PaperWidth(), 2100);
}

// Asking the device is the costly step, so SetPaper skips it when the paper is already set. The
// force flag asks regardless, and a different paper is asked for without it.
TEST_F(TfrPrinterTest, SetPaperTouchesTheDeviceOnlyWhenItMustOrIsForced) {
    start({FakePrintSystem::officePrinter("Office")});
    // Starting the printer may already have asked the device, so the test counts from here and not
    // from zero.
    const int applied = fake->applyQueries;
    printer->SetPaper(9, 2100, 2970, -1, 0, false);  // A4 as it is
    EXPECT_EQ(fake->applyQueries, applied);
    printer->SetPaper(9, 2100, 2970, -1, 0, true);
    EXPECT_EQ(fake->applyQueries, applied + 1);
    // Unforced, but A3 differs from the A4 now set, so one more query is due.
    printer->SetPaper(8, 2970, 4200, -1, 0, false);
    EXPECT_EQ(fake->applyQueries, applied + 2);
    EXPECT_EQ(printer->PaperSize(), 8);
}

// Between beginDoc and endDoc the paper is fixed, even against the force flag; after endDoc the
// same call takes effect.
TEST_F(TfrPrinterTest, SetPaperChangesNothingWhilePrinting) {
    start({FakePrintSystem::officePrinter("Office")});
    const int applied = fake->applyQueries;
    platform->beginDoc();
    printer->SetPaper(8, 0, 0, -1, 1, true);
    EXPECT_EQ(printer->PaperSize(), 9);
    EXPECT_EQ(printer->Orientation(), 0);
    EXPECT_EQ(fake->applyQueries, applied + 1);  // the job's own, at begin
    platform->endDoc();
    printer->SetPaper(8, 0, 0, -1, 1, true);
    EXPECT_EQ(printer->PaperSize(), 8);
}

// The device is given the sheet as it is fed, so a landscape page of 2970 x 2100 goes out as 2100
// x 2970 and is turned back when read. An oversized 70000 is cut to 32767, the largest signed
// 16-bit value; wrapped round it would have become 4464.
TEST_F(TfrPrinterTest, CustomPapersReachTheDeviceAsTheSheetAndComeBackAsOriented) {
    start({FakePrintSystem::officePrinter("Office")});
    struct Case {
        const char* what;
        std::int32_t width, height;
        std::uint8_t orientation;
        int sheetWidth, sheetLength;  // as the device is given it
        std::int32_t paperWidth, paperHeight;
    };
    for (const Case& c : {
             Case{"portrait", 1000, 1500, 0, 1000, 1500, 1000, 1500},
             Case{"landscape turns the sheet", 2970, 2100, 1, 2100, 2970, 2970, 2100},
             Case{"a size beyond 16 bits is clamped, not wrapped", 70000, 1500, 0, 32767, 1500, -1,
                  -1},
         }) {
        printer->SetPaper(256, c.width, c.height, -1, c.orientation, true);
        ASSERT_TRUE(fake->lastRequested) << c.what;
        EXPECT_EQ(fake->lastRequested->customWidthTenthsMm(), c.sheetWidth) << c.what;
        EXPECT_EQ(fake->lastRequested->customLengthTenthsMm(), c.sheetLength) << c.what;
        // A negative expected size marks the clamped case, where just the request is checked and
        // not what the device made of it.
        if (c.paperWidth < 0) continue;
        EXPECT_EQ(printer->PaperSize(), 256) << c.what;
        EXPECT_EQ(printer->PaperWidth(), c.paperWidth) << c.what;
        EXPECT_EQ(printer->PaperHeight(), c.paperHeight) << c.what;
        EXPECT_TRUE(printer->IsEqualPaper(256, c.width, c.height, -1, c.orientation)) << c.what;
    }
    // A size the device cannot take gives its default paper.
    printer->SetPaper(256, -5, 1500, -1, 0, true);
    EXPECT_EQ(printer->PaperSize(), 9);
}

// Covers the moves between a system printer and the virtual one: what is carried over, what is
// read afresh, and what a bad index does.
TEST_F(TfrPrinterTest, SelectingPrinters) {
    start({FakePrintSystem::officePrinter("Office")});
    // The current index does nothing, not even a re-read of settings changed meanwhile.
    DeviceSettings a3 = deviceSettings();
    // Changed through the platform printer, behind the back of the printer object, which goes on
    // showing A4 until it is refreshed.
    a3.paperCode = 8;
    platform->setPrinter({"Office", "", ""}, a3);
    printer->SelectPrinterByIndex(0);
    EXPECT_EQ(printer->PaperSize(), 9);
    // Reads the settings of the current printer again. Selecting the same index does not, so this
    // is the way to pick up a change made elsewhere.
    printer->RefreshDeviceInfo();
    EXPECT_EQ(printer->PaperSize(), 8);

    // The virtual printer keeps paper code and orientation and takes the table's size.
    printer->SetPaper(8, 0, 0, -1, 1, false);
    // A3 in landscape is selected at this point. The virtual printer looks code 8 up in its own
    // table, 2970 x 4200, and turns it to 4200 x 2970.
    printer->SelectPrinterByIndex(1);
    EXPECT_EQ(printer->PrinterIndex(), 1);
    EXPECT_EQ(printer->PaperSize(), 8);
    EXPECT_EQ(printer->Orientation(), 1);
    EXPECT_EQ(printer->PaperWidth(), 4200);
    EXPECT_EQ(printer->PaperHeight(), 2970);
    EXPECT_EQ(printer->PaperCount(), 67);

    // Back on the system printer, which starts from its own settings.
    printer->SelectPrinterByIndex(0);
    EXPECT_EQ(printer->PaperSize(), 9);
    EXPECT_EQ(printer->Orientation(), 0);
    EXPECT_EQ(printer->PaperCount(), 4);

    // With two entries the valid indexes are 0 and 1, and these are the values just outside. The
    // exception must leave the present selection alone.
    for (int bad : {-1, 2}) {
        EXPECT_THROW(printer->SelectPrinterByIndex(bad), ListIndexError) << bad;
        EXPECT_EQ(printer->PrinterIndex(), 0);
    }
}

// When the selected printer cannot be read, the selection goes to the virtual printer, here index
// 2 after two system printers. It does not go on to the next system printer, though "Other" would
// answer.
TEST_F(TfrPrinterTest, APrinterThatCannotBeReadGivesTheVirtualPrinter) {
    auto office = FakePrintSystem::officePrinter("Office");
    office.unreachable = true;
    start({office, FakePrintSystem::officePrinter("Other")});
    EXPECT_EQ(printer->PrinterIndex(), 2);
    EXPECT_EQ(printer->PaperCount(), 67);

    // One that stops answering later, likewise.
    printer->SelectPrinterByIndex(1);
    EXPECT_EQ(printer->PaperCount(), 4);
    // Changes the printer inside the running fake, after it has been selected and read
    // successfully.
    fake->find("Other")->unreachable = true;
    // A3 differs from the current paper, so the device is asked and fails. The paper asked for is
    // not lost: the virtual printer takes over with code 8 and the table's 2970 x 4200.
    printer->SetPaper(8, 0, 0, -1, 0, false);
    EXPECT_EQ(printer->PrinterIndex(), 2);
    EXPECT_EQ(printer->PaperSize(), 8);
    EXPECT_EQ(printer->PaperWidth(), 2970);
}

// A printer without papers remains a usable selection and is not replaced by the virtual one. The
// default bin entry does not come from the device, so it is there even when the device lists no
// bins.
TEST_F(TfrPrinterTest, APrinterThatOffersNoPapersOrBinsHasEmptyLists) {
    auto bare = FakePrintSystem::officePrinter("Bare");
    bare.papers.clear();
    bare.bins.clear();
    start({bare});
    EXPECT_EQ(printer->PrinterIndex(), 0);
    EXPECT_EQ(printer->PaperCount(), 0);
    EXPECT_TRUE(printer->PaperNames().empty());
    EXPECT_EQ(printer->BinCodes(), std::vector<std::int32_t>{0xFFFF});
    EXPECT_EQ(printer->BinNames(), StringList{""});
}

// The dialog works on settings that count only if it is confirmed: returning false drops the
// change to landscape, returning true hands it to the platform printer. The printer object itself
// is not updated by either.
TEST_F(TfrPrinterTest, EditPrinterPropertiesHandsConfirmedSettingsToThePlatformPrinter) {
    start({FakePrintSystem::officePrinter("Office")});
    fake->onEdit = [](DeviceSettings& settings) {
        settings.orientation = PaperOrientation::landscape;
        return false;
    };
    printer->EditPrinterProperties();
    EXPECT_EQ(deviceSettings().orientation, PaperOrientation::portrait);

    // The same hook, now confirming. Paper and orientation both change so that the refresh below
    // has two values to pick up.
    fake->onEdit = [](DeviceSettings& settings) {
        settings.paperCode = 8;
        settings.orientation = PaperOrientation::landscape;
        return true;
    };
    printer->EditPrinterProperties();
    EXPECT_EQ(deviceSettings().paperCode, 8);
    EXPECT_EQ(printer->PaperSize(), 9);  // read again only when asked
    printer->RefreshDeviceInfo();
    EXPECT_EQ(printer->PaperSize(), 8);
    EXPECT_EQ(printer->Orientation(), 1);
}

// Exercises the global printer object, which is built on the installed platform printer.
// installPrinter therefore has to come before StartReportPrinter, and EndReportPrinter before the
// next start.
TEST_F(TfrPrinterTest, StartAndEndOfTheOnePrinterObject) {
    auto system = std::make_unique<FakePrintSystem>();
    system->printerList = {FakePrintSystem::officePrinter("Office")};
    // A3 as the device default, so that DefaultPaperSize is seen to come from the printer and not
    // from its initial 9.
    system->printerList[0].defaults.paperCode = 8;
    installPrinter(std::make_unique<PlatformPrinter>(std::move(system)));
    StartReportPrinter();
    ASSERT_TRUE(ReportPrinter);
    EXPECT_EQ(PrinterReady, 1);
    EXPECT_EQ(ReportPrinter->Printers(), (StringList{"Office", "Virtual printer"}));
    EXPECT_EQ(DefaultPaperSize, 8);
    EndReportPrinter();
    EXPECT_FALSE(ReportPrinter);
    EXPECT_EQ(PrinterReady, 0);

    // A printer list that cannot be read is dropped: the printer object stays as made.
    system = std::make_unique<FakePrintSystem>();
    system->listFails = true;
    installPrinter(std::make_unique<PlatformPrinter>(std::move(system)));
    StartReportPrinter();
    ASSERT_TRUE(ReportPrinter);
    EXPECT_EQ(PrinterReady, 1);
    EXPECT_EQ(ReportPrinter->PaperSize(), 9);
    EndReportPrinter();
    // This global outlives the printer object, and another test in this file expects 9, so it is
    // put back by hand.
    DefaultPaperSize = 9;
}

// On the test queues.

int indexOf(const TfrPrinter& printer, const std::string& queue) {
    // The test below checks that the result is not negative before using it: SelectPrinterByIndex
    // throws on -1.
    return printer.Printers().indexOf(queue);
}

// The border of 18 points is 18 / 72 * 1200 = 300 pixels, so A4 keeps 9921 - 600 = 9321 by 14031 -
// 600 = 13431 printable pixels. Landscape swaps the two numbers in each pair.
TEST_F(TfrPrinterTest, AQueueGivesTheMetricsOfItsOwnPaper) {
    // Declares queues, which names the test queues used below, so it has to stand before any use
    // of them.
    FR_REQUIRE_TEST_QUEUES(queues);
    startOn(std::make_unique<CupsPrintSystem>());
    ASSERT_GE(indexOf(*printer, queues.trayQueue), 0);
    printer->SelectPrinterByIndex(indexOf(*printer, queues.trayQueue));
    printer->SetPaper(9, 0, 0, -1, 0, true);
    EXPECT_EQ(printer->PaperWidth(), 2100);
    EXPECT_EQ(printer->PaperHeight(), 2970);
    // A4 at 1200 dpi with the queue's 18-point border.
    EXPECT_EQ(metrics(),
              (TfrPageMetrics{{9921, 14031, 758, 1071, 300, 300, 23, 23, 9321, 13431, 712, 1026}}));
    // Not forced: the orientation alone makes this a different paper.
    printer->SetPaper(9, 0, 0, -1, 1, false);
    EXPECT_EQ(metrics(),
              (TfrPageMetrics{{14031, 9921, 1071, 758, 300, 300, 23, 23, 13431, 9321, 1026, 712}}));
    EXPECT_EQ(printer->BinCodes(), (std::vector<std::int32_t>{0xFFFF, 7, 1, 2, 4}));

    // The device's default source is no bin of its own: bin 2 is a change, then the paper.
    EXPECT_TRUE(printer->IsEqualPaper(9, 0, 0, 0xFFFF, 1));
    // While the default source is in use, asking for bin 2 counts as a different paper. Once it
    // has been set, the same question gives true.
    EXPECT_FALSE(printer->IsEqualPaper(9, 0, 0, 2, 1));
    printer->SetPaper(9, 0, 0, 2, 1, false);
    EXPECT_TRUE(printer->IsEqualPaper(9, 0, 0, 2, 1));

    // A custom size comes back within the tenth of a millimetre it is compared by.
    for (std::uint8_t orientation : {std::uint8_t{0}, std::uint8_t{1}}) {
        printer->SetPaper(256, 1000, 1500, -1, orientation, false);
        EXPECT_EQ(printer->PaperSize(), 256);
        EXPECT_TRUE(printer->IsEqualPaper(256, 1000, 1500, -1, orientation))
            << printer->PaperWidth() << " x " << printer->PaperHeight();
    }

    // The other queue prints to the edge.
    printer->SelectPrinterByIndex(indexOf(*printer, queues.queue));
    printer->SetPaper(9, 0, 0, -1, 0, false);
    EXPECT_EQ(metrics(),
              (TfrPageMetrics{{9921, 14031, 758, 1071, 0, 0, 0, 0, 9921, 14031, 758, 1071}}));
    // A queue without trays still lists the default bin, as the bare fake printer does.
    EXPECT_EQ(printer->BinCodes(), std::vector<std::int32_t>{0xFFFF});
}

// A long report sets the paper for each page. Once a paper has been used, setting it again must be
// answered without asking the print system or the server, or the cost would grow with the number
// of pages.
TEST_F(TfrPrinterTest, SettingThePaperOfPageAfterPageAsksCupsNothing) {
    FR_REQUIRE_TEST_QUEUES(queues);
    auto system = std::make_unique<CupsPrintSystem>();
    // Taken before the pointer is moved away; it stays valid because the platform printer owned by
    // the fixture keeps the system alive.
    CupsPrintSystem& cups = *system;
    startOn(std::move(system));
    printer->SelectPrinterByIndex(indexOf(*printer, queues.trayQueue));
    struct Paper {
        std::int32_t size, width, height, bin;
        std::uint8_t orientation;
    };
    // Neighbours differ, and so do the last and the first, so each step of the loop below is a
    // real change of paper and not the shortcut for an unchanged one.
    const std::vector<Paper> papers{{9, 2100, 2970, -1, 0},
                                    {9, 2970, 2100, -1, 1},
                                    {8, 2970, 4200, 2, 0},
                                    {256, 1000, 1500, -1, 0},
                                    {5, 2159, 3556, 4, 1}};
    std::vector<TfrPageMetrics> first;
    // The first round may ask CUPS what it needs, so the counters are read after it. Its metrics
    // are kept as the expected values for the later rounds.
    for (const Paper& p : papers) {
        printer->SetPaper(p.size, p.width, p.height, p.bin, p.orientation, false);
        first.push_back(metrics());
    }
    const int queries = cups.queryCount();
    const int requests = cupsRequestCount(queues);
    // 500 pages are 100 rounds of the five papers. Comparing the metrics each time guards against
    // quick but stale answers.
    for (int page = 0; page < 500; ++page) {
        const Paper& p = papers[static_cast<std::size_t>(page) % papers.size()];
        printer->SetPaper(p.size, p.width, p.height, p.bin, p.orientation, false);
        EXPECT_EQ(metrics(), first[static_cast<std::size_t>(page) % papers.size()]) << page;
    }
    // Two independent counts: the queries the print system object made, and the requests for the
    // test queues.
    EXPECT_EQ(cups.queryCount(), queries);
    EXPECT_EQ(cupsRequestCount(queues), requests);
}

TEST_F(TfrPrinterTest, EditPrinterPropertiesShowsThePrintersSettings) {
    FR_REQUIRE_TEST_QUEUES(queues);
    startOn(std::make_unique<CupsPrintSystem>());
    printer->SelectPrinterByIndex(indexOf(*printer, queues.trayQueue));
    printer->SetPaper(9, 0, 0, -1, 0, false);

    // Makes the same choices in both dialogs below; the caller decides whether to reject or
    // accept. Its opening checks also run the second time, which proves that the rejected choices
    // were not kept.
    auto choose = [](QDialog& dialog) {
        auto* landscape = dialog.findChild<QRadioButton*>("landscape");
        auto* size = dialog.findChild<QComboBox*>("pageSizeCombo");
        auto* source = dialog.findChild<QComboBox*>("paperSource");
        auto* sides = dialog.findChild<QComboBox*>("sides");
        auto* quality = dialog.findChild<QComboBox*>("print-quality");
        auto* pdfVersion = dialog.findChild<QComboBox*>("PDFVer");
        // A failed ASSERT leaves just this lambda, so the caller still closes the dialog and the
        // test cannot hang in it.
        ASSERT_TRUE(landscape && size && source && sides && quality && pdfVersion);
        // What the printer holds now: its defaults.
        EXPECT_EQ(size->currentText(), "A4");
        EXPECT_EQ(source->currentData().toInt(), -1);
        EXPECT_EQ(sides->currentData().toString(), "one-sided");
        EXPECT_EQ(pdfVersion->currentData().toString(), "1.2");
        landscape->click();
        size->setCurrentIndex(size->findText("A3"));
        source->setCurrentIndex(source->findData(2));
        sides->setCurrentIndex(sides->findData("two-sided-long-edge"));
        pdfVersion->setCurrentIndex(pdfVersion->findData("1.4"));
        // Chosen and chosen back: the printer's default, not kept as a choice.
        quality->setCurrentIndex(quality->findData("5"));
        quality->setCurrentIndex(quality->findData("4"));
    };
    // Has to be registered before EditPrinterProperties, which does not return until the modal
    // dialog is closed.
    onNextModalDialog([&](QDialog& dialog) {
        choose(dialog);
        dialog.reject();
    });
    printer->EditPrinterProperties();
    EXPECT_EQ(deviceSettings().paperCode, 9);
    EXPECT_EQ(deviceSettings().orientation, PaperOrientation::portrait);
    EXPECT_TRUE(deviceSettings().options.empty());

    onNextModalDialog([&](QDialog& dialog) {
        choose(dialog);
        dialog.accept();
    });
    printer->EditPrinterProperties();
    const DeviceSettings chosen = deviceSettings();
    EXPECT_EQ(chosen.paperCode, 8);
    EXPECT_EQ(chosen.orientation, PaperOrientation::landscape);
    EXPECT_EQ(chosen.defaultSource, 2);
    // Only real departures from the defaults are stored here. print-quality was set back to its
    // default and is absent; size, orientation and source have fields of their own.
    EXPECT_EQ(chosen.options, (std::map<std::string, std::string>{
                                  {"PDFVer", "1.4"}, {"sides", "two-sided-long-edge"}}));
    EXPECT_EQ(printer->PaperSize(), 9);
    printer->RefreshDeviceInfo();
    EXPECT_EQ(printer->PaperSize(), 8);
    EXPECT_EQ(printer->Orientation(), 1);
    EXPECT_EQ(printer->PaperWidth(), 4200);
    EXPECT_EQ(printer->Bin(), 2);

    // The choices stay through the papers pages ask for.
    printer->SetPaper(9, 2100, 2970, 0xFFFF, 0, true);
    // Setting a page's paper replaces code, size and orientation but leaves the other choices of
    // the user. The default bin asks for no particular source, so the chosen source 2 stays.
    EXPECT_EQ(deviceSettings().options, chosen.options);
    EXPECT_EQ(deviceSettings().defaultSource, 2);
}

}  // namespace
}  // namespace fr
