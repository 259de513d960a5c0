// Prepared pages drawn from their page streams: unpacking on demand and releasing out of
// view, scale and offsets, the visible-area test on each kind of canvas, hit testing with
// the report's object events, packing back, and damaged page streams.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/CurrentState.h"
#include "document/ObjectFactory.h"
#include "document/PageStreamEntry.h"
#include "document/PageStreamError.h"
#include "document/ReportLibraryFixture.h"
#include "document/StreamStrings.h"
#include "document/TfrEMFPages.h"
#include "document/TfrGlobals.h"
#include "document/TfrMemoView.h"
#include "document/TfrPictureView.h"
#include "document/TfrReport.h"
#include "platform/Exception.h"
#include "platform/gdi/MemoryBitmap.h"
#include "platform/gdi/PainterCanvas.h"
#include "platform/gdi/RecordingCanvas.h"
#include "platform/printing/PlatformPrinter.h"
#include "support/Bytes.h"
#include "support/CanvasPixels.h"
#include "support/FakePrintSystem.h"
#include "support/PictureWriters.h"

namespace fr {
namespace {

using M = TfrPageMetrics;

// How a probe was last drawn.
struct Drawing {
    // Copied from the object's Name, so a test can tell which probes were drawn and in what order.
    std::string name;
    // Device pixels per report unit. Paper 758 units wide drawn into 379 pixels gives a scaleX of
    // 0.5.
    double scaleX, scaleY;
    // The top left corner of the target rectangle, in device pixels.
    std::int32_t offsetX, offsetY;
    // 1 when the canvas belongs to the running print job, 0 for screens, bitmaps and metafiles.
    std::uint8_t toPrinter;
};

// Shared by all probes, because the objects that get drawn are new ones created from the page
// stream and a test holds no pointer to them. It grows across drawings, so a test that draws twice
// clears it in between or expects both rounds.
std::vector<Drawing> drawings;

// An add-in object that notes every drawing of it; named "fails" it raises while drawn,
// named "unwritable" while written.
class ProbeView : public TfrView {
public:
    // Must equal the name registered in SetUp: an add-in entry in the page stream carries its
    // class name, and the reader finds the factory by it.
    const char* className() const override { return "TfrProbeView"; }
    void Paint(fr::Canvas& canvas) override {
        PrepareDraw(canvas);
        // Raised before the drawing is noted, so a failing probe leaves no entry in drawings.
        if (Name == "fails") throw Exception("the probe cannot be drawn");
        drawings.push_back(
            {Name, DeviceScaleX, DeviceScaleY, DeviceOffsetX, DeviceOffsetY, ToPrinter});
    }
    void WriteRecord(Stream& stream) override {
        // Raised before the base class writes any of the record, which lets a test interrupt
        // packing with a sound object ahead in the list.
        if (Name == "unwritable") throw StreamWriteError();
        TfrView::WriteRecord(stream);
    }
};

// Builds a probe with bounds given as left, top, width and height. The right edge is therefore
// left + width: probe("x", 281, 320, 10, 10) ends at 291.
std::unique_ptr<TfrView> probe(std::string name, std::int32_t left, std::int32_t top,
                               std::int32_t width, std::int32_t height) {
    auto object = std::make_unique<ProbeView>();
    // Marks the entry as an add-in one, the kind that is read back through the registered class
    // name.
    object->ObjectType = kAddInObject;
    object->Name = std::move(name);
    object->SetBounds(left, top, width, height);
    return object;
}

// Reduces the noted drawings to their names and keeps the drawing order, so comparisons check
// order and repetition as well as presence.
std::vector<std::string> drawnNames() {
    std::vector<std::string> names;
    for (const Drawing& d : drawings)
        names.push_back(d.name);
    return names;
}

// Owns a report whose EMFPages is the page store under test. The helpers append pages by writing
// their streams, so what a test draws has been through the reader first.
class PageDrawingTest : public test::ReportLibraryTest {
protected:
    void SetUp() override {
        test::ReportLibraryTest::SetUp();
        // Without this factory, reading a probe back would end in ClassNotFoundError.
        RegisterAddInClass("TfrProbeView", []() -> std::unique_ptr<TfrView> {
            return std::make_unique<ProbeView>();
        });
        drawings.clear();
    }
    void TearDown() override {
        // Lets the pages and their objects go while the fixture and the class registration are
        // still in place.
        report.EMFPages->ClearPages();
        // Forgets the probe class again; the registry is global and SetUp registers the class anew
        // for each test.
        AddInClassCount = 0;
        // These globals outlive the test, while the page they point to belongs to the report or,
        // in the auto-width test, to a local variable. Left set, they would dangle in the next
        // test.
        CurrentPage = nullptr;
        CurrentObject = nullptr;
        // DrawPage leaves the mode at 1, which must not leak into the next test.
        DocumentMode = 0;
        test::ReportLibraryTest::TearDown();
    }

