/*
 * Checks the store of prepared pages a report keeps in EMFPages: inserting, appending, indexing,
 * deleting and clearing pages, and the begin-page events that appending raises. The tests fill the
 * store of the fixture's report with pages from letterPage, whose marker becomes the left margin
 * of the stored record, so the order of the margins shows the order of the pages. OuterReport and
 * BuildPageIndex are globals that one test changes and the fixture resets.
 */
#include <gtest/gtest.h>

#include <vector>

#include "document/CurrentState.h"
#include "document/ReportLibraryFixture.h"
#include "document/TfrEMFPages.h"
#include "document/TfrMemoView.h"
#include "document/TfrReport.h"
#include "platform/Exception.h"
#include "support/Bytes.h"
#include "support/PaperPages.h"

namespace fr {
namespace {

// A page with every field InsertPage copies set apart from the others.
std::unique_ptr<TfrPage> letterPage(std::int32_t marker) {
    // Only the low 16 bits of the size are a paper code.
    auto page = test::paperPage(0x10001, 2159, 2794, 1, 7, 0xFFFF, {marker, 2, 3, 4});
    // Twelve different values, 100 to 111, so a skipped or swapped entry shows in the comparison.
    for (int i = 0; i < 12; ++i)
        page->Metrics[i] = 100 + i;
    // Gives the source page an object, so the test can tell that inserting leaves objects behind.
    page->ObjectList.push_back(std::make_unique<TfrMemoView>());
    return page;
}

class StoreTest : public test::ReportLibraryTest {
protected:
    void TearDown() override {
        // The event test points this at a report local to its body, which is already destroyed
        // when TearDown runs.
        OuterReport = nullptr;
        BuildPageIndex = 0;
        test::ReportLibraryTest::TearDown();
    }
    // The left margins of the store's pages, which the tests use to tell pages apart.
    std::vector<std::int32_t> markers() const {
        std::vector<std::int32_t> result;
        for (const auto& page : report.EMFPages->PageList)
            result.push_back(page->LeftMargin);
        return result;
    }
    TfrReport report;
};

TEST_F(StoreTest, InsertedPageCopiesPaperMarginsAndMetricsButNoObjects) {
    TfrEMFPages& store = *report.EMFPages;
    // The source page dies at the end of this statement, so the values checked below must be the
    // record's own copies.
    store.InsertPage(0, *letterPage(1));
    const TfrPreparedPage& record = store.PreparedPageAt(0);
    // One byte, 0x18 = 24, equal to StreamVersion, with no object data after it.
    EXPECT_EQ(test::hex(record.PageStream.bytes()), "18");
    EXPECT_EQ(StreamVersion, 24);
    EXPECT_EQ(record.PaperCode, 1);
    EXPECT_EQ(record.PaperWidth, 2159);
    EXPECT_EQ(record.PaperHeight, 2794);
    EXPECT_EQ(record.Orientation, 1);
    EXPECT_EQ(record.Bin, 7);
    // letterPage passes 0xFFFF, but the record holds 1; a page with 0 keeps 0, as checked below.
    EXPECT_EQ(record.UseMargins, 1);
    EXPECT_EQ(
        (std::vector{record.LeftMargin, record.TopMargin, record.RightMargin, record.BottomMargin}),
        (std::vector{1, 2, 3, 4}));
    EXPECT_EQ(record.Metrics, letterPage(1)->Metrics);
    EXPECT_EQ(record.Visible, 0);
    EXPECT_EQ(record.PageRect.Right, 0);
    EXPECT_EQ(record.CachedPage, nullptr);

    auto stretched = letterPage(2);
    stretched->UseMargins = 0;
    store.InsertPage(1, *stretched);
    EXPECT_EQ(store.PreparedPageAt(1).UseMargins, 0);
}

TEST_F(StoreTest, InsertPlacesBeforeTheIndexOrAppends) {
    TfrEMFPages& store = *report.EMFPages;
    for (int marker : {1, 2, 3})
        store.AppendPage(*letterPage(marker));
    store.InsertPage(0, *letterPage(10));
    EXPECT_EQ(markers(), (std::vector{10, 1, 2, 3}));
    // Index 4 equals the page count and 9 lies beyond it; both append.
    store.InsertPage(4, *letterPage(11));
    store.InsertPage(9, *letterPage(12));
    EXPECT_EQ(markers(), (std::vector{10, 1, 2, 3, 11, 12}));
    EXPECT_THROW(store.InsertPage(-1, *letterPage(13)), ListIndexError);
    EXPECT_EQ(store.PageCount(), 6);
}

TEST_F(StoreTest, IndexesOutsideTheStoreRaiseTheListIndexError) {
    TfrEMFPages& store = *report.EMFPages;
    store.AppendPage(*letterPage(1));
    // With one page stored, these are the nearest invalid indexes on either side.
    for (int index : {-1, 1}) {
        EXPECT_THROW(store.PreparedPageAt(index), ListIndexError) << index;
        EXPECT_THROW(store.DeletePage(index), ListIndexError) << index;
    }
    try {
        store.PreparedPageAt(1);
    } catch (const ListIndexError& error) {
        EXPECT_STREQ(error.what(), "List index out of bounds (1)");
    }
    EXPECT_EQ(store.PageCount(), 1);
}

TEST_F(StoreTest, DeletingAPageFreesItsCachedPageAndMovesLaterPagesDown) {
    // An object that reports its end.
    struct Watched : TfrMemoView {
        explicit Watched(bool& flag) : freed(flag) {}
        ~Watched() override { freed = true; }
        // Refers to the test's own variable, which can still be read once the object is gone.
        bool& freed;
    };
    TfrEMFPages& store = *report.EMFPages;
    for (int marker : {1, 2, 3})
        store.AppendPage(*letterPage(marker));
    bool freed = false;
    auto cached = std::make_unique<TfrPage>();
    cached->ObjectList.push_back(std::make_unique<Watched>(freed));
    // The record takes ownership, so deleting it must also destroy the cached page and the object
    // in its list.
    store.PreparedPageAt(1).CachedPage = std::move(cached);
    store.DeletePage(1);
    EXPECT_TRUE(freed);
    EXPECT_EQ(markers(), (std::vector{1, 3}));
    store.ClearPages();
    EXPECT_EQ(store.PageCount(), 0);
}

TEST_F(StoreTest, AppendRaisesBeginPageOfTheCurrentThenTheOuterReport) {
    std::vector<std::string> calls;
    TfrReport outer;
    report.OnBeginPage = [&](std::int32_t n) { calls.push_back("current " + std::to_string(n)); };
    outer.OnBeginPage = [&](std::int32_t n) { calls.push_back("outer " + std::to_string(n)); };
    BuildPageIndex = 4;

    CurrentReport = &report;
    // With the same report in both roles, the event is raised once, not twice.
    OuterReport = &report;
    report.EMFPages->AppendPage(*letterPage(1));
    // The event carries BuildPageIndex, not the page's position in the store, which is 0 here.
    EXPECT_EQ(calls, (std::vector<std::string>{"current 4"}));

    calls.clear();
    OuterReport = &outer;
    report.EMFPages->AppendPage(*letterPage(2));
    EXPECT_EQ(calls, (std::vector<std::string>{"current 4", "outer 4"}));

    // Inserting is not building: no event.
    calls.clear();
    report.EMFPages->InsertPage(0, *letterPage(3));
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace fr
