// Band objects drawn on a designer's page at 100 %, the region a band covers with its caption
// tab, the band under an object and the placement that follows it in design mode, and the
// band names offered to the ChildBand and Master properties.
#include <gtest/gtest.h>

#include <QImage>

#include "document/DesignerFixture.h"
#include "document/TemplatePages.h"
#include "document/TfrBandView.h"
#include "document/TfrGlobals.h"
#include "document/TfrMemoView.h"
#include "document/TfrPages.h"
#include "document/TfrReport.h"
#include "platform/gdi/RecordingCanvas.h"
#include "support/CanvasPixels.h"

namespace fr {
namespace {

// The colours of a designer's bands: '.' white (and button highlight), 's' silver, 'f' button
// face, 'd' button shadow, '#' black, 'x' any other.
char colourAt(const QImage& image, int x, int y) {
    // QImage::pixel returns alpha in the top byte, so the mask leaves only red, green and blue to
    // decide the letter.
    switch (image.pixel(x, y) & 0xFFFFFF) {
        case 0xFFFFFF:
            return '.';
        case 0xC0C0C0:
            return 's';
        case 0xF0F0F0:
            return 'f';
        case 0xA0A0A0:
            return 'd';
        case 0x000000:
            return '#';
        default:
            return 'x';
    }
}

// One expected pixel. The reason is printed with the coordinates when the colour differs, so a
// failure can be understood without looking at the picture.
struct Pixel {
    int x, y;
    char colour;
    const char* why;
};

// Each pixel is an expectation of its own, so one call reports every wrong pixel instead of
// stopping at the first. The points must lie inside the image, because QImage::pixel has no
// defined result outside it.
void expectPixels(const QImage& image, std::initializer_list<Pixel> pixels) {
    for (const Pixel& p : pixels) {
        EXPECT_EQ(colourAt(image, p.x, p.y), p.colour) << p.why << " at " << p.x << "," << p.y;
    }
}

// The texts a recording drew, each with its position.
std::vector<std::string> texts(const RecordingCanvas& canvas) {
    std::vector<std::string> out;
    for (const CanvasRecord& record : canvas.records()) {
        if (const auto* text = std::get_if<record::Text>(&record)) {
            // The form is "x,y text", for example "4,83 Master data". Captions contain spaces
            // themselves, so whoever splits an entry must do it at the first space.
            out.push_back(std::to_string(text->position.x) + "," +
                          std::to_string(text->position.y) + " " + text->unicode().toStdString());
        }
    }
    return out;
}

// Bands are put on the fixture's page and drawn either into an image, to check pixels, or into a
// recording, to check calls. Both are drawn at scale 1.0, so that a report unit is a pixel and the
// expected numbers can be read as either.
class DesignerPageTest : public test::DesignerTest {
protected:
    // The page owns the band. The reference returned is good only until the band is taken off the
    // page, as ClearObjects does.
    TfrBandView& band(std::uint16_t frameTyp, std::int32_t left, std::int32_t top,
                      std::int32_t width, std::int32_t height) {
        auto& made = add<TfrBandView>(left, top, width, height);
        made.FrameTyp = frameTyp;
        return made;
    }
    // The image may be smaller than the paper; it then shows just the top left part, and
    // coordinates still count from the paper's corner.
    QImage draw(int width, int height) {
        return test::paintImage(width, height, [&](Canvas& canvas) { drawPage(canvas, 1.0); });
    }
    std::vector<std::string> recordedTexts() {
        RecordingCanvas canvas;
        drawPage(canvas, 1.0);
        return texts(canvas);
    }
};

TEST_F(DesignerPageTest, ABandIsDrawnAcrossThePaperWithItsCaptionTabAbove) {
    // Drawn from Left 0 and across the paper whatever its own left and width were.
    TfrBandView& data = band(kBandMasterData, 40, 30, 100, 40);
    // Drawing is what moves the band: Left 40 becomes 0 and Width 100 becomes 758, written back
    // into the object. The checks of Left and Width therefore have to come after this line.
    const QImage image = draw(260, 80);
    EXPECT_EQ(data.Left, 0);
    EXPECT_EQ(data.Width, 758) << "the paper width in report units";
    // The band's pattern is white where x + y is even, silver where it is odd.
    expectPixels(image, {
                            {2, 30, 'f', "the outline's top edge, over a white check"},
                            {0, 32, 'f', "the outline's left edge"},
                            {2, 70, 'f', "the outline's bottom edge at Top + Height"},
                            {1, 32, 's', "inside: a silver check (1 + 32 is odd)"},
                            {2, 32, '.', "inside: a white check"},
                            {2, 71, '.', "nothing below the outline"},
                            {10, 12, 'f', "the tab, 18 pixels above the band"},
                            {10, 11, '.', "nothing above the tab"},
                            {98, 20, 'd', "the tab's shadow at 100 - 2: the caption is short"},
                            {99, 20, '#', "the tab's dark edge at 100 - 1"},
                            {100, 20, '.', "the tab ends at its width"},
                            {98, 29, 'd', "the shadow runs down to the band's top"},
                            {98, 30, 'f', "the line's end point is not drawn: the outline shows"},
                            {200, 20, '.', "no tab beyond the caption"},
                        });
    // The caption "Master data" on the tab from (4, 13).
    const Rect ink = test::inkBounds(image.copy(0, 0, 98, 30));
    // The copied part ends at x 97 and y 29, which leaves out the tab's shadow at 98, its dark
    // edge at 99 and the band's outline from 30 down. The bounds are limits and not exact values,
    // since the glyphs depend on the font.
    EXPECT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left, 4);
    EXPECT_GE(ink.top, 13);
    EXPECT_LE(ink.bottom, 30);
}

TEST_F(DesignerPageTest, ACrossBandIsDrawnDownThePaperWithItsTabToTheLeft) {
    TfrBandView& cross = band(kBandCrossData, 300, 40, 50, 10);
    const QImage image = draw(360, 120);
    // The counterpart of a band across: here Top 40 becomes 0 and Height 10 becomes the paper's
    // height, while Left 300 and Width 50 decide where the band stands.
    EXPECT_EQ(cross.Top, 0);
    EXPECT_EQ(cross.Height, 1071) << "the paper height in report units";
    // The tab takes the 18 pixels from x 282 to 299, up to the band's left edge at 300. Its length
    // runs down the page, so the shadow and the dark edge are at y 98 and 99, where a band across
    // has them at x 98 and 99.
    expectPixels(image, {
                            {300, 2, 'f', "the outline's left edge"},
                            {290, 50, 'f', "the tab, 18 pixels left of the band"},
                            {281, 50, '.', "nothing left of the tab"},
                            {282, 50, '.', "the tab's highlight on its outer edge"},
                            {290, 98, 'd', "the tab's shadow at 100 - 2"},
                            {290, 99, '#', "its dark edge at 100 - 1"},
                            {290, 100, '.', "the tab ends at its width"},
                            {282, 0, 'f', "the highlight stops short of the band's top"},
                        });
    // The copy spans x 283 to 299 and y 0 to 97, which keeps out the highlight at 282, the shadow
    // at 98 and the band's outline at 300.
    const Rect ink = test::inkBounds(image.copy(283, 0, 17, 98));
    EXPECT_FALSE(ink.isEmpty()) << "the caption, rotated, on the tab";
}

TEST_F(DesignerPageTest, ColumnsAreDottedFromTheContentLeftAndOnlyAsFarAsTheBand) {
    TfrBandView& data = band(kBandMasterData, 0, 30, 0, 40);
    // Column i, counted from 0, starts at 18 + i * (100 + 20) and is 100 wide. The third therefore
    // runs from 18 + 240 = 258 to 358.
    data.Columns = 3;
    data.ColumnWidth = 100;
    data.ColumnGap = 20;
    RecordingCanvas canvas;
    drawPage(canvas, 1.0);
    std::string columns;
    // A rectangle record does not tell its pen, so the pen in effect is followed through the
    // recording. That separates the dotted columns from the band's outline, which is a rectangle
    // too.
    bool dotted = false;
    for (const CanvasRecord& record : canvas.records()) {
        if (const auto* pen = std::get_if<record::SetPen>(&record))
            dotted = pen->pen.style == PenStyle::Dot && pen->pen.color == kBlack;
        // The flag keeps its value until the next SetPen, so several columns drawn with one pen
        // are all collected.
        if (dotted && std::holds_alternative<record::Rectangle>(record))
            columns += describe(record) + "\n";
    }
    // The content area starts at the virtual printer's border of 18 units.
    EXPECT_EQ(columns,
              "Rectangle 18,30,118,70\nRectangle 138,30,238,70\nRectangle 258,30,358,70\n");

    // A damaged count draws the columns up to the band's right edge (758), not millions.
    data.Columns = 1000000;
    // The recording is a new one, so the rectangles of the first drawing are not counted again.
    RecordingCanvas many;
    drawPage(many, 1.0);
    const auto rectangles =
        std::count_if(many.records().begin(), many.records().end(),
                      [](auto& r) { return std::holds_alternative<record::Rectangle>(r); });
    // The columns start 120 apart: 18, 138, 258, 378, 498, 618 and 738. The last starts before 758
    // and is drawn although it would end at 838; the next would start at 858, so the drawing
    // stops. No pen is looked at here, which is why the outline is counted as well.
    EXPECT_EQ(rectangles, 1 + 7) << "the outline and the columns at 18 to 738";
}

TEST_F(DesignerPageTest, EveryBandTypeIsCaptionedWithItsName) {
    const char* const names[] = {
        "Report title",
        "Report summary",
        "Page header",
        "Page footer",
        "Master header",
        "Master data",
        "Master footer",
        "Detail header",
        "Detail data",
        "Detail footer",
        "Subdetail header",
        "Subdetail data",
        "Subdetail footer",
        "Overlay",
        "Column header",
        "Column footer",
        "Group header",
        "Group footer",
        "Cross header",
        "Cross data",
        "Cross footer",
        "Child",
        "None",
    };
    // The table above has entries 0 to 22. Types 23 and 24 lie beyond it and are expected to be
    // called "None" like 22, which is what the std::min below expresses.
    for (int type = 0; type <= 24; ++type) {
        // With the earlier band removed, the page holds a single band, and the recording must hold
        // exactly one caption.
        page->ClearObjects();
        TfrBandView& made = band(static_cast<std::uint16_t>(type), 100, 100, 50, 50);
        const std::string name = names[std::min(type, 22)];
        EXPECT_EQ(made.BandTypeName(), name);
        EXPECT_GE(made.BandCaptionWidth(), 100);
        const std::vector<std::string> drawn = recordedTexts();
        // This has to be an assertion that ends the test, because drawn[0] is read next.
        ASSERT_EQ(drawn.size(), 1u) << type;
        // Cross bands write upward on a tab to their left (from Left - 15), the others on a
        // tab above them (from Left + 4, Top - 17, Left being 0 once drawn).
        EXPECT_EQ(drawn[0].substr(drawn[0].find(' ') + 1), name);
        if (made.IsCrossBand()) {
            // The band is at Left 100, so the caption starts at 100 - 15 = 85. For a cross band
            // only the horizontal position is compared.
            EXPECT_EQ(drawn[0].substr(0, 3), "85,");
        } else {
            // The band was added at Left 100, but drawing moved it to 0, which gives x = 4; the y
            // is 100 - 17 = 83.
            EXPECT_EQ(drawn[0], "4,83 " + name);
        }
    }
}

TEST_F(DesignerPageTest, ACaptionTabIsAtLeast100WideAndElse8MoreThanItsName) {
    TfrBandView& child = band(kBandChild, 0, 100, 758, 20);
    EXPECT_EQ(child.BandCaptionWidth(), 100);
    // The table of names is global, so the entry is kept and put back at the end for the tests
    // that follow.
    const std::string saved = BandTypeNames[kBandChild];
    BandTypeNames[kBandChild] = "A child band with a caption far longer than any name";
    RecordingCanvas measuring;
    // The expected width is measured in Arial 8 with the report's charset. The equality below
    // holds only while BandCaptionWidth measures in a font that gives the same width.
    measuring.setFont(Font{"Arial", 8, {}, kBlack, ReportCharset});
    const std::int32_t nameWidth = measuring.textWidth(BandTypeNames[kBandChild]);
    // A name no wider than 100 could be hidden by the minimum width, and the check below would
    // then not show that the 8 units are added to the name.
    ASSERT_GT(nameWidth, 100);
    EXPECT_EQ(child.BandCaptionWidth(), nameWidth + 8);
    BandTypeNames[kBandChild] = saved;
}

TEST_F(DesignerPageTest, WithoutTabsTheCaptionIsWrittenInsideTheBand) {
    band(kBandMasterData, 0, 30, 758, 40);
    band(kBandCrossData, 300, 0, 50, 1071);
    // This switch is global. It is set back right after the drawing, before the expectation, so a
    // mismatch cannot leave it off for other tests.
    BandCaptionTabs = false;
    const std::vector<std::string> drawn = recordedTexts();
    BandCaptionTabs = true;
    // The band across writes at Left + 4 and Top + 2, so 30 gives 32. The cross band starts 2
    // units right of its left edge, at 302.
    EXPECT_EQ(drawn, (std::vector<std::string>{"4,32 Master data", "302,94 Cross data"}));
}

TEST_F(DesignerPageTest, TheRegionOfABandHoldsItsTab) {
    TfrBandView& data = band(kBandMasterData, 0, 30, 758, 40);
    TfrBandView& cross = band(kBandCrossData, 300, 0, 50, 1071);
    // The points come in pairs on either side of an edge, so that a region one unit too large or
    // too small fails.
    struct Case {
        const TfrBandView& band;
        bool grow;
        Point inside[3];
        Point outside[3];
    };
    // Not grown, the band from (0, 30) covers x 0 to 758 and y 30 to 70, both ends included, plus
    // the tab at x 0 to 99 and y 12 to 29. Grown, the band reaches from -10 to 767 and from 20 to
    // 79, but the tab stays as it was: (-1, 19) and (100, 11) are outside.
    const Case cases[] = {
        {data, false, {{0, 12}, {99, 29}, {758, 70}}, {{100, 12}, {0, 11}, {759, 70}}},
        {data, true, {{-10, 20}, {767, 79}, {99, 12}}, {{-1, 19}, {768, 79}, {100, 11}}},
        {cross, false, {{282, 0}, {282, 99}, {350, 1071}}, {{281, 0}, {282, 100}, {351, 1071}}},
    };
    for (const Case& c : cases) {
        const Region region = c.band.FrameRegion(c.grow);
        for (Point p : c.inside)
            EXPECT_TRUE(region.contains(p)) << c.band.BandTypeName() << " " << p.x << "," << p.y;
        for (Point p : c.outside)
            EXPECT_FALSE(region.contains(p)) << c.band.BandTypeName() << " " << p.x << "," << p.y;
    }
    // Without tabs the band covers what any object covers.
    BandCaptionTabs = false;
    const Rect plain = data.FrameRegion(false).boundingRect();
    BandCaptionTabs = true;
    // The rectangle's right and bottom are the first positions no longer covered: 0 + 758 + 1 =
    // 759 and 30 + 40 + 1 = 71.
    EXPECT_EQ(plain, (Rect{0, 30, 759, 71}));
}

TEST_F(DesignerPageTest, TheBandUnderAnObjectIsTheLastAroundItsTopLeftCorner) {
    TfrReport report;
    TfrPage& designed = test::addPage(report);
    auto& title = test::add<TfrBandView>(designed, "Title");
    title.SetBounds(0, 20, 758, 40);
    auto& data = test::add<TfrBandView>(designed, "Data");
    data.FrameTyp = kBandMasterData;
    data.SetBounds(0, 80, 758, 40);
    auto& overlay = test::add<TfrBandView>(designed, "Overlay");
    overlay.FrameTyp = kBandOverlay;
    overlay.SetBounds(0, 100, 758, 40);
    auto& memo = test::add<TfrMemoView>(designed, "Memo1");
    // The search runs over the designer's page, so the designer must be pointed at the page
    // holding these bands and not left on the fixture's page.
    designer.Page = &designed;
    struct Case {
        std::int32_t left, top;
        const TfrBandView* band;
        const char* why;
    };
    // Data covers y 80 to 120 and Overlay 100 to 140, so at 110 both qualify and the one later in
    // the page's list wins. At 90 only Data does.
    const Case cases[] = {
        {10, 20, &title, "on the band's top edge"},
        {10, 60, &title, "on its bottom edge"},
        {758, 40, &title, "on its right edge"},
        {759, 40, nullptr, "right of it"},
        {10, 70, nullptr, "between bands"},
        {10, 110, &overlay, "where two overlap: the later one"},
        {10, 90, &data, "where only one is"},
    };
    for (const Case& c : cases) {
        // Only the top left corner counts: at (758, 40) the object sticks out to 763 and still
        // belongs to the title band.
        memo.SetBounds(c.left, c.top, 5, 5);
        EXPECT_EQ(memo.BandUnderObject(), c.band) << c.why;
    }
}

TEST_F(DesignerPageTest, InDesignModeObjectsArePlacedOnTheDesignersPageByTheBandUnderThem) {
    page->RightMargin = 58;  // content from 18 to 700
    band(kBandMasterData, 0, 100, 758, 50);
    band(kBandCrossData, 400, 0, 80, 1071);
    // What is drawn is another page, with the whole paper as its content area.
    TfrPage drawn(9, 2100, 2970, 0xFFFF, 0);
    drawn.UseMargins = 0;
    // The current page differs from the designer's on purpose. Centring on its full width would
    // give (758 - 30) / 2 = 364, while the designer's margins give 18 + 326 = 344, so a mix-up of
    // the two pages shows.
    CurrentPage = &drawn;
    struct Case {
        std::uint8_t align;
        std::int32_t left, top;
        std::int32_t expectedLeft, expectedTop, expectedWidth;
        const char* why;
    };
    // The views are 30 by 20. The band across spans y 100 to 150, so aligning to its bottom gives
    // 150 - 20 = 130 and to its top gives 100. The content width is 700 - 18 = 682. The point
    // (410, 120) is in both bands, and the cross band was added later.
    const Case cases[] = {
        {baWidth, 50, 120, 18, 120, 682, "a band across: the content width, to its right edge"},
        {baWidth, 410, 120, 400, 120, 80, "a cross band, the later one under it: its width"},
        {baBottom, 50, 110, 50, 130, 30, "to the band's bottom"},
        {baTop, 50, 120, 50, 100, 30, "to the band's top"},
        {baBottom, 50, 500, 50, 500, 30, "no band under it: it stays"},
        {baCenter, 0, 500, 18 + (682 - 30) / 2, 500, 30, "centred in the designer's page"},
    };
    for (const Case& c : cases) {
        auto& view = add<test::FramedView>(c.left, c.top, 30, 20);
        view.BandAlign = c.align;
        RecordingCanvas canvas;
        // PrepareDraw does the placing and changes the view's own bounds, which are read back
        // below.
        view.PrepareDraw(canvas);
        EXPECT_EQ((std::array{view.Left, view.Top, view.Width}),
                  (std::array{c.expectedLeft, c.expectedTop, c.expectedWidth}))
            << c.why;
        // The view is destroyed here, so that each case starts with just the two bands on the
        // page; the reference must not be used after this.
        page->ObjectList.pop_back();
    }
    // The other page is a local and ends with this test, so the global pointer must not be left on
    // it.
    CurrentPage = page.get();
}

TEST_F(DesignerPageTest, TheChildAndMasterListsNameTheOtherBandsThatQualify) {
    // The bands share the same bounds because only their names, types and order on the page matter
    // here.
    auto named = [&](const char* name, std::uint16_t frameTyp) -> TfrBandView& {
        TfrBandView& made = band(frameTyp, 0, 0, 758, 20);
        made.Name = name;
        return made;
    };
    TfrBandView& child1 = named("Child1", kBandChild);
    named("Child2", kBandChild);
    named("MasterData1", kBandMasterData);
    named("DetailData1", kBandDetailData);
    named("SubdetailData1", kBandSubDetailData);
    named("Cross1", kBandCrossData);
    TfrBandView& group = named("GroupHeader1", kBandGroupHeader);
    // Names compare with case: a band named CHILD1 is another band.
    named("CHILD1", 0x0115);  // a Child band, the high byte no part of its type

    // The names come in the page's order, each followed by a semicolon, the last one too. The type
    // 0x0115 counts as a Child band because its low byte is 0x15 = 21.
    EXPECT_EQ(group.ChildBandNames(), "Child1;Child2;CHILD1;");
    EXPECT_EQ(child1.ChildBandNames(), "Child2;CHILD1;") << "a band does not list itself";
    // Master, detail and subdetail data bands qualify; the cross data band and the group header
    // itself do not.
    EXPECT_EQ(group.MasterBandNames(), "MasterData1;DetailData1;SubdetailData1;");

    // They are the ChildBand and Master properties' enumerations.
    group.RegisterProperties();
    // The assertion protects the lines below, which read through the pointer.
    ASSERT_NE(group.LookupProperty("Master"), nullptr);
    EXPECT_EQ(group.LookupProperty("Master")->EnumNames->count(), 3);
    EXPECT_EQ(group.LookupProperty("ChildBand")->EnumNames->text(),
              "Child1\r\nChild2\r\nCHILD1\r\n");

    // In document mode both lists are empty although the bands are still there. The mode goes back
    // to 0 before the test ends.
    DocumentMode = 1;
    EXPECT_EQ(group.ChildBandNames(), "");
    EXPECT_EQ(group.MasterBandNames(), "");
    DocumentMode = 0;
}

TEST_F(DesignerPageTest, WithoutADesignerNothingIsDrawnPlacedOrListed) {
    TfrBandView& data = band(kBandMasterData, 40, 30, 100, 40);
    TfrBandView& child = band(kBandChild, 0, 80, 758, 20);
    child.Name = "Child1";
    auto& view = add<test::FramedView>(10, 40, 30, 20);
    view.BandAlign = baTop;
    ActiveDesigner = nullptr;
    RecordingCanvas canvas;
    data.Paint(canvas);
    child.Paint(canvas);
    // Checked before PrepareDraw uses the same canvas, so that a record found here can only come
    // from the two bands.
    EXPECT_TRUE(canvas.records().empty());
    // The stretching across the paper belongs to drawing with a designer, so without one the band
    // keeps the bounds it was given.
    EXPECT_EQ((std::array{data.Left, data.Width}), (std::array{40, 100}));
    view.PrepareDraw(canvas);
    EXPECT_EQ(view.Top, 40);
    EXPECT_EQ(view.BandUnderObject(), nullptr);
    // Child1 is on the page and would qualify, yet without a designer there is no page to list it
    // from.
    EXPECT_EQ(data.ChildBandNames(), "");

    // On a prepared page, in document mode, bands draw nothing even with a designer open.
    ActiveDesigner = &designer;
    // The designer is back, so only the document mode can now keep the band from drawing. The
    // canvas is still the first one, which means that PrepareDraw above must not have recorded
    // anything either.
    DocumentMode = 1;
    data.Paint(canvas);
    EXPECT_TRUE(canvas.records().empty());
}

}  // namespace
}  // namespace fr