    // Appends a visible A4 page (758 × 1071 report units on the virtual printer, printable
    // from 18 to 740 across and 18 to 1053 down) whose page stream holds the objects.
    int addPage(std::vector<std::unique_ptr<TfrView>> objects, std::uint16_t useMargins = 0xFFFF) {
        // 2100 × 2970 is A4 in tenths of a millimetre.
        TfrPage page(9, 2100, 2970, 0xFFFF, 0);
        page.UseMargins = useMargins;
        store().AppendPage(page);
        // The record is looked up after appending, as the last page. Only object entries are
        // written to its stream here, so AppendPage is relied on to have begun it with the version
        // byte.
        TfrPreparedPage& record = store().PreparedPageAt(store().PageCount() - 1);
        for (auto& object : objects)
            WriteObjectEntry(record.PageStream, *object);
        // A page that is not visible is neither read nor drawn by DrawPage.
        record.Visible = 1;
        return store().PageCount() - 1;
    }
    // Appends a visible A4 page whose page stream is these bytes.
    int addPageStream(const std::vector<std::uint8_t>& stream) {
        // setBytes replaces the whole stream, version byte included, so callers supply that byte
        // themselves: 0x18 for version 24, or 21 for the older form.
        const int index = addPage({});
        store().PreparedPageAt(index).PageStream.setBytes(stream);
        return index;
    }
    // The page stream of one probe, without its version byte.
    static std::vector<std::uint8_t> probeEntry(const std::string& name) {
        // A bare entry can be joined with others behind a single version byte, which is how the
        // damage tests put their streams together.
        MemoryStream stream;
        WriteObjectEntry(stream, *probe(name, 10, 10, 10, 10));
        return stream.takeBytes();
    }

    TfrEMFPages& store() { return *report.EMFPages; }
    TfrPreparedPage& record(int index) { return store().PreparedPageAt(index); }

    TfrReport report;
};

// A page out of view with nothing cached costs no reading. Its stream holds version 24 and an
// unknown type code 7, so any attempt to read it would surface as an exception.
TEST_F(PageDrawingTest, AHiddenPageWithoutCachedPageIsNotEvenRead) {
    const int index = addPageStream(test::bytes("18 07 ff ff"));  // damaged: reading it would raise
    record(index).Visible = 0;
    RecordingCanvas canvas;
    store().DrawPage(index, canvas, {0, 0, 758, 1071});
    EXPECT_EQ(record(index).CachedPage, nullptr);
    EXPECT_TRUE(canvas.records().empty());
    // The mode is set even though the page itself was skipped.
    EXPECT_EQ(DocumentMode, 1);

    // Valid indexes run from 0 to PageCount() - 1, so both -1 and PageCount() are refused, in
    // drawing and in hit testing alike.
    EXPECT_THROW(store().DrawPage(-1, canvas, {}), ListIndexError);
    EXPECT_THROW(store().DrawPage(store().PageCount(), canvas, {}), ListIndexError);
    Qt::CursorShape cursor = Qt::ArrowCursor;
    EXPECT_THROW(store().HitTest(store().PageCount(), {0, 0}, true, cursor), ListIndexError);
}

// Follows CachedPage through its life: created by the first drawing in view, released by a drawing
// after Visible was cleared, and created again from the stream when the page returns.
TEST_F(PageDrawingTest, OnlyPagesInViewHoldObjects) {
    for (int i = 0; i < 3; ++i) {
        std::vector<std::unique_ptr<TfrView>> objects;
        objects.push_back(probe("page" + std::to_string(i), 10, 10, 10, 10));
        addPage(std::move(objects));
    }
    RecordingCanvas canvas;
    for (int i = 0; i < 3; ++i)
        store().DrawPage(i, canvas, {0, 0, 758, 1071});
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"page0", "page1", "page2"}));
    EXPECT_EQ(CurrentPage, record(2).CachedPage.get());

    // Pages 1 and 3 scroll out of view: the next drawing releases them.
    record(0).Visible = 0;
    // Clearing Visible releases nothing by itself; the objects go when DrawPage next meets the
    // page.
    record(2).Visible = 0;
    for (int i = 0; i < 3; ++i)
        store().DrawPage(i, canvas, {0, 0, 758, 1071});
    EXPECT_EQ(record(0).CachedPage, nullptr);
    ASSERT_NE(record(1).CachedPage, nullptr);
    EXPECT_EQ(record(2).CachedPage, nullptr);
    // The second round adds just "page1", since the two hidden pages are released without being
    // drawn.
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"page0", "page1", "page2", "page1"}));
    // Page 2, drawn last, is current with its object; released, neither is left so.
    EXPECT_EQ(CurrentPage, record(1).CachedPage.get());
    // CurrentPage points into the cached page that is about to be released, so the release has to
    // clear it and CurrentObject, or both would dangle.
    record(1).Visible = 0;
    store().DrawPage(1, canvas, {0, 0, 758, 1071});
    EXPECT_EQ(record(1).CachedPage, nullptr);
    EXPECT_EQ(CurrentPage, nullptr);
    EXPECT_EQ(CurrentObject, nullptr);

    // Drawn again in view, the page is read again from its bytes.
    record(0).Visible = 1;
    // The release left the page stream untouched, which is what makes reading it a second time
    // possible.
    store().DrawPage(0, canvas, {0, 0, 758, 1071});
    EXPECT_EQ(drawings.back().name, "page0");
}

