// What report objects write into the page being built: texts with their expressions
// replaced, suppressed repetitions, highlights, tags, the part of a text that fits, the three
// heights the band engine measures with, and pictures from blob fields.
#include <QByteArray>

#include "building/ObjectOutput.h"
#include "building/ReportBuildFixture.h"
#include "building/TfrBand.h"
#include "document/TfrLineView.h"
#include "document/TfrPictureView.h"
#include "platform/Exception.h"
#include "platform/graphics/GraphicError.h"
#include "platform/script/EParserError.h"
#include "support/PictureWriters.h"

namespace fr {
namespace {

using test::add;
using test::PrintedObject;

// Hands report objects to EmitRecord and reads the written entries back, so that what reached the
// stream can be compared with what the object itself kept. SetUp puts the global state in place
// that output relies on: report, page, building mode and the parser's two hooks, which both go to
// the report. The report then asks its own OnGetValue, which answers from the values map, so a
// test changes what an expression gives by changing that map between two outputs. Other tests call
// the measuring and blob loading methods directly, and the last one runs a whole build and looks
// at the recorded error.
class ObjectOutputTest : public test::ReportBuildTest {
protected:
    void SetUp() override {
        test::ReportBuildTest::SetUp();
        page = &newPage();
        CurrentReport = &report;
        OuterReport = &report;
        CurrentPage = page;
        DocumentMode = 1;
        ExpressionParser->OnGetValue = [this](const std::string& name, Variant& value) {
            report.GetVariableValue(name, value);
        };
        ExpressionParser->OnFunction =
            [this](const std::string& name, const Variant& p1, const Variant& p2, const Variant& p3,
                   Variant& value) { report.CallFunction(name, p1, p2, p3, value); };
        // A name that is not in the map leaves value untouched, which is how the tests get an
        // undefined name such as Nothing.
        report.OnGetValue = [this](const std::string& name, Variant& value) {
            auto found = values.find(name);
            if (found != values.end()) value = found->second;
        };
    }

    // The entries view wrote into a fresh page stream, read back.
    std::vector<std::vector<std::string>> emitted(TfrView& view, int times = 1) {
        MemoryStream stream;
        // The version has to come first, because the reading half takes it off the stream before
        // the first entry.
        WritePageStreamVersion(stream);
        for (int i = 0; i < times; ++i)
            view.EmitRecord(stream);
        std::vector<std::vector<std::string>> texts;
        stream.setPosition(0);
        ReadPageStreamVersion(stream);
        // An object that wrote nothing leaves no bytes after the version, so the result is an
        // empty list, not a list with one empty text.
        while (stream.remaining() > 0)
            texts.push_back(ReadObjectEntry(stream)->Memo.lines());
        return texts;
    }
    // For an object expected to write one entry. The result is a new object read from the stream,
    // so it can differ from view, which has been put back by then.
    std::unique_ptr<TfrView> emittedObject(TfrView& view) {
        MemoryStream stream;
        WritePageStreamVersion(stream);
        view.EmitRecord(stream);
        stream.setPosition(0);
        ReadPageStreamVersion(stream);
        return ReadObjectEntry(stream);
    }

