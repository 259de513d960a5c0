// The script vocabulary of report objects: each kind's property list in order, what reading
// and writing a name does to the object, its methods, and band objects while a report is
// built.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "building/ScriptFixture.h"
#include "building/TfrBand.h"
#include "document/TfrBandView.h"
#include "document/TfrControl.h"
#include "document/TfrLineView.h"
#include "document/TfrMemoView.h"
#include "document/TfrPictureView.h"
#include "document/TfrSubReportView.h"
#include "platform/Exception.h"
#include "platform/graphics/GraphicError.h"
#include "platform/script/TfrParser.h"
#include "support/PictureWriters.h"
#include "support/TempFolder.h"

namespace fr {
namespace {

using test::add;
using test::addPage;
using test::ScriptTest;
// Checks the names a script can use on report objects by calling QueryProperty, AssignProperty and
// InvokeMethod directly, and compares each kind's property list with an expected one put together
// from shared parts. The file tests write pictures into a temporary folder and load them through
// an expression. For bands, each TfrBandView is paired with a TfrBand, and attach() switches from
// the object alone to the object with its band. From then on position and visibility are read from
// the band and written to both, so a test can change one side and look at the other.
class ObjectPropertiesTest : public ScriptTest {};
using Entries = test::PropertyEntries;
constexpr auto listOf = test::PropertyListOf;

// Takes first by value, so the shared constants stay as they are. Order counts, because the lists
// are compared entry by entry.
Entries joined(Entries first, const Entries& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const Entries kGeometry{{"Name", 257},  {"Left", 128},   {"Top", 128},
                        {"Width", 128}, {"Height", 128}, {"Flags", 0}};
const Entries kFrame{{"FrameTyp", 2},   {"FrameWidth", 132}, {"FrameColor", 16}, {"FrameStyle", 32},
                     {"FillColor", 16}, {"Tag", 320},        {"BandAlign", 32}};
const Entries kVisibleAndMemo{
    {"Visible", 8}, {"Memo", 320}, {"Memo.Count", 0}, {"Restrictions", 64}};
// Built from the constants above when the program starts. Within one source file these are
// initialized from top to bottom, so the parts must stay above the lists that join them.
const Entries kView = joined(joined(kGeometry, kFrame), kVisibleAndMemo);
// Bands have no frame part, and OnBeforePrint stands where other objects list Memo.
const Entries kBandBase = joined(
    kGeometry, {{"Visible", 8}, {"OnBeforePrint", 320}, {"Memo.Count", 0}, {"Restrictions", 64}});

TEST_F(ObjectPropertiesTest, EveryKindListsItsPropertiesInOrderWithTheirTypeWords) {
    TfrMemoView memo;
    EXPECT_EQ(
        listOf(memo),
        joined(kView,
               {{"Font.Name", 0},   {"Font.Size", 0},   {"Font.Style", 0},     {"Font.Color", 0},
                {"Font", 64},       {"Alignment", 0},   {"DisplayFormat", 64}, {"Highlight", 64},
                {"LineSpacing", 2}, {"CharSpacing", 2}, {"GapX", 2},           {"GapY", 2},
                {"Stretched", 8},   {"WordWrap", 8},    {"WordBreak", 8},      {"AutoWidth", 8},
                {"TextOnly", 8},    {"Suppress", 8},    {"HideZeros", 8},      {"Lines.Count", 0},
                {"Underlines", 8},  {"RTLReading", 8}}));
    TfrPictureView picture;
    EXPECT_EQ(listOf(picture), joined(kView, {{"Picture", 64},
                                              {"Stretched", 8},
                                              {"Center", 8},
                                              {"KeepAspect", 8},
                                              {"DataField", 321},
                                              {"BlobType", 32}}));
    TfrLineView line;
    EXPECT_EQ(listOf(line), joined(kView, {{"Stretched", 8}}));
    TfrSubReportView subReport;
    // A sub-report has the geometry and the common end, but none of the frame, fill, tag and
    // alignment entries.
    EXPECT_EQ(listOf(subReport), joined(kGeometry, kVisibleAndMemo));
    TfrView view;
    EXPECT_EQ(listOf(view), kView);

    const TfrPropRec& style = *view.LookupProperty("FrameStyle");
    EXPECT_EQ(*style.EnumNames,
              (StringList{"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psDouble"}));
    // Names and values are matched by position: psDouble is the sixth name and stands for 5. A
    // name added to one list needs its value at the same place in the other.
    EXPECT_EQ(style.EnumValues, Variant(std::vector<Variant>{0, 1, 2, 3, 4, 5}));
    const TfrPropRec& align = *view.LookupProperty("BandAlign");
    EXPECT_EQ(align.EnumNames->count(), 8);
    // The name at index 7 is the last of the eight, so baRest is the highest alignment on offer.
    EXPECT_EQ((*align.EnumNames)[7], "baRest");
    EXPECT_EQ(align.EnumValues.items().size(), 8u);
    const TfrPropRec& blob = *picture.LookupProperty("BlobType");
    EXPECT_EQ(*blob.EnumNames, (StringList{"btBMP", "btJPG", "btICO", "btWMF"}));
    EXPECT_EQ(blob.EnumValues, Variant(std::vector<Variant>{0, 1, 2, 3}));
}

TEST_F(ObjectPropertiesTest, AControlListsItsOwnSevenPropertiesAndVisibleReachesItsControl) {
    TfrControl control;
    EXPECT_EQ(listOf(control), (Entries{{"Name", 257},
                                        {"Left", 128},
                                        {"Top", 128},
                                        {"Width", 128},
                                        {"Height", 128},
                                        {"Visible", 8},
                                        {"Restrictions", 64}}));

    QDialog dialog;
    // The box starts without a parent and becomes part of the dialog through AttachToDialog, so
    // the visibility checks come after that call.
    auto* box = new QCheckBox("Paid");
    control.WrappedControl = box;
    control.AttachToDialog(dialog);
    // Property names are found whatever their case; the write below uses the other spelling.
    control.AssignProperty("visible", false);
    EXPECT_FALSE(control.Visible);
    // The dialog is never shown, so isVisible() would be false in either case. isVisibleTo() tells
    // whether the box would appear if the dialog did.
    EXPECT_FALSE(box->isVisibleTo(&dialog));
    control.AssignProperty("Visible", true);
    EXPECT_TRUE(control.Visible);
    EXPECT_TRUE(box->isVisibleTo(&dialog));
    control.AssignProperty("Left", 30);
    EXPECT_EQ(control.QueryProperty("Left"), Variant(30));
}

// A band object keeps its band type in FrameTyp, and the list depends on it. EOF ends each list
// here, and only the page footer has no ChildBand.
TEST_F(ObjectPropertiesTest, ABandListsThePropertiesOfItsBandType) {
    struct Case {
        int type;
        Entries own;
    } cases[] = {
        {kBandPageFooter, {{"OnFirstPage", 8}, {"OnLastPage", 8}, {"EOF", 0}}},
        {kBandReportTitle,
         {{"ChildBand", 32},
          {"PrintChildIfInvisible", 8},
          {"Stretched", 8},
          {"FormNewPage", 8},
          {"Breaked", 8},
          {"EOF", 0}}},
        {kBandMasterData,
         {{"ChildBand", 32},
          {"PrintChildIfInvisible", 8},
          {"Stretched", 8},
          {"FormNewPage", 8},
          {"PrintIfSubsetEmpty", 8},
          {"Breaked", 8},
          {"Columns", 2},
          {"ColumnWidth", 128},
          {"ColumnGap", 128},
          {"DataSource", 64},
          {"EOF", 0}}},
        {kBandGroupHeader,
         {{"ChildBand", 32},
          {"PrintChildIfInvisible", 8},
          {"Stretched", 8},
          {"FormNewPage", 8},
          {"Breaked", 8},
          {"RepeatHeader", 8},
          {"Condition", 1},
          {"Master", 32},
          {"EOF", 0}}},
        {kBandCrossHeader,
         {{"ChildBand", 32},
          {"PrintChildIfInvisible", 8},
          {"Stretched", 8},
          {"RepeatHeader", 8},
          {"EOF", 0}}},
        {kBandCrossData,
         {{"ChildBand", 32}, {"PrintChildIfInvisible", 8}, {"DataSource", 64}, {"EOF", 0}}},
        {kBandOverlay, {{"ChildBand", 32}, {"PrintChildIfInvisible", 8}, {"EOF", 0}}},
        // A stored type beyond the table lists as None, and stays as stored.
        {200, {{"ChildBand", 32}, {"PrintChildIfInvisible", 8}, {"EOF", 0}}},
    };
    for (const Case& c : cases) {
        TfrBandView band;
        band.FrameTyp = static_cast<std::uint16_t>(c.type);
        EXPECT_EQ(listOf(band), joined(kBandBase, c.own)) << c.type;
        // Listing must not correct an unknown type: 200 is still 200 afterwards.
        EXPECT_EQ(band.FrameTyp, c.type);
    }
    TfrBandView group;
    group.FrameTyp = kBandGroupHeader;
    group.RegisterProperties();
    // The band names on offer come from a designer; without one there are none.
    for (const char* name : {"ChildBand", "Master"}) {
        // The list of names exists but is empty, while the values are null, so a caller may read
        // EnumNames without checking the pointer first.
        const TfrPropRec& record = *group.LookupProperty(name);
        EXPECT_TRUE(record.EnumNames->empty()) << name;
        EXPECT_TRUE(record.EnumValues.isNull()) << name;
    }
}

TEST_F(ObjectPropertiesTest, APropertyListStaysAsFirstFilled) {
    TfrBandView band;
    band.FrameTyp = kBandPageFooter;
    EnsurePropertyList(&band);
    band.FrameTyp = kBandMasterData;
    // The list is already filled, so this call changes nothing, although the type is now another
    // one. Code that changes the type of a listed band has to call RegisterProperties itself, as
    // below.
    EnsurePropertyList(&band);
    EXPECT_EQ(band.LookupProperty("DataSource"), nullptr);
    band.RegisterProperties();
    EXPECT_NE(band.LookupProperty("DataSource"), nullptr);
}

TEST_F(ObjectPropertiesTest, ReadingAndWritingConvertsAsEachFieldKeepsIt) {
    TfrMemoView memo;
    // A new object holds 0xFFFF, while writing true stores 1. Both read as true, so code must test
    // for nonzero and not compare with 1.
    EXPECT_EQ(memo.Visible, 0xFFFF);
    EXPECT_EQ(memo.QueryProperty("Visible"), Variant(true));
    memo.AssignProperty("visible", true);
    EXPECT_EQ(memo.Visible, 1);
    memo.AssignProperty("Visible", 0);
    EXPECT_EQ(memo.Visible, 0);
    EXPECT_EQ(memo.QueryProperty("VISIBLE"), Variant(false));

    // Bit 0 is off at first; Stretched sets it and gives 0x1FF. The two writes after it clear
    // 0x102 together, which leaves 0x0FD, and the flags that were not named keep their bits. The
    // text "False" converts like the value false.
    memo.Flags = 0x1FE;
    memo.AssignProperty("Stretched", true);
    EXPECT_EQ(memo.Flags, 0x1FF);
    memo.AssignProperty("WordWrap", false);
    memo.AssignProperty("RTLReading", "False");
    EXPECT_EQ(memo.Flags, 0x0FD);
    EXPECT_EQ(memo.QueryProperty("AutoWidth"), Variant(true));
    EXPECT_EQ(memo.QueryProperty("Underlines"), Variant(true));
    // Flags keeps 16 bits, so the 1 at the top of 0x12345 is dropped without an error.
    memo.AssignProperty("Flags", 0x12345);
    EXPECT_EQ(memo.QueryProperty("Flags"), Variant(0x2345));

    memo.AssignProperty("FrameColor", static_cast<std::int32_t>(kColorBtnFace));
    EXPECT_EQ(memo.FrameColor, kColorBtnFace);
    // Colors are handed to scripts as signed 32-bit numbers, so this one reads as negative but
    // keeps all its bits.
    EXPECT_EQ(memo.QueryProperty("FrameColor"), Variant(static_cast<std::int32_t>(0xFF00000F)));
    memo.AssignProperty("FrameWidth", 2.5);
    EXPECT_EQ(memo.QueryProperty("FrameWidth"), Variant(2.5));
    // Only the low byte is kept: 263 is 256 + 7.
    memo.AssignProperty("BandAlign", 263);
    EXPECT_EQ(memo.BandAlign, 7);
    memo.AssignProperty("Alignment", static_cast<std::int32_t>(frtaRight | frtaDown));
    EXPECT_EQ(memo.QueryProperty("Alignment"), Variant(17));
    memo.AssignProperty("GapX", "7");
    EXPECT_EQ(memo.GapX, 7);
    memo.AssignProperty("Name", "Total");
    EXPECT_EQ(memo.QueryProperty("name"), Variant("Total"));

    memo.Memo = {"a", "b"};
    // Each line is followed by a line break, the last one too.
    EXPECT_EQ(memo.QueryProperty("Memo"), Variant("a\r\nb\r\n"));
    EXPECT_EQ(memo.QueryProperty("Memo.Count"), Variant(2));
    // Counts can only be read. Writing one is ignored without an error, and the lines stay as they
    // are.
    memo.AssignProperty("Memo.Count", 5);
    memo.AssignProperty("Lines.Count", 5);
    EXPECT_EQ(memo.QueryProperty("Lines.Count"), Variant(2));

    // Registered for a designer only.
    memo.Restrictions = 9;
    for (const char* name : {"Restrictions", "Font", "DisplayFormat", "Highlight"}) {
        memo.AssignProperty(name, 1);
        EXPECT_TRUE(memo.QueryProperty(name).isNull()) << name;
    }
    // Still 9 and not 1: the writes in the loop were dropped without an error.
    EXPECT_EQ(memo.Restrictions, 9);
    // An unknown name reads as null instead of raising, so a misspelled property shows only by its
    // missing value.
    EXPECT_TRUE(memo.QueryProperty("Nonsense").isNull());

    TfrPictureView picture;
    picture.Memo.clear();
    // Without lines the field name is an empty text, not null.
    EXPECT_EQ(picture.QueryProperty("DataField"), Variant(""));
    // The text is split into lines when written, but only the first line is read back. Writing
    // back what was read would therefore lose Photo.
    picture.AssignProperty("DataField", "Orders.\r\nPhoto");
    EXPECT_EQ(picture.Memo, (StringList{"Orders.", "Photo"}));
    EXPECT_EQ(picture.QueryProperty("DataField"), Variant("Orders."));
    picture.AssignProperty("BlobType", 3);
    picture.AssignProperty("Center", true);
    EXPECT_EQ(picture.BlobType, 3);
    EXPECT_EQ(picture.QueryProperty("Center"), Variant(true));
    // Nothing has set this before: a new picture keeps its aspect, and switching Center on leaves
    // that alone.
    EXPECT_EQ(picture.QueryProperty("KeepAspect"), Variant(true));
    EXPECT_TRUE(picture.QueryProperty("Picture").isNull());

    TfrBandView band;
    band.Memo = {"script"};
    // The name is listed, but it neither reads nor replaces the script, which stays in Memo.
    band.AssignProperty("OnBeforePrint", "other");
    EXPECT_TRUE(band.QueryProperty("OnBeforePrint").isNull());
    EXPECT_EQ(band.Memo, StringList{"script"});
}

// Each write below fails in the conversion, which has to be finished before the field is touched.
TEST_F(ObjectPropertiesTest, AValueThatDoesNotFitRaisesAndChangesNothing) {
    TfrMemoView memo;
    memo.SetBounds(10, 20, 30, 40);
    memo.Flags = 0x1FE;
    // The largest 32-bit number is 2147483647, so 3e9 is refused instead of wrapping round, and so
    // is 2 to the power of 40 below.
    EXPECT_THROW(memo.AssignProperty("Width", 3e9), VariantConversionError);
    EXPECT_THROW(memo.AssignProperty("Height", std::int64_t{1} << 40), VariantConversionError);
    EXPECT_THROW(memo.AssignProperty("Left", "left"), VariantConversionError);
    // Fits a double but not the float that holds the width, whose range ends near 3.4e38.
    EXPECT_THROW(memo.AssignProperty("FrameWidth", 1e300), VariantConversionError);
    EXPECT_THROW(memo.AssignProperty("Stretched", "maybe"), VariantConversionError);
    EXPECT_THROW(memo.AssignProperty("Name", Variant(std::vector<Variant>{1})),
                 VariantConversionError);
    EXPECT_EQ(memo.Left, 10);
    EXPECT_EQ(memo.Width, 30);
    EXPECT_EQ(memo.Height, 40);
    EXPECT_EQ(memo.FrameWidth, 1.0f);
    EXPECT_EQ(memo.Flags, 0x1FE);
    // Empty and inverted sizes are the script's to set.
    memo.AssignProperty("Width", 0);
    memo.AssignProperty("Height", -5);
    EXPECT_EQ(memo.Width, 0);
    EXPECT_EQ(memo.Height, -5);
}

TEST_F(ObjectPropertiesTest, HideShowAndCalcHeight) {
    TfrLineView line;
    line.Height = 17;
    EXPECT_TRUE(line.InvokeMethod("HIDE", "", "", "").isNull());
    EXPECT_EQ(line.Visible, 0);
    line.InvokeMethod("SHOW", "", "", "");
    EXPECT_EQ(line.Visible, 1);
    EXPECT_EQ(line.InvokeMethod("CALCHEIGHT", "", "", ""), Variant(17));
    // Unlike property names, method names have to arrive in capitals; any other spelling gives
    // null, like a method the object does not have.
    EXPECT_TRUE(line.InvokeMethod("CalcHeight", "", "", "").isNull());
    TfrSubReportView subReport;
    // A sub-report offers no height calculation at all.
    EXPECT_TRUE(subReport.InvokeMethod("CALCHEIGHT", "", "", "").isNull());
}

// A text object whose content needs 42 units; measuring runs its script first, as building
// does.
class MeasuredMemo : public TfrMemoView {
public:
    std::int32_t MeasureContentHeight() override {
        // Counted before the script runs, so a measure started from within the script would show
        // up as well.
        ++measured;
        // Makes this object the current one while its script runs.
        CurrentObject = this;
        ScriptInterpreter->Run(ScriptLines);
        return 42;
    }
    int measured = 0;
};

TEST_F(ObjectPropertiesTest, CalcHeightInTheObjectsOwnScriptGivesItsHeightInsteadOfMeasuringAgain) {
    bindNames();
    TfrReport report;
    CurrentReport = &report;
    MeasuredMemo& memo = add<MeasuredMemo>(addPage(report), "Memo1");
    memo.Height = 30;
    // The inner call comes while the outer one is still measuring and gives the plain Height, 30.
    // The outer call returns the measured 42.
    memo.ScriptLines = {"Memo1.Tag := Memo1.CalcHeight()"};

    // Without the guard each measure would run the script, which measures again.
    EXPECT_EQ(memo.InvokeMethod("CALCHEIGHT", "", "", ""), Variant(42));
    EXPECT_EQ(memo.measured, 1);
    EXPECT_EQ(memo.Tag, "30");
    // The guard has to be off again after the call; if it stayed on, the second call would return
    // 30 and measured would remain 1.
    EXPECT_EQ(memo.MeasuringHeight, 0);
    EXPECT_EQ(memo.InvokeMethod("CALCHEIGHT", "", "", ""), Variant(42));
    EXPECT_EQ(memo.measured, 2);
}

class LoadFromFileTest : public ScriptTest {
protected:
    std::string file(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::string path = folder.path(name);
        // The stream is a temporary that is closed at the end of this statement, so the bytes are
        // in the file before its path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // LOADFROMFILE evaluates its argument as an expression, so a plain path has to be written as a
    // string literal.
    static Variant quoted(const std::string& path) { return "'" + path + "'"; }

    test::TempFolder folder;
};

TEST_F(LoadFromFileTest, APictureLoadsTheFileAnExpressionNamesOrIsCleared) {
    // The extension is in capitals on purpose: the kind of file is recognized in either case.
    const std::string bmp = file("photo.BMP", test::writeBmp(test::quadrants(4, 2)));
    const std::string jpeg = file("photo.jpeg", test::writeJpeg(test::quadrants(8, 8)));
    TfrPictureView picture;
    EXPECT_TRUE(picture.InvokeMethod("LOADFROMFILE", quoted(bmp), "", "").isNull());
    EXPECT_EQ(picture.Picture.kind(), GraphicKind::Bitmap);
    EXPECT_EQ(picture.Picture.width(), 4);
    // The argument is a real expression, two strings joined to the path of the JPEG file.
    picture.InvokeMethod("LOADFROMFILE", "'" + folder.path("photo") + "' + '.jpeg'", "", "");
    EXPECT_EQ(picture.Picture.kind(), GraphicKind::Jpeg);

    for (const Variant& nothing : {Variant("''"), quoted(folder.path("missing.bmp"))}) {
        // Loaded anew in each round, so that an empty picture afterwards is the work of the next
        // call. An empty name and a missing file both clear it without an error.
        picture.InvokeMethod("LOADFROMFILE", quoted(bmp), "", "");
        picture.InvokeMethod("LOADFROMFILE", nothing, "", "");
        EXPECT_EQ(picture.Picture.kind(), GraphicKind::None) << nothing.toString();
    }
}

TEST_F(LoadFromFileTest, AFileThatIsNoPictureRaisesAndKeepsThePictureShown) {
    const std::string bmp = file("photo.bmp", test::writeBmp(test::quadrants(4, 2)));
    // Starts like a bitmap and then breaks off, so the failure comes from its content, while
    // notes.txt holds no picture at all.
    const std::string damaged = file("damaged.bmp", {'B', 'M', 1, 2, 3});
    const std::string text = file("notes.txt", {'h', 'i'});
    TfrPictureView picture;
    picture.InvokeMethod("LOADFROMFILE", quoted(bmp), "", "");
    EXPECT_THROW(picture.InvokeMethod("LOADFROMFILE", quoted(damaged), "", ""), InvalidGraphic);
    EXPECT_THROW(picture.InvokeMethod("LOADFROMFILE", quoted(text), "", ""), InvalidGraphic);
    // The old picture has to stay until the new one is read completely; clearing it first would
    // leave the object empty after an error.
    EXPECT_EQ(picture.Picture.kind(), GraphicKind::Bitmap);
    EXPECT_EQ(picture.Picture.width(), 4);
    EXPECT_FALSE(picture.Picture.isEmpty());
}

// Band objects while a report is built: each with the band that prints it.
class BandPropertiesTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        page = &addPage(report);
        CurrentReport = &report;
        CurrentPage = page;
        for (const char* name : {"Band1", "Child1", "Child2"}) {
            TfrBandView& view = add<TfrBandView>(*page, name);
            // The first letter decides: Band1 prints master data, the two others are child bands.
            view.FrameTyp = name[0] == 'B' ? kBandMasterData : kBandChild;
            view.SetBounds(0, 100, 500, 40);
            // BandType() depends on FrameTyp, so the type has to be set before the band is made.
            bands.push_back(std::make_unique<TfrBand>(view.BandType(), page));
            // Only the way from the band to its object is linked here. The way back is left to
            // attach(), so that tests can also work without it.
            bands.back()->BandObject = &view;
            views.push_back(&view);
        }
        // An object that is no band, for the test that names it as a child.
        add<TfrMemoView>(*page, "Memo1");
    }
    void attach() {
        DocumentMode = 1;
        for (std::size_t i = 0; i < views.size(); ++i)
            views[i]->OwnerBand = bands[i].get();
    }
    // The child chain from band as the band engine follows it; stops after 10 steps.
    int chainLength(const TfrBand* band) {
        // The fixture has three bands, so a result of 10 can only mean a chain that runs in a
        // circle.
        int steps = 0;
        for (; band && steps < 10; band = band->Child)
            ++steps;
        return steps;
    }

    TfrReport report;
    TfrPage* page = nullptr;
    // The bands belong to the fixture, while views only points at objects added to the page.
    std::vector<std::unique_ptr<TfrBand>> bands;
    std::vector<TfrBandView*> views;
};

TEST_F(BandPropertiesTest, WhileBuildingTheOwnerBandIsReadAndWrittenWithTheObject) {
    attach();
    TfrBandView& view = *views[0];
    TfrBand& band = *bands[0];
    // Changed in the band alone. The object still has the 100 from SetUp, so reading 640 shows
    // where the value comes from.
    band.Top = 640;
    EXPECT_EQ(view.QueryProperty("Top"), Variant(640));
    view.AssignProperty("Height", 60);
    EXPECT_EQ(view.Height, 60);
    EXPECT_EQ(band.Height, 60);
    view.InvokeMethod("HIDE", "", "", "");
    EXPECT_EQ(band.Visible, 0);
    EXPECT_EQ(view.Visible, 0);
    // Again only the band is changed, and the object itself is still hidden from the call above.
    band.Visible = 1;
    EXPECT_EQ(view.QueryProperty("Visible"), Variant(true));

    view.AssignProperty("Breaked", true);
    EXPECT_EQ(band.Breaked, 1);
    EXPECT_TRUE(view.Flags & kBandBreaked);
    band.Breaked = 0;
    EXPECT_EQ(view.QueryProperty("Breaked"), Variant(false));

    // The object keeps the text as written, while the band gets a form the parser can evaluate, 1
    // + 2 giving 3.
    view.AssignProperty("Condition", "1 + 2");
    EXPECT_EQ(view.FormatText, "1 + 2");
    EXPECT_EQ(ExpressionParser->Evaluate(band.GroupCondition), Variant(3));

    view.FormatText = "Customers";
    // With an owner band the source goes to the band alone: the object keeps Customers, and
    // reading the property gives null.
    view.AssignProperty("DataSource", "3");
    EXPECT_EQ(band.DataSource, "3");
    EXPECT_EQ(view.FormatText, "Customers");
    EXPECT_TRUE(view.QueryProperty("DataSource").isNull());
    // A count is a data set of the band's own, which the methods move.
    ASSERT_TRUE(band.DataSet);
    EXPECT_EQ(band.OwnsDataSet, 1);
    // With a count of 3, EOF is false after FIRST and true after three NEXT; one PRIOR from there
    // leaves RecNo at 2.
    EXPECT_TRUE(view.InvokeMethod("FIRST", "", "", "").isNull());
    EXPECT_EQ(view.QueryProperty("EOF"), Variant(false));
    for (int i = 0; i < 3; ++i)
        view.InvokeMethod("NEXT", "", "", "");
    EXPECT_EQ(view.QueryProperty("EOF"), Variant(true));
    view.InvokeMethod("PRIOR", "", "", "");
    EXPECT_EQ(band.DataSet->RecNo(), 2);
    // Released, no data set is under the band: nothing to read or move.
    band.ReleaseDataSets();
    // Scripts may ask at any time, so a missing data set has to give null and the moves have to do
    // nothing.
    EXPECT_TRUE(view.QueryProperty("EOF").isNull());
    for (const char* move : {"FIRST", "NEXT", "PRIOR"})
        EXPECT_TRUE(view.InvokeMethod(move, "", "", "").isNull()) << move;
}

TEST_F(BandPropertiesTest, WithoutAnOwnerBandTheObjectKeepsToItsOwnFields) {
    TfrBandView& view = *views[0];
    // Building mode alone is not enough to reach for a band: with OwnerBand null, mode 1 has to
    // behave like mode 0.
    for (std::uint8_t mode : {std::uint8_t{0}, std::uint8_t{1}}) {
        DocumentMode = mode;
        view.AssignProperty("Left", 12);
        EXPECT_EQ(view.QueryProperty("Left"), Variant(12)) << int{mode};
        view.AssignProperty("Visible", false);
        EXPECT_EQ(view.QueryProperty("Visible"), Variant(false));
        view.AssignProperty("Breaked", true);
        EXPECT_EQ(view.QueryProperty("Breaked"), Variant(true));
        view.AssignProperty("Condition", "[Group]");
        EXPECT_EQ(view.QueryProperty("Condition"), Variant("[Group]"));
        view.AssignProperty("ChildBand", "Child1");
        EXPECT_EQ(view.QueryProperty("ChildBand"), Variant("Child1"));
    }
    // A data source is set only while building.
    DocumentMode = 0;
    view.FormatText = "Customers";
    view.AssignProperty("DataSource", "Orders");
    EXPECT_EQ(view.FormatText, "Customers");
    DocumentMode = 1;
    // Without an owner band the name goes into the object's own FormatText. With one, as in the
    // test before, FormatText is left alone.
    view.AssignProperty("DataSource", "Orders");
    EXPECT_EQ(view.FormatText, "Orders");
    // A band outside the document keeps its own columns.
    view.AssignProperty("Columns", 3);
    // Can be written although the property list of a master data band does not show it.
    view.AssignProperty("NewColumnAfter", 2);
    EXPECT_EQ(view.QueryProperty("Columns"), Variant(3));
    EXPECT_EQ(view.NewColumnAfter, 2);
}

TEST_F(BandPropertiesTest, AChildBandLinksTheOwnerBandsAndNamesBandsOnly) {
    attach();
    // The band is found whatever the case of its name, but the name is kept as the script wrote
    // it.
    views[0]->AssignProperty("ChildBand", "child1");
    EXPECT_EQ(bands[0]->Child, bands[1].get());
    EXPECT_EQ(views[0]->ChildBand, "child1");
    // A name that fits no object is accepted and kept, and the link to the former child is
    // removed.
    views[0]->AssignProperty("ChildBand", "Nobody");
    EXPECT_EQ(bands[0]->Child, nullptr);
    EXPECT_EQ(views[0]->ChildBand, "Nobody");

    // Linked again first, so that the refusal below has something to leave untouched.
    views[0]->AssignProperty("ChildBand", "Child1");
    // Memo1 exists but is no band. This raises, unlike the unknown name above, and both the link
    // and the name stay.
    EXPECT_THROW(views[0]->AssignProperty("ChildBand", "Memo1"), Exception);
    EXPECT_EQ(bands[0]->Child, bands[1].get());
    EXPECT_EQ(views[0]->ChildBand, "Child1");
}

TEST_F(BandPropertiesTest, AChildBandThatWouldLeadBackIsRefused) {
    // Band1 -> Child1 -> Child2; each refused link would make the band engine print the
    // chain without end.
    for (std::uint8_t mode : {std::uint8_t{1}, std::uint8_t{0}}) {
        SCOPED_TRACE(mode ? "building" : "template");
        if (mode) attach();
        views[0]->AssignProperty("ChildBand", "Child1");
        views[1]->AssignProperty("ChildBand", "Child2");
        // Closes the circle over all three bands. The next two try the shortest one, a band as its
        // own child, once spelled in another case and once on a band that already has a child.
        EXPECT_THROW(views[2]->AssignProperty("ChildBand", "Band1"), Exception);
        EXPECT_THROW(views[2]->AssignProperty("ChildBand", "child2"), Exception);
        EXPECT_THROW(views[1]->AssignProperty("ChildBand", "Child1"), Exception);
        EXPECT_EQ(views[2]->ChildBand, "");
        EXPECT_EQ(views[1]->ChildBand, "Child2");
        if (mode) {
            // Three steps and then the end: the refused writes left the bands' links as they were.
            EXPECT_EQ(chainLength(bands[0].get()), 3);
            EXPECT_EQ(bands[2]->Child, nullptr);
        }
        // Detaches the objects, so that the second round has no bands to follow and must find the
        // circle from the ChildBand names alone.
        for (TfrBandView* view : views) {
            view->ChildBand.clear();
            view->OwnerBand = nullptr;
        }
        for (auto& band : bands)
            band->Child = nullptr;
        DocumentMode = 0;
    }
}

}  // namespace
}  // namespace fr