// The scale is the target size divided by the paper size, separately for each axis, and the offset
// is the target's top left corner. For the second case that is (479 - 100) / 758 = 0.5 across and
// (586 - 50) / 1071, slightly more than 0.5, down.
TEST_F(PageDrawingTest, ThePaperFillsTheTargetRectangle) {
    std::vector<std::unique_ptr<TfrView>> objects;
    objects.push_back(probe("first", 0, 0, 100, 100));
    objects.push_back(probe("second", 600, 900, 100, 100));
    const int index = addPage(std::move(objects));
    // The expected scales are worked out from this paper size, so a change in it should stop the
    // test here and not show up as wrong scales.
    ASSERT_EQ(record(index).Metrics[M::PaperWidthUnits], 758);
    ASSERT_EQ(record(index).Metrics[M::PaperHeightUnits], 1071);
    struct Case {
        Rect target;
        double scaleX, scaleY;
        std::int32_t offsetX, offsetY;
    };
    for (const Case& c : {
             Case{{0, 0, 758, 1071}, 1.0, 1.0, 0, 0},
             Case{{100, 50, 479, 586}, 0.5, 536.0 / 1071, 100, 50},
         }) {
        // The same page is drawn for both cases; without clearing, the second would also see the
        // first one's drawings.
        drawings.clear();
        RecordingCanvas canvas;
        store().DrawPage(index, canvas, c.target);
        ASSERT_EQ(drawnNames(), (std::vector<std::string>{"first", "second"}));
        for (const Drawing& d : drawings) {
            EXPECT_DOUBLE_EQ(d.scaleX, c.scaleX) << d.name;
            EXPECT_DOUBLE_EQ(d.scaleY, c.scaleY) << d.name;
            EXPECT_EQ(d.offsetX, c.offsetX) << d.name;
            EXPECT_EQ(d.offsetY, c.offsetY) << d.name;
            EXPECT_EQ(d.toPrinter, 0) << d.name;
        }
    }
}

// Checks the mapping on painted pixels with an ordinary text object, where the probes only report
// the numbers they were given.
TEST_F(PageDrawingTest, RealObjectsLandWhereTheScalePutsThem) {
    auto memo = std::make_unique<TfrMemoView>();
    memo->SetBounds(100, 100, 200, 50);
    memo->FrameTyp = kFrameAllSides;
    memo->FrameWidth = 2;
    // The stream is written from WorkingText and the object read back has these lines in Memo.
    memo->WorkingText = {"Framed"};
    std::vector<std::unique_ptr<TfrView>> objects;
    objects.push_back(std::move(memo));
    const int index = addPage(std::move(objects));
    const QImage image = test::paintImage(479, 586, [&](Canvas& canvas) {
        store().DrawPage(index, canvas, {100, 50, 479, 586});
    });
    // Half size from (100, 50): the frame runs from (150, 100) to (250, 125).
    const Rect ink = test::inkBounds(image);
    // One pixel of tolerance covers rounding and the width of the frame line, 2 units or about 1
    // pixel at this scale.
    EXPECT_NEAR(ink.left, 150, 1);
    EXPECT_NEAR(ink.top, 100, 1);
    EXPECT_NEAR(ink.right, 250, 1);
    EXPECT_NEAR(ink.bottom, 125, 1);
}

// Objects just outside a clip of (300, 300, 400, 400) on each side, 9 or 11 pixels away.
std::vector<std::unique_ptr<TfrView>> objectsAroundTheClip() {
    // Distances are measured between facing edges. "left 9" ends at 281 + 10 = 291, 9 short of
    // 300, and "right 9" starts at 409, 9 past 400. The other coordinate stays between 300 and
    // 400, so one side alone decides each case.
    std::vector<std::unique_ptr<TfrView>> objects;
    objects.push_back(probe("left 9", 281, 320, 10, 10));
    objects.push_back(probe("left 11", 279, 340, 10, 10));
    objects.push_back(probe("right 9", 409, 320, 10, 10));
    objects.push_back(probe("right 11", 411, 340, 10, 10));
    objects.push_back(probe("top 9", 320, 281, 10, 10));
    objects.push_back(probe("top 11", 340, 279, 10, 10));
    objects.push_back(probe("bottom 9", 320, 409, 10, 10));
    objects.push_back(probe("bottom 11", 340, 411, 10, 10));
    return objects;
}

// Both lists keep the order in which objectsAroundTheClip adds the probes, because the comparison
// with drawnNames depends on order.
const std::vector<std::string> kWithin9{"left 9", "right 9", "top 9", "bottom 9"};
const std::vector<std::string> kAll{"left 9", "left 11", "right 9",  "right 11",
                                    "top 9",  "top 11",  "bottom 9", "bottom 11"};