    TfrPage* page = nullptr;
    // Looked up at the moment an expression is evaluated, so a change counts from the next measure
    // or output on.
    std::map<std::string, Variant> values;
};

TEST_F(ObjectOutputTest, BracketsAreReplacedByTheirValuesOnce) {
    values = {{"Sum", 12}, {"Count", 3}, {"Self", "[Sum]"}};
    TfrMemoView& view = memo(*page, "Memo1", 36, 36, {});
    struct Case {
        const char* text;
        const char* expanded;
    };
    // Brackets inside quotes belong to the string, so ['[a]'] gives [a] and ['x]y'] gives x]y.
    // Nested brackets belong to the outer expression: [[Sum] + 1] is 12 + 1 = 13. A bracket that
    // is never closed stays as text.
    const Case cases[] = {
        {"Total: [Sum] of [Count]", "Total: 12 of 3"},
        {"[Self]", "[Sum]"},  // what a value brings in is not scanned again
        {"['[a]'] and ['x]y']", "[a] and x]y"},
        {"[[Sum] + 1]", "13"},
        {"no brackets", "no brackets"},
        {"[", "["},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        ExpandBrackets(view, text);
        EXPECT_EQ(text, c.expanded) << c.text;
    }
}

TEST_F(ObjectOutputTest, ATextWritesItsLinesExpandedUnlessTextOnly) {
    values = {{"Total", 5}, {"Two", "first\r\nsecond"}};
    // Three lines become four: the empty one is kept, and the value of [Two] is split at its line
    // break.
    TfrMemoView& view = memo(*page, "Memo1", 36, 36, {"Total [Total]", "", "[Two]"});
    EXPECT_EQ(emitted(view),
              (std::vector<std::vector<std::string>>{{"Total 5", "", "first", "second"}}));
    view.Flags = kFlagTextOnly;
    EXPECT_EQ(emitted(view),
              (std::vector<std::vector<std::string>>{{"Total [Total]", "", "[Two]"}}));
}

TEST_F(ObjectOutputTest, SuppressWritesNoRepetitionAndMeasuresItAsNothing) {
    TfrMemoView& view = memo(*page, "Memo1", 36, 36, {"[Value]"});
    view.Flags = kFlagSuppress;
    std::vector<std::vector<std::string>> written;
    std::vector<std::int32_t> heights;
    // The comparison is with the value before, not with all earlier ones: the second A is dropped,
    // but the A after B is written again.
    for (const char* value : {"A", "A", "B", "A"}) {
        values["Value"] = value;
        // Measuring comes before output in each round, as in the expected heights, and must not
        // count as an output itself. Otherwise the first A would already look like a repetition
        // when it is written.
        heights.push_back(view.MeasureContentHeight());
        for (auto& entry : emitted(view))
            written.push_back(entry);
    }
    EXPECT_EQ(written, (std::vector<std::vector<std::string>>{{"A\x01"}, {"B\x01"}, {"A\x01"}}));
    EXPECT_GT(heights[0], 0);
    EXPECT_EQ(heights[1], 0);
    EXPECT_EQ(heights[2], heights[0]);
    EXPECT_EQ(heights[3], heights[0]);
}

TEST_F(ObjectOutputTest, AnInvisibleObjectWritesNothingButItsScriptHasRun) {
    TfrMemoView& view = memo(*page, "Memo1", 36, 36, {"text"});
    TfrMemoView& other = memo(*page, "Memo2", 36, 80, {"other"});
    // The object is visible when its output starts and hides itself in its script, so visibility
    // has to be looked at after the script has run.
    view.ScriptLines = {"Memo2.Tag := 'ran'; Visible := False"};
    EXPECT_TRUE(emitted(view).empty());
    EXPECT_EQ(other.Tag, "ran");
    EXPECT_EQ(view.LayoutMode, 0);
    auto& picture = add<TfrPictureView>(*page, "Picture1");
    picture.ScriptLines = {"Memo2.Tag := 'picture'; Visible := False"};
    EXPECT_TRUE(emitted(picture).empty());
    EXPECT_EQ(other.Tag, "picture");
}

TEST_F(ObjectOutputTest, AHighlightChangesTheLookOfOneOutputAndItsErrorsLeaveItAlone) {
    TfrMemoView& view = memo(*page, "Memo1", 36, 36, {"text"});
    view.HighlightStyle = 2;  // bold
    view.HighlightColor = kWhite;
    view.HighlightFillColor = kBlack;
    // Kept to show that the highlight is taken back after each output, also after the one that
    // applied it.
    const fr::Font font = view.Font;
    // Only the first condition holds. The second uses an undefined name and the fourth adds a
    // number to a text; both count as not fulfilled instead of stopping the output.
    for (const char* condition : {"1 = 1", "Nothing > 0", "1 = 2", "'x' + 1"}) {
        SCOPED_TRACE(condition);
        view.HighlightCondition = condition;
        const bool lit = std::string(condition) == "1 = 1";
        std::unique_ptr<TfrView> written = emittedObject(view);
        const auto& text = static_cast<const TfrMemoView&>(*written);
        EXPECT_EQ(text.Font.color, lit ? kWhite : kBlack);
        EXPECT_EQ(text.FillColor, lit ? kBlack : kNoColor);
        EXPECT_EQ(text.Font.style.has(FontStyle::Bold), lit);
        EXPECT_EQ(view.Font, font);
        EXPECT_EQ(view.FillColor, kNoColor);
    }
}

TEST_F(ObjectOutputTest, ATagIsWrittenExpandedAndKeepsItsExpression) {
    values = {{"Code", 42}};
    TfrMemoView& view = memo(*page, "Memo1", 36, 36, {"text"});
    view.Tag = "id [Code]";
    EXPECT_EQ(emittedObject(view)->Tag, "id 42");
    // Only the written entry gets the value. Were the expression replaced in the object, a later
    // output would repeat 42 whatever Code is by then.
    EXPECT_EQ(view.Tag, "id [Code]");
    auto& picture = add<TfrPictureView>(*page, "Picture1");
    picture.Tag = "[Code]";
    EXPECT_EQ(emittedObject(picture)->Tag, "42");
    EXPECT_EQ(picture.Tag, "[Code]");
}

TEST_F(ObjectOutputTest, AnObjectIsAsBeforeWhenItsOutputFails) {
    // Gives the bottom alignment a band to work against, so that the bounds checked below would
    // show a move that was not undone.
    TfrBand band(kBandMasterData, page);
    band.Top = 300;
    band.StretchedHeight = 60;
    CurrentBand = &band;
    TfrMemoView& view = memo(*page, "Memo1", 36, 36, {"text"});
    view.HighlightCondition = "1 = 1";
    view.HighlightColor = kWhite;
    view.BandAlign = baBottom;
    view.FormatCode = 0x212E;
    view.Tag = "[Nothing]";  // undefined: raises after the highlight and the alignment
    const fr::Font font = view.Font;
    MemoryStream stream;
    EXPECT_THROW(view.EmitRecord(stream), EParserError);
    // No version was written here, so size 0 means that not even the start of an entry got out
    // before the error.
    EXPECT_EQ(stream.size(), 0);
    EXPECT_EQ(view.Font, font);
    EXPECT_EQ(view.FillColor, kNoColor);
    EXPECT_EQ(view.Tag, "[Nothing]");
    EXPECT_EQ(view.BandAlign, baBottom);
    EXPECT_EQ(view.FormatCode, 0x212E);
    EXPECT_EQ(view.LayoutMode, 0);
    EXPECT_EQ((std::vector<std::int32_t>{view.Left, view.Top, view.Width, view.Height}),
              (std::vector<std::int32_t>{36, 36, 200, 20}));
    // A picture at the band's bottom, likewise.
    auto& picture = add<TfrPictureView>(*page, "Picture1");
    picture.SetBounds(10, 20, 30, 40);
    picture.BandAlign = baBottom;
    picture.Tag = "[Nothing]";
    EXPECT_THROW(picture.EmitRecord(stream), EParserError);
    EXPECT_EQ((std::vector<std::int32_t>{picture.Left, picture.Top, picture.Width, picture.Height}),
              (std::vector<std::int32_t>{10, 20, 30, 40}));
    EXPECT_EQ(picture.Tag, "[Nothing]");
    // The band is a local of this test; the global pointer must not outlive it.
    CurrentBand = nullptr;
}

// Ten lines, of which the object's height holds four (a line takes 15 units: Arial 10 is
// 13 pixels high, and 2 units of line spacing).
TEST_F(ObjectOutputTest, ASplitTextWritesTheLinesThatFitAndKeepsTheRestForTheNextPage) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 10; ++i)
        lines.push_back("A" + std::to_string(i));
    TfrMemoView& view = memo(*page, "Memo1", 36, 36, lines, 200, 20);
    TfrMemoView& other = memo(*page, "Memo2", 36, 400, {"B1", "B2", "B3"});
    // The tag's value lays out another text, over the shared lines of the last layout.
    report.OnGetValue = [&other](const std::string& name, Variant& value) {
        // Measuring the other text in the middle of this one's output replaces the shared lines.
        // If the output still relied on them then, B lines would turn up among the A lines.
        if (name == "Other") value = other.MeasureContentHeight();
    };
    view.Tag = "[Other]";
    // Ten lines of 15 units make 150, and the frame and gaps come on top. This call also lays the
    // text out for the split below.
    ASSERT_GT(view.MeasureContentHeight(), 150);
    view.LayoutMode = 2;
    // Four lines need 60 units and fit into 65; a fifth would need 75.
    view.Height = 65;
    const std::vector<std::vector<std::string>> written = emitted(view);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0], (std::vector<std::string>{"A1\x01", "A2\x01", "A3\x01", "A4\x01"}));
    EXPECT_EQ(view.LinesPainted, 4);
    // What did not fit stays in WorkingText, in order, ready for the next output. Together with
    // the four written lines it makes up the whole text, none lost or doubled.
    EXPECT_EQ(view.WorkingText.lines(), (std::vector<std::string>{"A5\x01", "A6\x01", "A7\x01",
                                                                  "A8\x01", "A9\x01", "A10\x01"}));
    // A rotated text has no rest: every line counts as fitting.
    view.Alignment = frtaVertical;
    view.Height = 300;
    // Lays the text out anew, since WorkingText holds only the rest of the split before.
    view.MeasureContentHeight();
    view.LayoutMode = 2;
    view.Height = 65;
    ASSERT_EQ(emitted(view).size(), 1u);
    EXPECT_TRUE(view.WorkingText.empty());
}

