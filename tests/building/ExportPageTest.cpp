// A prepared page handed to an export filter through the real path: the page stream read
// anew, each object's export, and a text object's painting placing its lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "building/TfrExportFilterBase.h"
#include "document/CurrentState.h"
#include "document/PageStreamEntry.h"
#include "document/PageStreamError.h"
#include "document/ReportLibraryFixture.h"
#include "document/TfrLineView.h"
#include "document/TfrMemoView.h"
#include "document/TfrReport.h"
#include "platform/Exception.h"
#include "support/PaperPages.h"

namespace fr {
namespace {

// Writes down every call, one line each.
class RecordingFilter : public TfrExportFilterBase {
public:
    void AddObject(std::int32_t x, std::int32_t y, TfrView& view) override {
        calls.push_back(std::string(view.className()) + " at " + std::to_string(x) + "," +
                        std::to_string(y));
        last = &view;
    }
    void AddTextLine(const TfrView::Rect& r, std::int32_t x, std::int32_t y,
                     const std::string& text, std::uint16_t frameFlags,
                     TfrMemoView& view) override {
        calls.push_back("  '" + text + "' in " + std::to_string(r.Left) + "," +
                        std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
                        std::to_string(r.Bottom) + " at " + std::to_string(x) + "," +
                        std::to_string(y) + " flags " + std::to_string(frameFlags));
        // Each line comes with the object handed over just before it.
        EXPECT_EQ(&view, last);
    }

    std::vector<std::string> calls;
    TfrView* last = nullptr;
};

class ExportPageTest : public test::ReportLibraryTest {
protected:
    void SetUp() override {
        ReportLibraryTest::SetUp();
        report.EMFPages->AppendPage(*test::paperPage(9, 2100, 2970));
        report.ExportFilter = &filter;
        CurrentReport = &report;
        DocumentMode = 1;
    }
    void TearDown() override {
        DocumentMode = 0;
        ReportLibraryTest::TearDown();
    }

    MemoryStream& stream() { return report.EMFPages->PreparedPageAt(0).PageStream; }
    // A text object without wrapping.
    static std::unique_ptr<TfrMemoView> text(std::int32_t left, std::int32_t top,
                                             std::int32_t width, std::int32_t height,
                                             StringList lines) {
        auto memo = std::make_unique<TfrMemoView>();
        memo->SetBounds(left, top, width, height);
        memo->Flags = 0;
        memo->WorkingText = std::move(lines);
        return memo;
    }

    TfrReport report;
    RecordingFilter filter;
};

TEST_F(ExportPageTest, EveryObjectInStreamOrderThenEachLineOfATextWithItsPlaceAndFrameSides) {
    // Three lines framed on all sides with a frame 2 wide; at unit scale the gaps become 3
    // across and 1 down, and a 10-point line steps 13 + 2 down.
    const auto framed = text(20, 30, 200, 60, {"one", "two", "three"});
    framed->FrameTyp = kFrameAllSides;
    framed->FrameWidth = 2;
    WriteObjectEntry(stream(), *framed);
    TfrLineView line;
    line.SetBounds(20, 100, 200, 0);
    WriteObjectEntry(stream(), line);
    // Rotated lines run upward from the bottom gap, one step apart across, and keep no side.
    const auto rotated = text(300, 100, 40, 200, {"ab", "cd"});
    rotated->Alignment = frtaVertical;
    rotated->FrameTyp = kFrameAllSides;
    WriteObjectEntry(stream(), *rotated);
    // A single line keeps every side.
    const auto single = text(20, 120, 100, 30, {"total"});
    single->FrameTyp = kFrameAllSides;
    WriteObjectEntry(stream(), *single);

    TfrPreparedPage& page = report.EMFPages->PreparedPageAt(0);
    report.EMFPages->UnpackPage(0);
    const TfrPage* cached = page.CachedPage.get();

    report.EMFPages->ExportPage(0);
    EXPECT_EQ(filter.calls, (std::vector<std::string>{
                                "TfrMemoView at 20,30",
                                "  'one' in 20,30,220,90 at 23,31 flags 13",
                                "  'two' in 20,30,220,90 at 23,46 flags 5",
                                "  'three' in 20,30,220,90 at 23,61 flags 7",
                                "TfrLineView at 20,100",
                                "TfrMemoView at 300,100",
                                "  'ab' in 300,100,341,301 at 302,300 flags 0",
                                "  'cd' in 300,100,341,301 at 317,300 flags 0",
                                "TfrMemoView at 20,120",
                                "  'total' in 20,120,121,151 at 22,121 flags 15",
                            }));
    // The cached page is left as it was.
    EXPECT_EQ(page.CachedPage.get(), cached);
    EXPECT_EQ(cached->ObjectList.size(), 4u);

    // Without a filter nothing is handed anywhere.
    filter.calls.clear();
    report.ExportFilter = nullptr;
    report.EMFPages->ExportPage(0);
    EXPECT_TRUE(filter.calls.empty());
}

TEST_F(ExportPageTest, ADamagedPageHandsOverTheObjectsBeforeTheDamage) {
    WriteObjectEntry(stream(), *text(20, 30, 200, 60, {"kept"}));
    // Type code 7 names no kind.
    stream().writeU8(7);
    try {
        report.EMFPages->ExportPage(0);
        ADD_FAILURE() << "no error";
    } catch (const PageStreamError& error) {
        EXPECT_EQ(error.pageIndex(), 0);
    }
    EXPECT_EQ(filter.calls, (std::vector<std::string>{
                                "TfrMemoView at 20,30",
                                "  'kept' in 20,30,221,91 at 22,31 flags 0",
                            }));
    EXPECT_THROW(report.EMFPages->ExportPage(1), ListIndexError);
}

}  // namespace
}  // namespace fr
