// The page: its paper through the printer object (with the fall-back to a custom size), its
// content area and its object list.
#include <gtest/gtest.h>

#include "document/ReportLibraryFixture.h"
#include "document/TfrLineView.h"
#include "document/TfrMemoView.h"
#include "document/TfrPage.h"
#include "document/TfrPrinter.h"
#include "platform/Exception.h"
#include "platform/printing/PlatformPrinter.h"
#include "support/FakePrintSystem.h"
#include "support/VirtualReportPrinter.h"

namespace fr {
namespace {

using M = TfrPageMetrics;

class TfrPageTest : public test::ReportLibraryTest {
protected:
    // Building a page with a paper needs the printer object, or the constructor throws, as the
    // last test shows. As a member it exists before each test body runs and is destroyed before
    // the base fixture.
    test::VirtualReportPrinter printer;
};

TEST_F(TfrPageTest, ANewPageHasTheVirtualPrintersPaperAndTheDefaults) {
    TfrPage page(9, 2100, 2970, 0xFFFF, 0);
    EXPECT_EQ(page.Size, 9);
    EXPECT_EQ(page.PaperWidth, 2100);
    EXPECT_EQ(page.PaperHeight, 2970);
    EXPECT_EQ(page.Orientation, 0);
    EXPECT_EQ(page.Bin, 0xFFFF);
    EXPECT_EQ(page.Metrics[M::PaperWidthUnits], 758);
    EXPECT_EQ(page.Metrics[M::PaperHeightUnits], 1071);
    EXPECT_EQ(page.Metrics[M::OffsetXUnits], 18);
    EXPECT_EQ(page.Caption, "Form");
    EXPECT_EQ((std::array{page.Left, page.Top, page.Width, page.Height}),
              (std::array{220, 120, 380, 300}));
    // The same value as the script constant clBtnFace: a system colour, not an RGB one.
    EXPECT_EQ(page.Color, 0xFF00000Fu);
    EXPECT_EQ(page.Position, 4);
    EXPECT_EQ(page.BorderStyle, 3);
    EXPECT_EQ(page.Visible, 1);
    EXPECT_EQ(page.Type, 0);
    EXPECT_EQ(page.PrintToPrevPage, 0);
    EXPECT_EQ(page.UseMargins, 0xFFFF);
    EXPECT_EQ((std::array{page.LeftMargin, page.TopMargin, page.RightMargin, page.BottomMargin}),
              (std::array{0, 0, 0, 0}));
}

TEST_F(TfrPageTest, PaperAsThePrinterMadeIt) {
    // Landscape A4 comes back turned; a custom size keeps its own sizes; the low 16 bits
    // 0xFFFF of a bin name the default bin, any other bin is what the printer took.
    TfrPage landscape(9, 2100, 2970, 0x1FFFF, 1);
    // The sizes are passed in upright, 2100 by 2970, and the page stores what the printer reports
    // after turning the sheet, so width and height change places, in the unit metrics too.
    EXPECT_EQ(landscape.PaperWidth, 2970);
    EXPECT_EQ(landscape.PaperHeight, 2100);
    EXPECT_EQ(landscape.Orientation, 1);
    EXPECT_EQ(landscape.Bin, 0xFFFF);
    EXPECT_EQ(landscape.Metrics[M::PaperWidthUnits], 1071);

    TfrPage custom(256, 1234, 567, 3, 0);
    EXPECT_EQ(custom.Size, 256);
    EXPECT_EQ((std::array{custom.PaperWidth, custom.PaperHeight}), (std::array{1234, 567}));
    // Compared with the printer as well as with 3, since the page keeps the bin the printer
    // accepted, not merely the argument.
    EXPECT_EQ(custom.Bin, ReportPrinter->Bin());
    EXPECT_EQ(custom.Bin, 3);
}

TEST_F(TfrPageTest, ContentArea) {
    TfrPage page(9, 2100, 2970, 0xFFFF, 0);
    struct Case {
        const char* what;
        std::uint16_t useMargins;
        std::int32_t left, top, right, bottom;  // margins
        std::array<std::int32_t, 4> content;
    };
    // Each side is decided on its own. With the flag set, a margin of 0 falls back to the
    // printable edge, 18 in from the paper: right 758 - 18 = 740, bottom 1071 - 18 = 1053. In the
    // last case only left and bottom have margins, so top stays 18 and right 740, while bottom is
    // 1071 - 60 = 1011. With the flag at 0 the margins are ignored, even at 36.
    const Case cases[] = {
        {"margins 0: the printable area", 0xFFFF, 0, 0, 0, 0, {18, 18, 740, 1053}},
        {"whole paper without margins", 0, 36, 36, 36, 36, {0, 0, 758, 1071}},
        {"margins of their own", 0xFFFF, 36, 40, 50, 60, {36, 40, 758 - 50, 1071 - 60}},
        {"any non-zero flag counts", 1, 36, 0, 0, 60, {36, 18, 740, 1071 - 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One page serves all cases, so the edges must be worked out from the current fields at
        // each call and not kept from construction.
        page.UseMargins = c.useMargins;
        page.LeftMargin = c.left;
        page.TopMargin = c.top;
        page.RightMargin = c.right;
        page.BottomMargin = c.bottom;
        EXPECT_EQ((std::array{page.ContentLeft(), page.ContentTop(), page.ContentRight(),
                              page.ContentBottom()}),
                  c.content);
    }
    EXPECT_EQ(page.ContentShift(), 0);
}

TEST_F(TfrPageTest, ObjectList) {
    TfrPage page;
    for (const char* name : {"Line1", "Memo1", "MEMO1"}) {
        std::unique_ptr<TfrView> object = std::make_unique<TfrMemoView>();
        object->Name = name;
        page.ObjectList.push_back(std::move(object));
    }
    // Lookup ignores case and returns the first match in list order, so Memo1 hides MEMO1 until it
    // is deleted below.
    EXPECT_EQ(page.ObjectByName("memo1"), page.ObjectList[1].get());
    EXPECT_EQ(page.ObjectByName("Memo2"), nullptr);
    // With three objects the valid indexes are 0 to 2; 3 is just past the end. Both bad indexes
    // must throw and leave the list as it was, which the size of 2 after one real deletion
    // confirms.
    EXPECT_THROW(page.DeleteObject(3), ListIndexError);
    EXPECT_THROW(page.DeleteObject(-1), ListIndexError);
    page.DeleteObject(1);
    ASSERT_EQ(page.ObjectList.size(), 2u);
    EXPECT_EQ(page.ObjectByName("memo1")->Name, "MEMO1");
    page.ClearObjects();
    EXPECT_TRUE(page.ObjectList.empty());
}

// A printer whose device refuses A3 outright.
class RefusingA3 : public test::FakePrintSystem {
public:
    std::optional<DeviceState> apply(const std::string& name,
                                     const DeviceSettings& requested) override {
        // Thrown before the base class sees the request, so a refused A3 leaves no trace in what
        // the fake records.
        if (requested.paperCode == 8) throw Exception("The device refuses A3");
        return FakePrintSystem::apply(name, requested);
    }
};

TEST(TfrPagePaperTest, APaperThePrinterRefusesFallsBackToACustomSize) {
    auto system = std::make_unique<RefusingA3>();
    system->printerList = {test::FakePrintSystem::officePrinter("Office")};
    // Taken before the move, which empties the pointer; the object itself lives on inside the
    // installed printer.
    RefusingA3& fake = *system;
    installPrinter(std::make_unique<PlatformPrinter>(std::move(system)));
    StartReportPrinter();
    ASSERT_EQ(ReportPrinter->PrinterIndex(), 0);
    // The constructor must absorb the device's exception and ask again with code 256, the custom
    // size. The page then keeps 256 as its Size, and its metrics are filled from the second
    // attempt.
    TfrPage page(8, 2970, 4200, 1, 0);
    EXPECT_EQ(page.Size, 256);
    ASSERT_TRUE(fake.lastRequested);
    EXPECT_EQ(fake.lastRequested->paperCode, 256);
    EXPECT_EQ(page.Bin, ReportPrinter->Bin());
    EXPECT_GT(page.Metrics[M::PaperWidthPixels], 0);
    // There is no fixture here to end the printer object, and the next test requires that none is
    // left.
    EndReportPrinter();
}

TEST(TfrPagePaperTest, APaperWithoutThePrinterObjectRaises) {
    // Guards the premise: a printer object left over from another test would let the constructor
    // succeed.
    ASSERT_FALSE(ReportPrinter);
    EXPECT_THROW(TfrPage(9, 2100, 2970, 0xFFFF, 0), Exception);
}

}  // namespace
}  // namespace fr