// An object is still drawn when it lies up to about 10 pixels outside the clip: those 9 away
// appear and those 11 away do not. The target equals the paper size, so the scale is 1 and a
// report unit is a pixel.
TEST_F(PageDrawingTest, OnScreenAndBitmapsObjectsOutsideTheClipBy10PixelsAreSkipped) {
    const int index = addPage(objectsAroundTheClip());
    const Rect clip{300, 300, 400, 400};
    {
        // The device kind makes this recording canvas count as a screen; the default one used
        // further down counts as a metafile.
        RecordingCanvas screen({DeviceKind::Screen, 96, 96, 800, 1200});
        screen.intersectClipRect(clip);
        store().DrawPage(index, screen, {0, 0, 758, 1071});
        EXPECT_EQ(drawnNames(), kWithin9) << "screen";
    }
    drawings.clear();
    // The same rule on a real raster canvas, whose clip is taken from the painter and not from a
    // recorder.
    test::paintImage(800, 1200, [&](Canvas& bitmap) {
        bitmap.intersectClipRect(clip);
        store().DrawPage(index, bitmap, {0, 0, 758, 1071});
    });
    EXPECT_EQ(drawnNames(), kWithin9) << "bitmap";
}

// Metafiles and the print job get the whole page whatever their clip is, so the same eight probes
// that are filtered on screen are all expected here.
TEST_F(PageDrawingTest, OnMetafilesAndThePrintJobEveryObjectIsDrawn) {
    // A system printer whose jobs go to a file, so that a job can run.
    QTemporaryDir folder;
    // The report printer that is running is ended before another is installed, and started again
    // before the page is added and drawn.
    EndReportPrinter();
    auto system = std::make_unique<test::FakePrintSystem>();
    system->printerList = {test::FakePrintSystem::officePrinter("Office")};
    system->pdfPath = folder.filePath("job.pdf").toStdString();
    installPrinter(std::make_unique<PlatformPrinter>(std::move(system)));
    StartReportPrinter();

    const int index = addPage(objectsAroundTheClip());
    const Rect clip{300, 300, 400, 400};
    // No device is given, so this stands for a metafile; the clip set on it must have no effect on
    // which objects are drawn.
    RecordingCanvas metafile;
    metafile.intersectClipRect(clip);
    store().DrawPage(index, metafile, {0, 0, 758, 1071});
    EXPECT_EQ(drawnNames(), kAll) << "metafile";
    for (const Drawing& d : drawings)
        EXPECT_EQ(d.toPrinter, 0) << d.name;

    // The job has to be running before its canvas is taken and drawn on.
    Printer().beginDoc();
    {
        // The inner block ends the life of this canvas before endDoc finishes the job it paints
        // on.
        PainterCanvas job(Printer().canvas());
        job.intersectClipRect(clip);
        drawings.clear();
        store().DrawPage(index, job, {0, 0, 758, 1071});
        EXPECT_EQ(drawnNames(), kAll) << "print job";
        // On the job's canvas the objects also learn that they are being printed, unlike on the
        // metafile above.
        for (const Drawing& d : drawings)
            EXPECT_EQ(d.toPrinter, 1) << d.name;

        // Another printer-like canvas while the job runs is not the job's.
        RecordingCanvas other({DeviceKind::Printer, 600, 600, 4960, 7016});
        // Being of the Printer kind is not enough: this canvas is not the one the job draws on, so
        // the 10-pixel rule applies to it again.
        other.intersectClipRect(clip);
        drawings.clear();
        store().DrawPage(index, other, {0, 0, 758, 1071});
        EXPECT_EQ(drawnNames(), kWithin9) << "printer canvas outside the job";
    }
    Printer().endDoc();
}

// With a paper size of 0 there is no scale to divide by, so drawing and hit testing both give up
// before the page is even read, and CachedPage stays null.
TEST_F(PageDrawingTest, PaperOfZeroSizeDrawsAndHitsNothing) {
    std::vector<std::unique_ptr<TfrView>> objects;
    objects.push_back(probe("probe", 0, 0, 100, 100));
    const int index = addPage(std::move(objects));
    // Clears the metrics after the page was added, leaving its stream and its object intact.
    record(index).Metrics = {};
    bool clicked = false;
    // With a handler in place, a false result from HitTest cannot be put down to a missing one.
    report.OnObjectClick = [&](TfrView*) { clicked = true; };
    RecordingCanvas canvas;
    store().DrawPage(index, canvas, {0, 0, 758, 1071});
    Qt::CursorShape cursor = Qt::ArrowCursor;
    EXPECT_FALSE(store().HitTest(index, {5, 5}, true, cursor));
    EXPECT_TRUE(drawings.empty());
    EXPECT_FALSE(clicked);
    EXPECT_EQ(record(index).CachedPage, nullptr);
}