TEST_F(ObjectOutputTest, TheHeightsOfATextCountItsLinesFrameAndGaps) {
    TfrMemoView& view = memo(*page, "Memo1", 36, 36, {"text"}, 200, 100);
    view.FrameWidth = 1;
    view.GapY = 1;
    struct Case {
        std::int32_t lineSpacing;  // Arial 10: 13 pixels
        std::int32_t minimum;
        std::int32_t remainder;
    };
    // (100 - 2 - 2) mod 15 + 2 + 2 = 10; lines without height leave no remainder.
    const Case cases[] = {{2, 19, 10}, {-13, 4, 4}, {-20, -3, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lineSpacing);
        view.LineSpacing = c.lineSpacing;
        EXPECT_EQ(view.MinimumHeight(), c.minimum);
        EXPECT_EQ(view.RemainderHeight(), c.remainder);
    }
    // An object without text counts its own height as its content and leaves no remainder.
    TfrLineView line;
    line.Height = 70;
    EXPECT_EQ(line.MeasureContentHeight(), 70);
    EXPECT_EQ(line.MinimumHeight(), 1);
    EXPECT_EQ(line.RemainderHeight(), 0);
}

TEST_F(ObjectOutputTest, PicturesTakeBlobFieldsThroughTheirDecoders) {
    FR_NEED_DATABASE();
    database()->exec("CREATE TABLE pictures (id integer, data blob)");
    const std::vector<std::uint8_t> bmp = test::writeBmp(test::quadrants(4, 2));
    database()->exec("INSERT INTO pictures VALUES (1, ?)",
                     {QByteArray(reinterpret_cast<const char*>(bmp.data()),
                                 static_cast<qsizetype>(bmp.size()))});
    database()->exec("INSERT INTO pictures VALUES (2, NULL)");
    database()->exec("INSERT INTO pictures VALUES (3, ?)", {QByteArray("not a picture")});
    // The order by id matters: the steps below walk through a bitmap, a null and bytes that are no
    // picture.
    DataSet& pictures = table("Pictures", "SELECT data FROM pictures ORDER BY id");
    pictures.open();
    auto& picture = add<TfrPictureView>(*page, "Picture1");
    Field& data = pictures.fieldByName("data");
    picture.BlobType = 0;  // bitmap
    picture.LoadFromBlobField(data);
    EXPECT_EQ(picture.Picture.kind(), GraphicKind::Bitmap);
    EXPECT_EQ(picture.Picture.width(), 4);
    pictures.next();
    picture.BlobType = 1;  // JPEG: a null field leaves the picture empty
    // The bitmap loaded before is still in the object, so a null field has to clear it actively.
    picture.LoadFromBlobField(data);
    EXPECT_TRUE(picture.Picture.isEmpty());
    EXPECT_EQ(picture.Picture.kind(), GraphicKind::None);
    pictures.next();
    picture.BlobType = 0;
    EXPECT_THROW(picture.LoadFromBlobField(data), InvalidGraphic);
    // The field still holds the bytes that raised just above, so the absence of an error shows
    // that they were not decoded.
    picture.BlobType = 9;  // no kind: nothing is read
    picture.LoadFromBlobField(data);
    EXPECT_EQ(picture.Picture.kind(), GraphicKind::None);
    TfrMemoView& text = memo(*page, "Memo1", 36, 36, {});
    text.LoadFromBlobField(data);
    EXPECT_EQ(text.WorkingText.lines(), std::vector<std::string>{"not a picture"});
}