// The object later in the list is on top, so the search favours it where two overlap: (60, 60)
// lies in both probes and goes to "above", (10, 10) only in "below". The boolean argument selects
// a click (true) or a mouse move (false).
TEST_F(PageDrawingTest, HitTestRaisesTheEventOfTheTopmostObject) {
    std::vector<std::unique_ptr<TfrView>> objects;
    objects.push_back(probe("below", 0, 0, 100, 100));
    objects.push_back(probe("above", 50, 50, 100, 100));
    const int index = addPage(std::move(objects));
    std::vector<std::string> clicked;
    std::vector<std::string> over;
    report.OnObjectClick = [&](TfrView* view) { clicked.push_back(view->Name); };
    report.OnMouseOverObject = [&](TfrView* view, Qt::CursorShape& cursor) {
        over.push_back(view->Name);
        cursor = Qt::PointingHandCursor;
    };
    Qt::CursorShape cursor = Qt::ArrowCursor;
    EXPECT_TRUE(store().HitTest(index, {60, 60}, true, cursor));
    EXPECT_TRUE(store().HitTest(index, {10, 10}, true, cursor));
    // "above" covers 50 up to but not including 150 on both axes, so (150, 150) misses while (149,
    // 50) hits.
    EXPECT_FALSE(store().HitTest(index, {150, 150}, true, cursor));  // right and bottom edges out
    EXPECT_TRUE(store().HitTest(index, {149, 50}, true, cursor));
    EXPECT_EQ(clicked, (std::vector<std::string>{"above", "below", "above"}));
    // Clicks leave the cursor alone; only the mouse-over event receives it to change.
    EXPECT_EQ(cursor, Qt::ArrowCursor);

    EXPECT_TRUE(store().HitTest(index, {60, 60}, false, cursor));
    EXPECT_EQ(over, std::vector<std::string>{"above"});
    EXPECT_EQ(cursor, Qt::PointingHandCursor);
    // The page was read to be hit, and stays so.
    EXPECT_NE(record(index).CachedPage, nullptr);

    // Without a handler the object on top still hides the one below.
    report.OnObjectClick = nullptr;
    // The result tells whether an event was raised, not whether an object was found. The search
    // ends at "above" and does not go on to "below".
    EXPECT_FALSE(store().HitTest(index, {60, 60}, true, cursor));
    report.OnMouseOverObject = nullptr;
    EXPECT_FALSE(store().HitTest(index, {60, 60}, false, cursor));
    // The count is still 3: the two calls made without handlers reached none of the earlier ones.
    EXPECT_EQ(clicked.size(), 3u);
}

// With UseMargins 0 the page is squeezed from the full paper into the printable area, and hit
// testing has to follow the same mapping as drawing. Across, x becomes 18 + x × 722 / 758, so 0
// lands on 18 and 758 on 740.
TEST_F(PageDrawingTest, HitTestMapsAStretchedPageOntoThePrintableArea) {
    const auto objectsAt0 = [] {
        std::vector<std::unique_ptr<TfrView>> objects;
        // One object covers the whole paper, so its edges on the page are exactly the edges of the
        // mapped area.
        objects.push_back(probe("probe", 0, 0, 758, 1071));
        return objects;
    };
    const int useMargins = addPage(objectsAt0());
    const int stretched = addPage(objectsAt0(), 0);
    // The corner (18, 18) used in the cases comes from these offsets, so they are checked first.
    ASSERT_EQ(record(stretched).Metrics[M::OffsetXUnits], 18);
    ASSERT_EQ(record(stretched).Metrics[M::OffsetYUnits], 18);
    // An empty handler is enough: without one HitTest returns false even over an object.
    report.OnObjectClick = [](TfrView*) {};
    struct Case {
        int page;
        Point point;
        bool hit;
    };
    // Stretched: (0, 0, 758, 1071) becomes (18, 18, 740, 1053).
    for (const Case& c : {
             // The points sit on both sides of each edge. Left and top edges belong to the object,
             // right and bottom do not: 739 hits and 740 misses.
             Case{useMargins, {0, 0}, true},
             Case{useMargins, {757, 1070}, true},
             Case{stretched, {17, 18}, false},
             Case{stretched, {18, 17}, false},
             Case{stretched, {18, 18}, true},
             Case{stretched, {739, 1052}, true},
             Case{stretched, {740, 500}, false},
             Case{stretched, {500, 1053}, false},
         }) {
        Qt::CursorShape cursor = Qt::ArrowCursor;
        EXPECT_EQ(store().HitTest(c.page, c.point, true, cursor), c.hit)
            << "page " << c.page << " at " << c.point.x << ", " << c.point.y;
    }
}

// A full round trip: read the page, change the live objects, pack them into the stream and read
// them back. Edits made between unpacking and packing must survive, for built-in and add-in
// classes alike.
TEST_F(PageDrawingTest, PackedPagesReadBackAsTheyWere) {
    auto memo = std::make_unique<TfrMemoView>();
    memo->Name = "Memo1";
    memo->SetBounds(20, 30, 200, 40);
    memo->WorkingText = {"as built"};
    std::vector<std::unique_ptr<TfrView>> objects;
    objects.push_back(std::move(memo));
    objects.push_back(probe("probe", 300, 30, 50, 50));
    const int index = addPage(std::move(objects));
    store().UnpackPage(index);
    auto& unpacked = static_cast<TfrMemoView&>(*record(index).CachedPage->ObjectList[0]);
    EXPECT_EQ(unpacked.Memo, StringList{"as built"});
    // Edits go to Memo, the text of the live object, and must be what packing writes.
    unpacked.Memo = {"edited", "second line"};
    unpacked.Left = 25;

    // Stands for an older page having been read before. Packing must write the current format
    // whatever version this global was left at, so the first byte and the global both end at 24.
    StreamVersion = 21;
    store().PackPage(index);
    EXPECT_EQ(record(index).PageStream.view()[0], 24);
    EXPECT_EQ(StreamVersion, 24);
    store().UnpackPage(index);
    const auto& objectsBack = record(index).CachedPage->ObjectList;
    ASSERT_EQ(objectsBack.size(), 2u);
    // The dynamic_cast also proves that the entry came back as a text object; it would throw for
    // another class.
    const auto& back = dynamic_cast<const TfrMemoView&>(*objectsBack[0]);
    EXPECT_EQ(back.Name, "Memo1");
    EXPECT_EQ(back.Memo, (StringList{"edited", "second line"}));
    EXPECT_EQ(back.Left, 25);
    EXPECT_EQ(back.Width, 200);
    EXPECT_EQ(objectsBack[1]->className(), std::string("TfrProbeView"));
    EXPECT_EQ(objectsBack[1]->Name, "probe");
}

// The stream is the lasting copy of the page, so packing replaces it only once a complete new one
// has been written.
TEST_F(PageDrawingTest, PackingWithoutLiveObjectsOrFailingKeepsThePageStream) {
    std::vector<std::unique_ptr<TfrView>> objects;
    objects.push_back(probe("probe", 300, 30, 50, 50));
    const int index = addPage(std::move(objects));
    const std::vector<std::uint8_t> before = record(index).PageStream.bytes();
    // The page was never unpacked, so there are no objects to write; packing now must not be taken
    // as packing an empty page.
    store().PackPage(index);
    EXPECT_EQ(record(index).PageStream.bytes(), before);

    store().UnpackPage(index);
    // The sound probe comes first in the list, so the failure strikes with part of the new stream
    // possibly written already.
    record(index).CachedPage->ObjectList.push_back(probe("unwritable", 0, 0, 1, 1));
    EXPECT_THROW(store().PackPage(index), StreamWriteError);
    EXPECT_EQ(record(index).PageStream.bytes(), before);
}

// Text with automatic width gets its real width when it is first drawn. Unpacking settles it
// beforehand, so that hit testing and later drawings work with the final bounds; the expected
// width comes from drawing an equal object by hand.
TEST_F(PageDrawingTest, UnpackingSettlesTheWidthOfAutoWidthText) {
    const auto autoWidthMemo = [] {
        auto memo = std::make_unique<TfrMemoView>();
        memo->SetBounds(20, 30, 5, 20);
        memo->Flags |= kFlagAutoWidth;
        memo->WorkingText = {"A line much wider than five units"};
        return memo;
    };
    DocumentMode = 1;  // as showing the report leaves it
    // What one drawing makes of it.
    TfrPage reference(9, 2100, 2970, 0xFFFF, 0);
    // Painted outside a store, the object needs a current page set for it. This one is local to
    // the test, and TearDown resets the pointer.
    CurrentPage = &reference;
    auto drawn = autoWidthMemo();
    // Does by hand what reading from the stream does, as the text is drawn from Memo.
    drawn->Memo = drawn->WorkingText;
    drawn->Paint(MeasureBitmap->canvas());
    // Guards the comparison below: had drawing left the width at 5, an unpacking that settles
    // nothing would pass as well.
    ASSERT_GT(drawn->Width, 100);

    std::vector<std::unique_ptr<TfrView>> objects;
    objects.push_back(autoWidthMemo());
    const int index = addPage(std::move(objects));
    store().UnpackPage(index);
    EXPECT_EQ(record(index).CachedPage->ObjectList[0]->Width, drawn->Width);
}

// Each case puts a sound entry first and damage after it. The error must carry the page number,
// and the objects read up to the damage must remain usable.
TEST_F(PageDrawingTest, DamageEndsReadingWithAnErrorNamingThePageAndKeepsWhatWasRead) {
    const std::vector<std::uint8_t> good = probeEntry("good");
    // A picture whose graphic would end far beyond the page stream.
    MemoryStream picture;
    {
        TfrPictureView view;
        view.Name = "Photo";
        WriteObjectEntry(picture, view);
    }
    std::vector<std::uint8_t> pictureEntry = picture.takeBytes();
    // The last four bytes hold the end offset with the low byte first. They become ff ff ff 7f, or
    // 2147483647, the largest positive 32-bit value and far beyond the end of the stream.
    std::fill(pictureEntry.end() - 4, pictureEntry.end() - 1, 0xff);  // its end offset
    pictureEntry.back() = 0x7f;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> rest;  // after the good entry
        std::string message;
    };
    for (const Case& c : {
             Case{"unknown type code", test::concat({test::bytes("07"), good}),
                  "Page 2 of the report is damaged: Unknown object type 7 in page stream"},
             Case{"entry cut short",
                  {good.begin(), good.end() - 3},
                  "Page 2 of the report is damaged: Stream read error"},
             Case{"picture ending outside the stream", test::concat({pictureEntry, good}),
                  "Page 2 of the report is damaged: The picture data of Photo ends at"},
         }) {
        SCOPED_TRACE(c.what);
        store().ClearPages();
        // A blank page in front gives the damaged one index 1, so the message must say "Page 2":
        // it counts from 1 while pageIndex() counts from 0.
        addPage({});
        const int index = addPageStream(test::concat({test::bytes("18"), good, c.rest}));
        RecordingCanvas canvas;
        drawings.clear();
        try {
            store().DrawPage(index, canvas, {0, 0, 758, 1071});
            ADD_FAILURE() << "no error";
        } catch (const PageStreamError& error) {
            // Only the beginning is compared, since the picture message goes on with details of
            // the offsets.
            EXPECT_EQ(std::string(error.what()).substr(0, c.message.size()), c.message);
            EXPECT_EQ(error.pageIndex(), 1);
        }
        // The object before the damage is drawn before the error, and stays, so it is drawn
        // from now on without one.
        EXPECT_EQ(drawnNames(), std::vector<std::string>{"good"});
        ASSERT_NE(record(index).CachedPage, nullptr);
        EXPECT_EQ(record(index).CachedPage->ObjectList.size(), 1u);
        drawings.clear();
        // The page is cached with what could be read, so the second drawing does not read the
        // stream again and meets no error.
        EXPECT_NO_THROW(store().DrawPage(index, canvas, {0, 0, 758, 1071}));
        EXPECT_EQ(drawnNames(), std::vector<std::string>{"good"});
    }
}