// The report loads the blob into the object before the object prints.
TEST_F(ObjectOutputTest, ADamagedBlobRecordsAnErrorNamingItsObject) {
    FR_NEED_DATABASE();
    database()->exec("CREATE TABLE pictures (id integer, data blob)");
    database()->exec("INSERT INTO pictures VALUES (1, ?)", {QByteArray("damaged")});
    table("Pictures", "SELECT id, data FROM pictures");
    // Removes the page SetUp added, so that the page made next is the only one in the report.
    report.Pages->ClearPages();
    TfrPage& built = newPage();
    band(built, kBandMasterData, 100, 100, "MasterData1", "frPictures");
    auto& photo = add<TfrPictureView>(built, "Photo");
    photo.SetBounds(36, 100, 100, 80);
    photo.Memo = {"[Pictures.data]"};
    // The build returns true in spite of the damage; the failure shows only in the recorded error
    // and in the missing pages.
    EXPECT_TRUE(build());
    EXPECT_EQ(ErrorRecorded, 1);
    // The text has to name both the object and its field expression, so that the place can be
    // found in a report with many pictures.
    EXPECT_NE(ErrorText.find("Photo"), std::string::npos) << ErrorText;
    EXPECT_NE(ErrorText.find("[Pictures.data]"), std::string::npos) << ErrorText;
    EXPECT_EQ(pageCount(), 0);
}

}  // namespace
}  // namespace fr