// A class nobody registered raises ClassNotFoundError and not the damage error, because the stream
// itself may be sound.
TEST_F(PageDrawingTest, UnregisteredClassesAndEmptyStreamsAreNoDamage) {
    const std::vector<std::uint8_t> good = probeEntry("good");
    MemoryStream unknown;
    // The entry stops after the type code and class name; the reader fails on looking up the name,
    // before it would need a record.
    unknown.writeU8(kAddInObject);
    WriteLenString(unknown, "TfrNotHere");
    const int missing = addPageStream(test::concat({test::bytes("18"), good, unknown.takeBytes()}));
    EXPECT_THROW(store().UnpackPage(missing), ClassNotFoundError);
    // As with damage, the object read before the failure is kept.
    EXPECT_EQ(record(missing).CachedPage->ObjectList.size(), 1u);
    // Each page names the classes missing from it, not those of the pages read before.
    MemoryStream other;
    other.writeU8(kAddInObject);
    WriteLenString(other, "TfrNorHere");
    const int second = addPageStream(test::concat({test::bytes("18"), other.takeBytes()}));
    try {
        store().UnpackPage(second);
        ADD_FAILURE() << "no error";
    } catch (const ClassNotFoundError& error) {
        // Each missing name is followed by a carriage return. The first page's "TfrNotHere" would
        // stand in front if the text were not begun afresh for every page.
        EXPECT_STREQ(error.what(), "TfrNorHere\r");
    }
    EXPECT_EQ(ErrorText, "TfrNorHere\r");

    // A page read from compressed file data has no bytes; one of only its version no objects.
    for (const auto& stream : {std::vector<std::uint8_t>{}, test::bytes("18")}) {
        // Both streams give a page that is cached but has no objects, which differs from a page
        // that was not read at all.
        const int empty = addPageStream(stream);
        RecordingCanvas canvas;
        store().DrawPage(empty, canvas, {0, 0, 758, 1071});
        ASSERT_NE(record(empty).CachedPage, nullptr);
        EXPECT_TRUE(record(empty).CachedPage->ObjectList.empty());
    }
}

// An error while drawing, unlike one while reading, comes back with each drawing, because the
// failing object stays in the cached page. The probes behind it are not reached either time.
TEST_F(PageDrawingTest, AnObjectThatFailsToDrawStopsTheDrawingEveryTime) {
    std::vector<std::unique_ptr<TfrView>> objects;
    objects.push_back(probe("first", 0, 0, 10, 10));
    objects.push_back(probe("fails", 20, 0, 10, 10));
    objects.push_back(probe("last", 40, 0, 10, 10));
    const int index = addPage(std::move(objects));
    RecordingCanvas canvas;
    for (int time = 0; time < 2; ++time) {
        drawings.clear();
        EXPECT_THROW(store().DrawPage(index, canvas, {0, 0, 758, 1071}), Exception);
        EXPECT_EQ(drawnNames(), std::vector<std::string>{"first"});
    }
}

// A text object of a version-21 page stream (no name, no record version, compact) whose
// lines, in the old form, are count carriage returns: nothing but a line each.
std::vector<std::uint8_t> oldFormLinesPage(std::size_t count) {
    // The version and type code; geometry, flags and frame (30) and fill (4); the lines and
    // the 0 that ends them; the font: an empty name, then size, style, colour, alignment and
    // charset (16).
    constexpr std::size_t kLinesAt = 2 + 30 + 4;
    // Filled with zeros, which already supply the geometry, the end of the lines and the empty
    // font name. Only the version, the type code and the carriage returns are set; a count of
    // 1,000,000 gives 1,000,054 bytes.
    std::vector<std::uint8_t> page(kLinesAt + count + 1 + 1 + 16, 0);
    page[0] = 21;
    page[1] = kMemoObject;
    std::fill_n(page.begin() + kLinesAt, count, std::uint8_t{13});
    return page;
}

// A picture object holding the JPEG.
std::unique_ptr<TfrView> jpegPicture(const std::vector<std::uint8_t>& jpeg) {
    // Gives the picture object a graphic of its own, loaded from the bytes; the object owns it
    // once setGraphic has taken it.
    auto picture = std::make_unique<TfrPictureView>();
    picture->SetBounds(20, 20, 300, 300);
    auto graphic = Picture::makeGraphic(GraphicKind::Jpeg);
    graphic->loadFromBytes(jpeg);
    picture->Picture.setGraphic(std::move(graphic));
    return picture;
}

// The page stream of these objects.
std::vector<std::uint8_t> pageStreamOf(std::vector<std::unique_ptr<TfrView>> objects) {
    // Starts with the version byte, as a complete page stream must, so the result can go straight
    // to addPageStream.
    MemoryStream stream;
    WritePageStreamVersion(stream);
    for (auto& object : objects)
        WriteObjectEntry(stream, *object);
    return stream.takeBytes();
}

// A small stream can expand to a great deal of memory, so each page has limits on decoded pictures
// and on text lines. Passing one is reported as damage to that page alone, and the pages beside it
// keep working.
TEST_F(PageDrawingTest, APageThatWouldDecodeToTooMuchMemoryIsDamagedAndTheOthersShow) {
    const int plain = addPage({});
    // As many lines as a page may hold.
    const int fine = addPageStream(oldFormLinesPage(1'000'000));
    // Exactly 1,000,000 lines is still accepted; the limit refuses what goes beyond it.
    store().UnpackPage(fine);
    // JPEGs of 8190 × 8190 pixels: a few hundred kilobytes that decode to 192 MB each.
    const std::vector<std::uint8_t> huge = test::writeBlankJpeg(8190, 8190);
    std::vector<std::unique_ptr<TfrView>> pictures;
    pictures.push_back(probe("good", 10, 10, 10, 10));
    pictures.push_back(jpegPicture(huge));
    pictures.push_back(jpegPicture(huge));
    struct Case {
        const char* what;
        std::vector<std::uint8_t> stream;
        std::string message;
        std::size_t kept;  // objects read before the limit
    };
    for (const Case& c : {
             Case{"two 8190 x 8190 JPEGs", pageStreamOf(std::move(pictures)),
                  "Page 3 of the report is damaged: it would need more than 256 MB for pictures",
                  2},
             Case{"20 MB of carriage returns as old-form lines", oldFormLinesPage(20'000'000),
                  "Page 3 of the report is damaged: it would hold more than 1000000 text lines", 0},
         }) {
        SCOPED_TRACE(c.what);
        // Removes the page of the previous case, so the new one again gets index 2 and the message
        // "Page 3".
        if (store().PageCount() > 2) store().DeletePage(2);
        const int index = addPageStream(c.stream);
        RecordingCanvas canvas;
        try {
            store().DrawPage(index, canvas, {0, 0, 758, 1071});
            ADD_FAILURE() << "no error";
        } catch (const PageStreamError& error) {
            EXPECT_EQ(error.message(), c.message);
        }
        EXPECT_EQ(record(index).CachedPage->ObjectList.size(), c.kept);
        // The pages beside it show as before.
        EXPECT_NO_THROW(store().DrawPage(plain, canvas, {0, 0, 758, 1071}));
        // This page is still held with its object: the failure next to it did not make the store
        // drop it.
        EXPECT_EQ(record(fine).CachedPage->ObjectList.size(), 1u);
    }
}

// Besides the limit for each page there is one for all pages held at once. What a page uses counts
// while its objects live and is given back when they are released or the page is deleted.
TEST_F(PageDrawingTest, PagesHeldAtOnceShareTheStoresBudget) {
    // A picture of 600 × 600 pixels decodes to 1.03 MB: two fit 4 MB, not 2 MB.
    std::vector<std::unique_ptr<TfrView>> objects;
    objects.push_back(jpegPicture(test::writeBlankJpeg(600, 600)));
    const std::vector<std::uint8_t> page = pageStreamOf(std::move(objects));
    // 600 × 600 × 3 bytes are 1.03 MB, so one page fits the 2 MB set here and two, at 2.06 MB, do
    // not.
    store().StoreDecodeLimits.pictureBytes = 2 * TfrEMFPages::kMegabyte;
    const int first = addPageStream(page);
    const int second = addPageStream(page);
    RecordingCanvas canvas;
    store().DrawPage(first, canvas, {0, 0, 758, 1071});
    try {
        store().UnpackPage(second);
        ADD_FAILURE() << "no error";
    } catch (const PageStreamError& error) {
        EXPECT_EQ(error.message(),
                  "Page 2 of the report is damaged: with the pages held at once, it would need "
                  "more than 2 MB for pictures");
    }
    // A page that lets its objects go (out of view, or removed) leaves room for another.
    record(first).Visible = 0;
    // Drawing the page while hidden releases its objects, and their share with them; the target
    // rectangle plays no part.
    store().DrawPage(first, canvas, {});
    EXPECT_NO_THROW(store().UnpackPage(second));
    // A page inserted in front moves the former first page to index 1 and the second to index 2,
    // hence the + 1 below.
    store().InsertPage(0, TfrPage(9, 2100, 2970, 0xFFFF, 0));
    // The pages move up; their objects count as before.
    EXPECT_THROW(store().UnpackPage(first + 1), PageStreamError);
    // Deletes the page that holds the budget, after which the other one fits.
    store().DeletePage(second + 1);
    EXPECT_NO_THROW(store().UnpackPage(first + 1));
}

}  // namespace
}  // namespace fr
