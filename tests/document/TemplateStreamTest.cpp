// The template stream: a report's template pages, objects, dictionary, flags and printer saved
// and loaded, the older forms it reads, and what loading does with damage.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "document/CurrentState.h"
#include "document/DataDictionaryHandle.h"
#include "document/ObjectFactory.h"
#include "document/ReportDataManager.h"
#include "document/ReportLibraryFixture.h"
#include "document/StreamStrings.h"
#include "document/TemplatePages.h"
#include "document/TfrBandView.h"
#include "document/TfrControl.h"
#include "document/TfrLineView.h"
#include "document/TfrMemoView.h"
#include "document/TfrPictureView.h"
#include "document/TfrPrinter.h"
#include "document/TfrReport.h"
#include "document/TfrSubReportView.h"
#include "platform/Exception.h"
#include "platform/FileStream.h"
#include "platform/MemoryStream.h"
#include "support/Bytes.h"
#include "support/DictionaryBlocks.h"
#include "support/ModalDialogs.h"
#include "support/OldTemplateWriter.h"
#include "support/PictureWriters.h"
#include "support/TempFolder.h"
#include "support/TemplateEntries.h"

namespace fr {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::add;
using test::addPage;
using test::hex;

// A control whose class name is a template argument, so each name makes a type of its own that a
// dynamic_cast can tell from the others. The argument has to be a named array with static storage,
// such as the constants below; a string literal is not allowed there.
template <const char* ClassName>
class NamedControl : public TfrControl {
public:
    const char* className() const override { return ClassName; }
};
constexpr char kTestControl[] = "TfrTestControl";
constexpr char kOtherControl[] = "TfrOtherControl";
constexpr char kLookupControl[] = "TfrDBLookupControl";

// Registers a factory under the same name that the control's className() returns. Loading can make
// the control just as long as this registration stands, which the tests use to simulate a class
// that is missing.
template <const char* ClassName>
void registerControl() {
    RegisterAddInClass(ClassName, []() -> std::unique_ptr<TfrView> {
        return std::make_unique<NamedControl<ClassName>>();
    });
}

// A data manager that keeps one string as its block.
class TestDataManager : public ReportDataManager {
public:
    // Counts the calls, so that a test can tell that loading resets the manager once and saving
    // does not.
    void Reset() override { ++resets; }
    void ReadBlock(Stream& stream) override { block = ReadLenString(stream); }
    void WriteBlock(Stream& stream) override { WriteLenString(stream, block); }

    std::string block;
    int resets = 0;
};

// A dictionary block of the current form: a heading and a variable, one alias.
Bytes dictionaryBlock() {
    // The leading space is what marks " Totals" as a heading in the current form; "Total" has none
    // and is a variable with its expression.
    return test::DictionaryBlock({{" Totals", ""}, {"Total", "[Amount]*2"}},
                                 {{"Form1.Customers", "Clients"}});
}

// Overwrites four bytes with the value, low byte first, the order in which a template stores its
// positions. The caller must make sure that at + 3 is still inside the bytes, as nothing here
// checks it or makes them grow.
void put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Goes through the pages in order and through each page's objects in order. The result does not
// show where one page ends, so tests that care about the page look at its ObjectList as well.
std::vector<std::string> objectNames(const TfrReport& report) {
    std::vector<std::string> names;
    for (const auto& page : report.Pages->PageList) {
        for (const auto& object : page->ObjectList)
            names.push_back(object->Name);
    }
    return names;
}

class TemplateStreamTest : public test::ReportLibraryTest {
protected:
    // Puts back the shared state that the tests change, before the base class ends the library.
    // The pointers matter most: DataManagerHook may point to a manager, and CurrentPage to a page
    // of a report, that were locals of the test body and are gone by now. A count of 0 drops the
    // registered add-in classes, so the next test starts with none.
    void TearDown() override {
        AddInClassCount = 0;
        DataManagerHook = nullptr;
        DocumentMode = 0;
        CurrentPage = nullptr;
        test::ReportLibraryTest::TearDown();
    }

    static Bytes saved(TfrReport& report) {
        MemoryStream stream;
        report.SaveTemplate(stream);
        return stream.takeBytes();
    }
    // Returns the message of ReadTemplate, empty when it has nothing to report. Unlike loadShowing
    // it goes past LoadTemplate, so no message box has to be closed.
    static std::string load(TfrReport& report, const Bytes& bytes) {
        MemoryStream stream(bytes);
        return report.ReadTemplate(stream);
    }
    // One page holding the lines First, Second and Third.
    static Bytes threeLines() {
        TfrReport report;
        TfrPage& page = addPage(report);
        for (const char* name : {"First", "Second", "Third"})
            add<TfrLineView>(page, name);
        return saved(report);
    }

    // The text of the message box LoadTemplate shows, closed at once; its caption must be
    // "Error" with the error icon. Only for streams that make it show one.
    static std::string loadShowing(TfrReport& report, const Bytes& bytes) {
        std::string shown;
        // The handler has to be in place before LoadTemplate runs, because a modal box holds up
        // that call until it is closed. A dialog that is not a message box is closed too, but
        // leaves the text empty, so the caller's comparison fails instead of the test hanging.
        test::onNextModalDialog([&](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                shown = box->text().toStdString();
                EXPECT_EQ(box->windowTitle().toStdString(), "Error");
                EXPECT_EQ(box->icon(), QMessageBox::Critical);
            }
            dialog.reject();
        });
        MemoryStream stream(bytes);
        report.LoadTemplate(stream);
        return shown;
    }
};

// Saves a report with a normal page, a dialog page, several object kinds, a dictionary and a data
// manager's block, checks both ends of the stream byte by byte, then loads it into a second report
// and compares field by field. Saving that second report must give the same bytes again, which
// also covers fields that are not compared singly.
TEST_F(TemplateStreamTest, ATemplateOfEveryKindSavesAndLoadsWhole) {
    registerControl<kTestControl>();
    TestDataManager manager;
    manager.block = "hook data";
    DataManagerHook = &manager;

    TfrReport report;
    report.DoublePass = 1;
    TfrPage& first = addPage(report);
    first.ApplyPaper(9, 2100, 2970, 0xFFFF, 1);
    first.LeftMargin = 36;
    first.BottomMargin = 18;
    first.UseMargins = 0;
    first.Columns = 2;
    first.ColumnGap = 10;
    first.Name = "Main";
    first.ScriptLines = {"begin", "end"};
    auto& band = add<TfrBandView>(first, "MasterData1");
    band.FrameTyp = kBandMasterData;
    band.SetBounds(0, 100, 700, 40);
    band.FormatText = "Customers";
    band.ChildBand = "Child1";
    band.Columns = 3;
    auto& memo = add<TfrMemoView>(first, "Memo1");
    memo.SetBounds(10, 110, 300, 20);
    memo.Memo = {"[Customers.Name]", "second line"};
    memo.Font.name = "Times New Roman";
    memo.FrameWidth = 1.5f;
    memo.BandAlign = baCenter;
    auto& picture = add<TfrPictureView>(first, "Picture1");
    const Bytes bmp = test::writeBmp(test::quadrants(4, 2), {8, false, false, false, {}});
    picture.Picture.setGraphic(Picture::makeGraphic(GraphicKind::Bitmap));
    picture.Picture.graphic()->loadFromBytes(bmp);
    add<TfrLineView>(first, "Line1").SetBounds(0, 150, 700, 0);
    add<TfrSubReportView>(first, "SubReport1").PageIndex = 1;
    TfrPage& dialog = addPage(report);
    dialog.Type = 1;
    dialog.Name = "Ask";
    // Border style 2 and position 0 come back from a save and load as they are. Some other values
    // are mapped to new ones, for example a border style of 1 to 2, and would fail the comparisons
    // below.
    dialog.BorderStyle = 2;
    dialog.Caption = "Which customers?";
    dialog.Color = 0x00FF00;
    dialog.Left = 5;
    dialog.Width = 640;
    dialog.Position = 0;
    add<NamedControl<kTestControl>>(dialog, "Edit1").SetBounds(8, 8, 120, 21);
    MemoryStream block(dictionaryBlock());
    ReadDictionary(*report.Dictionary, block);

    // The first nine bytes are 18 for the version, 00 00 for PrintToDefault, 01 00 for DoublePass,
    // and the printer name as a length string: 01 00, the character 01 and the closing 00.
    const Bytes written = saved(report);
    // Version 24, the two flags, the virtual printer as the character 1.
    EXPECT_EQ(hex({written.begin(), written.begin() + 9}), "18 00 00 01 00 01 00 01 00");
    // After the pages and objects come two marked blocks in a fixed order: 254 with the
    // dictionary, then 253 with what the data manager wrote. The manager's block is the last thing
    // in the stream, so comparing the end also proves that nothing follows it.
    Bytes tail{254};
    const Bytes dictionary = dictionaryBlock();
    tail.insert(tail.end(), dictionary.begin(), dictionary.end());
    tail.push_back(253);
    MemoryStream hook;
    WriteLenString(hook, "hook data");
    tail.insert(tail.end(), hook.bytes().begin(), hook.bytes().end());
    ASSERT_GE(written.size(), tail.size());
    EXPECT_EQ(hex({written.end() - static_cast<std::ptrdiff_t>(tail.size()), written.end()}),
              hex(tail));

    TfrReport back;
    // Emptied so that "hook data" can return only by way of the stream; the same manager serves
    // both the saving and the loading.
    manager.block.clear();
    EXPECT_EQ(load(back, written), "");
    EXPECT_EQ(manager.resets, 1);
    EXPECT_EQ(manager.block, "hook data");
    EXPECT_EQ(back.DoublePass, 1);
    EXPECT_EQ(back.PrintToDefault, 0);
    EXPECT_EQ(back.PrinterName, "Virtual printer");
    ASSERT_EQ(back.Pages->PageCount(), 2);
    const TfrPage& page1 = back.Pages->PageAt(0);
    EXPECT_EQ((std::vector{page1.Size, page1.PaperWidth, page1.PaperHeight, page1.Bin}),
              (std::vector{first.Size, first.PaperWidth, first.PaperHeight, first.Bin}));
    EXPECT_EQ(page1.Orientation, 1);
    EXPECT_EQ((std::vector{page1.LeftMargin, page1.BottomMargin, page1.Columns, page1.ColumnGap}),
              (std::vector{36, 18, 2, 10}));
    EXPECT_EQ(page1.UseMargins, 0);
    EXPECT_EQ(page1.Name, "Main");
    EXPECT_EQ(page1.ScriptLines, (StringList{"begin", "end"}));
    const TfrPage& page2 = back.Pages->PageAt(1);
    EXPECT_EQ(page2.Type, 1);
    EXPECT_EQ(page2.Name, "Ask");
    EXPECT_EQ(page2.BorderStyle, 2);
    EXPECT_EQ(page2.Caption, "Which customers?");
    EXPECT_EQ(page2.Color, 0x00FF00u);
    // Top and Height were not set on the dialog page, so 120 and 300 are the values a new page
    // starts with. Left and Width are the ones given above.
    EXPECT_EQ((std::vector{page2.Left, page2.Top, page2.Width, page2.Height}),
              (std::vector{5, 120, 640, 300}));
    EXPECT_EQ(page2.Position, 0);

    std::vector<std::string> classes;
    for (const auto& page : back.Pages->PageList) {
        for (const auto& object : page->ObjectList)
            classes.push_back(object->className());
    }
    EXPECT_EQ(classes, (std::vector<std::string>{"TfrBandView", "TfrMemoView", "TfrPictureView",
                                                 "TfrLineView", "TfrSubReportView", kTestControl}));
    EXPECT_EQ(objectNames(back), (std::vector<std::string>{"MasterData1", "Memo1", "Picture1",
                                                           "Line1", "SubReport1", "Edit1"}));
    const auto& bandBack = dynamic_cast<const TfrBandView&>(*page1.ObjectList[0]);
    EXPECT_EQ(bandBack.BandType(), kBandMasterData);
    EXPECT_EQ(bandBack.FormatText, "Customers");
    EXPECT_EQ(bandBack.ChildBand, "Child1");
    EXPECT_EQ(bandBack.Columns, 3);
    EXPECT_EQ(bandBack.Top, 100);
    const auto& memoBack = dynamic_cast<const TfrMemoView&>(*page1.ObjectList[1]);
    EXPECT_EQ(memoBack.Memo, memo.Memo);
    EXPECT_EQ(memoBack.Font.name, "Times New Roman");
    EXPECT_EQ(memoBack.FrameWidth, 1.5f);
    EXPECT_EQ(memoBack.BandAlign, baCenter);
    const auto& pictureBack = dynamic_cast<const TfrPictureView&>(*page1.ObjectList[2]);
    ASSERT_NE(pictureBack.Picture.graphic(), nullptr);
    // The graphic is compared by saving it again: the bytes must equal the bitmap file it was
    // loaded from, so the picture is carried without being encoded anew.
    MemoryStream graphic;
    pictureBack.Picture.graphic()->saveToStream(graphic);
    EXPECT_EQ(graphic.bytes(), bmp);
    EXPECT_EQ(dynamic_cast<const TfrSubReportView&>(*page1.ObjectList[4]).PageIndex, 1);
    EXPECT_EQ(page2.ObjectList[0]->Width, 120);

    // Saved again, the template is the same bytes; what follows the hook's block is not read.
    EXPECT_EQ(hex(saved(back)), hex(written));
    Bytes trailing = written;
    trailing.insert(trailing.end(), {0xFF, 0xFF, 0xFF});
    TfrReport again;
    EXPECT_EQ(load(again, trailing), "");
    EXPECT_EQ(hex(saved(again)), hex(written));
}

TEST_F(TemplateStreamTest, ASystemPrinterIsStoredByNameAndSelectedAgain) {
    auto& system = useSystemPrinters({test::FakePrintSystem::officePrinter("Office"),
                                      test::FakePrintSystem::officePrinter("Plotter")});
    (void)system;
    TfrReport report;
    report.SelectPrinterByName("Plotter");
    addPage(report);
    const Bytes written = saved(report);
    // The name starts at offset 5, behind the version byte and the two 16-bit flags. It takes ten
    // bytes: the length 07 00, seven letters and the closing 00.
    EXPECT_EQ(hex({written.begin() + 5, written.begin() + 15}), "07 00 50 6C 6F 74 74 65 72 00");
    // Moves the selection away from Plotter, so that the check after loading can pass only if
    // loading itself selects the stored printer.
    report.SelectPrinterByName("Office");
    TfrReport back;
    EXPECT_EQ(load(back, written), "");
    EXPECT_EQ(ReportPrinter->Printers()[ReportPrinter->PrinterIndex()], "Plotter");
    // With print-to-default set the name is kept but no printer changes.
    back.SelectPrinterByName("Office");
    Bytes toDefault = written;
    // Offset 1 is the low byte of the PrintToDefault word, just behind the version byte.
    toDefault[1] = 1;
    EXPECT_EQ(load(back, toDefault), "");
    EXPECT_EQ(back.PrinterName, "Plotter");
    EXPECT_EQ(ReportPrinter->Printers()[ReportPrinter->PrinterIndex()], "Office");
}

// Builds the same template in each older form, loads it, and then saves and loads it once more in
// the current form. The forms differ in the version byte, the page marker, whether objects carry
// names, and the layout of the dictionary.
TEST_F(TemplateStreamTest, OlderFormsAreRead) {
    // Only this name is registered, while the stream below holds the control as
    // TFRIBXLOOKUPCONTROL. Loading must therefore translate the old name, or the control would
    // count as a missing class and the message would not be empty.
    registerControl<kLookupControl>();
    struct Case {
        int version;
        bool versionByte;
        bool marker;
        std::uint16_t printToDefault = 0;
    };
    TfrPage a4;
    a4.Size = 9;
    a4.PaperWidth = 2100;
    a4.PaperHeight = 2970;
    a4.LeftMargin = 10;
    a4.TopMargin = 20;
    a4.RightMargin = 30;
    a4.BottomMargin = 40;
    a4.Columns = 2;
    a4.ColumnGap = 5;
    TfrPage a5;
    a5.Size = 11;
    a5.PaperWidth = 1480;
    a5.PaperHeight = 2100;
    TfrLineView line;
    line.Name = "Line7";
    line.SetBounds(10, 20, 300, 0);
    TfrSubReportView subReport;
    subReport.Name = "SubReport7";
    subReport.PageIndex = 1;
    TfrMemoView framed;
    framed.Name = "Memo7";
    framed.Memo = {"Hello", "World"};
    framed.Flags = kFlagStretched;
    TfrControl lookup;
    lookup.Name = "Lookup7";
    TfrLineView after;
    after.Name = "Line8";
    after.SetBounds(1, 2, 3, 4);
    TfrBandView band;
    band.Name = "Band7";
    band.FrameTyp = kBandMasterData;
    band.FormatText = "Customers";

    // Without a version byte the stream opens with the PrintToDefault word. In the second case
    // that makes the first byte 20, which must be read as part of the flag and not be taken for a
    // version, and the flag must come back as 20.
    for (const Case& c : {Case{21, false, false}, Case{21, false, true, 20}, Case{21, true, true},
                          Case{22, true, true}, Case{22, true, false}, Case{23, true, true},
                          Case{23, true, false}}) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " byte " << c.versionByte
                                        << " marker " << c.marker);
        test::OldTemplateWriter writer(c.version, c.versionByte, "\x01", c.printToDefault, 1);
        writer.page(a4, c.marker);
        writer.page(a5, c.marker);
        writer.object(0, line);
        writer.object(0, subReport);
        writer.object(0, framed, "TFRFRAMEDMEMOVIEW");
        // These eight bytes trail the framed memo's record. Reading has to step over them to find
        // the next entry; the lookup control and Line8 behind them would be misread otherwise.
        writer.raw(Bytes(8, 0x55));
        writer.object(0, lookup, "TFRIBXLOOKUPCONTROL");
        writer.object(0, after);
        writer.object(1, band);
        const std::vector<test::OldDictionaryEntry> variables{{2, 2, "", "", "Today"}};
        writer.raw({254});
        // In this older form the leading space marks the variable, " Today", and the heading
        // "Dates" goes without. The current form has it the other way round, as the dictionary
        // expected further down shows.
        writer.raw(test::OldDictionaryBlock(variables, {"Dates", " Today"}, c.version));

        TfrReport report;
        ASSERT_EQ(load(report, writer.bytes()), "");
        EXPECT_EQ(report.PrintToDefault, c.printToDefault);
        EXPECT_EQ(report.DoublePass, 1);
        EXPECT_EQ(report.PrinterName, "Virtual printer");
        ASSERT_EQ(report.Pages->PageCount(), 2);
        const TfrPage& page = report.Pages->PageAt(0);
        // The pages written above were given no names, so they are named by their position,
        // counted from 1.
        EXPECT_EQ(page.Name, "Page1");
        EXPECT_EQ(report.Pages->PageAt(1).Name, "Page2");
        EXPECT_EQ((std::vector{page.Size, page.PaperWidth, page.PaperHeight, page.Bin}),
                  (std::vector{9, 2100, 2970, 0xFFFF}));
        EXPECT_EQ((std::vector{page.LeftMargin, page.TopMargin, page.RightMargin, page.BottomMargin,
                               page.Columns, page.ColumnGap}),
                  (std::vector{10, 20, 30, 40, 2, 5}));
        EXPECT_EQ(report.Pages->PageAt(1).Size, 11);
        // Names are stored from version 23 on; older objects are named as they are read.
        const bool named = c.version == 23;
        // Names given on reading join a base word for the kind with the first free number: the
        // second line becomes Line2, although other objects stand between the two. The lookup
        // control gets the general word View, and the band on the second page starts at Band1.
        EXPECT_EQ(objectNames(report),
                  named ? (std::vector<std::string>{"Line7", "SubReport7", "Memo7", "Lookup7",
                                                    "Line8", "Band7"})
                        : (std::vector<std::string>{"Line1", "SubReport1", "Memo1", "View1",
                                                    "Line2", "Band1"}));
        ASSERT_EQ(page.ObjectList.size(), 5u);
        EXPECT_EQ(dynamic_cast<const TfrSubReportView&>(*page.ObjectList[1]).PageIndex, 1);
        const auto& memo = dynamic_cast<const TfrMemoView&>(*page.ObjectList[2]);
        EXPECT_EQ(memo.Memo, framed.Memo);
        // Version 21 always wrapped words.
        EXPECT_EQ(memo.Flags, c.version == 21 ? kFlagStretched | kFlagWordWrap : kFlagStretched);
        EXPECT_STREQ(page.ObjectList[3]->className(), kLookupControl);
        // Left 1 and Height 4 are the first and last of Line8's bounds, so its record was read
        // from the right place, after the trailing bytes and the renamed control.
        EXPECT_EQ((std::vector{page.ObjectList[4]->Left, page.ObjectList[4]->Height}),
                  (std::vector{1, 4}));
        const auto& bandBack =
            dynamic_cast<const TfrBandView&>(*report.Pages->PageAt(1).ObjectList.at(0));
        EXPECT_EQ(bandBack.BandType(), kBandMasterData);
        EXPECT_EQ(bandBack.FormatText, "Customers");
        EXPECT_EQ(bandBack.Columns, 1);
        // Saved, the template is version 24, its dictionary in the current form with the
        // older heading mark turned into the current one, and it reads back the same.
        const Bytes newer = saved(report);
        const Bytes dictionary = test::DictionaryBlock({{" Dates", ""}, {"Today", "DATE"}}, {});
        ASSERT_GT(newer.size(), dictionary.size());
        // No data manager is hooked in here, so no 253 block is written and the dictionary ends
        // the stream.
        EXPECT_EQ(hex({newer.end() - static_cast<std::ptrdiff_t>(dictionary.size()), newer.end()}),
                  hex(dictionary));
        TfrReport back;
        EXPECT_EQ(load(back, newer), "");
        EXPECT_EQ(objectNames(back), objectNames(report));
        EXPECT_EQ(hex(saved(back)), hex(newer));
    }
}

TEST_F(TemplateStreamTest, PageRecordsOfVersion24MapTheWindowFieldsAndMayLackTheMarker) {
    struct Case {
        std::uint8_t borderStyle, position, borderRead, positionRead;
    };
    // Each case gives the values set and then those expected after a save and load. Border style 0
    // becomes 3 and 1 becomes 2, while 2 and 5 stay. Position 0 stays, and 1, 4 and 200 all end as
    // 4.
    for (const Case& c :
         {Case{0, 0, 3, 0}, Case{1, 1, 2, 4}, Case{2, 4, 2, 4}, Case{5, 200, 5, 4}}) {
        TfrReport report;
        TfrPage& page = addPage(report);
        page.BorderStyle = c.borderStyle;
        page.Position = c.position;
        TfrReport back;
        ASSERT_EQ(load(back, saved(report)), "");
        EXPECT_EQ(back.Pages->PageAt(0).BorderStyle, c.borderRead) << int(c.borderStyle);
        EXPECT_EQ(back.Pages->PageAt(0).Position, c.positionRead) << int(c.position);
    }
    // The old form in a version-24 stream: no marker and no script.
    TfrReport report;
    TfrPage& page = addPage(report);
    page.Name = "Cover";
    page.Bin = 7;
    const Bytes written = saved(report);
    MemoryStream record;
    // Written on its own only to learn how long the page record is, so that its end can be found
    // inside the whole template.
    page.WritePageRecord(record);
    const std::size_t at = 10;  // version, flags, printer name, block byte
    ASSERT_EQ(written[at - 1], 255);
    Bytes old(written.begin(), written.begin() + at);
    // Leaves out the record's first four bytes, the marker, and its last three, which are the
    // empty script list 00 00 00. Object entries store their ends as positions from the start of
    // the stream, and removing seven bytes would make those wrong; this page has no objects, so
    // nothing needs adjusting.
    old.insert(old.end(), written.begin() + at + 4,
               written.begin() + static_cast<std::ptrdiff_t>(at + record.size() - 3));
    old.insert(old.end(), written.begin() + static_cast<std::ptrdiff_t>(at + record.size()),
               written.end());
    TfrReport back;
    ASSERT_EQ(load(back, old), "");
    ASSERT_EQ(back.Pages->PageCount(), 1);
    EXPECT_EQ(back.Pages->PageAt(0).Name, "Cover");
    EXPECT_EQ(back.Pages->PageAt(0).Size, page.Size);
}

TEST_F(TemplateStreamTest, AddInsAreWrittenUnderTheNameTheirClassWasRegisteredWith) {
    // The registered name differs from className(), which still returns TfrTestControl. Were that
    // written instead, loading would find no class registered under it and return a message about
    // a missing component.
    RegisterAddInClass<NamedControl<kTestControl>>("TfrGaugeV2");
    TfrReport source;
    add<NamedControl<kTestControl>>(addPage(source), "Gauge1");
    TfrReport report;
    EXPECT_EQ(load(report, saved(source)), "");
    ASSERT_EQ(report.Pages->PageAt(0).ObjectList.size(), 1u);
    EXPECT_NE(
        dynamic_cast<NamedControl<kTestControl>*>(report.Pages->PageAt(0).ObjectList.front().get()),
        nullptr);
}

TEST_F(TemplateStreamTest, LoadingReportsMissingClassesDamageAndNewerVersions) {
    registerControl<kTestControl>();
    registerControl<kOtherControl>();
    TfrReport source;
    TfrPage& page = addPage(source);
    add<TfrLineView>(page, "Before");
    add<NamedControl<kTestControl>>(page, "Edit1");
    add<NamedControl<kOtherControl>>(page, "Edit2");
    add<TfrLineView>(page, "After");
    const Bytes written = saved(source);
    // Forgets both control classes once the template is written, so every load below meets entries
    // whose class is unknown.
    AddInClassCount = 0;

    struct Case {
        const char* name;
        Bytes stream;
        std::string message;
        // The objects afterwards; none on one page of the default paper when reset.
        std::vector<std::string> objects;
        bool reset = false;
    };
    Bytes newer = written;
    // One above 24, the version that saving writes.
    newer[0] = 25;
    const std::string unsupported = "Unsupported template format";
    // Where the reading stops decides what is left. A newer version or an empty stream ends it
    // before the old pages are touched, so "Old" stays, and the empty stream is not even an error.
    // Damage met later discards what was read and leaves one blank page, even if the bad byte
    // comes after a complete template, as with the block 11. That message also takes the place of
    // the one about missing classes, though the classes are missing there too.
    for (const Case& c : {
             // The pages read stay; the entries of the missing classes are skipped.
             Case{"missing classes",
                  written,
                  "Report contains the following non-plugged components:\nTfrTestControl\n"
                  "TfrOtherControl\nYou must include these components into your project.",
                  {"Before", "After"}},
             Case{"cut page record",
                  Bytes(written.begin(), written.begin() + 30),
                  unsupported,
                  {},
                  true},
             Case{"unknown block", test::concat({written, {11}}), unsupported, {}, true},
             Case{"newer version", newer, unsupported, {"Old"}},
             Case{"empty", {}, "", {"Old"}},
         }) {
        SCOPED_TRACE(c.name);
        TfrReport report;
        add<TfrLineView>(addPage(report), "Old");
        // Gives the report a dictionary with entries first, so that finding it empty after loading
        // means something.
        MemoryStream declared(dictionaryBlock());
        ReadDictionary(*report.Dictionary, declared);
        // Without a message no box opens, and none may be waited for.
        EXPECT_EQ(c.message.empty() ? load(report, c.stream) : loadShowing(report, c.stream),
                  c.message);
        ASSERT_EQ(report.Pages->PageCount(), 1);
        EXPECT_EQ(objectNames(report), c.objects);
        if (c.reset) {
            EXPECT_EQ(report.Pages->PageAt(0).Size, DefaultPaperSize);
        }
        // The dictionary is emptied in every case.
        MemoryStream dictionary;
        WriteDictionary(*report.Dictionary, dictionary);
        EXPECT_EQ(hex(dictionary.bytes()), "FE FF 00 00 00 00 00 00 00 00 00 00 00 00");
    }
}

TEST_F(TemplateStreamTest, DamagedObjectEntriesAreSkippedOrEndTheReading) {
    const Bytes good = threeLines();
    // Offsets from the start of an entry, as the cases below use them: 0 is the type code, 1 the
    // page index, 2 to 5 the position where the entry ends, counted from the start of the stream,
    // 6 and 7 the length of the name, and 8 its first letter.
    const std::size_t second = test::TemplateEntryOf(good, "Second");
    const std::size_t third = test::TemplateEntryOf(good, "Third");
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        std::vector<std::string> objects;
    };
    // The stored end position is what lets reading go on after a bad entry: with a wrong page or
    // type it jumps there and still finds Third. If the end itself cannot be right, because it is
    // 0, past the stream or back at the entry's own start, there is no next entry to trust, so
    // reading stops and keeps the objects it has.
    for (const Case& c : {
             Case{"no damage", [](Bytes&) {}, {"First", "Second", "Third"}},
             Case{"page index names no page",
                  [&](Bytes& b) { b[second + 1] = 7; },
                  {"First", "Third"}},
             Case{"type code names no kind", [&](Bytes& b) { b[second] = 7; }, {"First", "Third"}},
             // A name that runs past its entry, though not past the stream: the record reads
             // only its own bytes, fails, and the object stays as far as it was read.
             Case{"record runs past its end",
                  [&](Bytes& b) {
                      // Makes the name reach to four bytes before the end of the stream. With 200
                      // bytes and the entry at 60, for example, the length is 200 - 68 - 4 = 128
                      // and the name would end at 196: inside the stream, but far beyond its own
                      // entry.
                      const std::size_t length = b.size() - (second + 8) - 4;
                      b[second + 6] = static_cast<std::uint8_t>(length);
                      b[second + 7] = static_cast<std::uint8_t>(length >> 8);
                  },
                  {"First", "", "Third"}},
             Case{"end beyond the stream",
                  [&](Bytes& b) { put32(b, second + 2, static_cast<std::uint32_t>(b.size() + 1)); },
                  {"First"}},
             Case{"end behind its field",
                  [&](Bytes& b) { put32(b, second + 2, static_cast<std::uint32_t>(second)); },
                  {"First"}},
             Case{"end 0", [&](Bytes& b) { put32(b, second + 2, 0); }, {"First"}},
             Case{"cut inside the last record",
                  [&](Bytes& b) { b.resize(third + 20); },
                  {"First", "Second"}},
         }) {
        SCOPED_TRACE(c.name);
        Bytes damaged = good;
        c.damage(damaged);
        TfrReport report;
        // Damage in an object entry yields no message, unlike damage in a page record; the caller
        // sees it only by the objects that are absent.
        EXPECT_EQ(load(report, damaged), "");
        EXPECT_EQ(objectNames(report), c.objects);
    }
}

TEST_F(TemplateStreamTest, TheWriterTakesAtMost256Pages) {
    TfrReport report;
    for (int i = 0; i < 256; ++i)
        addPage(report);
    // An entry holds its page index in one byte, so 255 is the highest it can name. The object
    // sits on the last page to show that this index works.
    add<TfrLineView>(*report.Pages->PageList.back(), "Last");
    const Bytes written = saved(report);
    TfrReport back;
    ASSERT_EQ(load(back, written), "");
    ASSERT_EQ(back.Pages->PageCount(), 256);
    ASSERT_EQ(back.Pages->PageAt(255).ObjectList.size(), 1u);
    EXPECT_EQ(back.Pages->PageAt(255).ObjectList[0]->Name, "Last");
    // The 257th page would have index 256, which does not fit in a byte. Saving must refuse it
    // even though the page holds no object.
    addPage(report);
    MemoryStream refused;
    EXPECT_THROW(report.SaveTemplate(refused), Exception);
}

TEST_F(TemplateStreamTest, TheFormPropertyCarriesTheTemplateThatLoadedMakesThePages) {
    TfrReport report;
    report.StoreInDFM = true;
    add<TfrMemoView>(addPage(report), "Memo1").Memo = {"stored"};
    const Bytes stored = saved(report);
    MemoryStream form;
    report.WriteReportForm(form);
    MemoryStream size;
    // The form data is the version as a 32-bit number, 18 00 00 00, then the template's size in
    // bytes, also 32 bits, and then the template exactly as SaveTemplate writes it.
    size.writeI32(static_cast<std::int32_t>(stored.size()));
    EXPECT_EQ(hex(form.bytes()),
              hex(test::concat({test::bytes("18 00 00 00"), size.bytes(), stored})));

    TfrReport host;
    host.StoreInDFM = true;
    form.setPosition(0);
    // Only keeps the template's bytes; the report has no pages until Loaded reads them, and Loaded
    // then lets go of the kept stream.
    host.ReadReportForm(form);
    EXPECT_EQ(host.Pages->PageCount(), 0);
    host.Loaded();
    EXPECT_EQ(host.FormTemplateStream, nullptr);
    EXPECT_EQ(objectNames(host), (std::vector<std::string>{"Memo1"}));
    // Without StoreInDFM, Loaded leaves the template alone.
    TfrReport plain;
    plain.Loaded();
    EXPECT_EQ(plain.Pages->PageCount(), 0);
}

TEST_F(TemplateStreamTest, TemplateFilesAreReadThroughTheStreamAndHugeOnesRefused) {
    test::TempFolder folder;
    TfrReport report;
    add<TfrLineView>(addPage(report), "Line1");
    const Bytes written = saved(report);
    {
        // The inner block closes the file before it is opened again for reading.
        FileStream file(folder.path("report.frf"), FileStream::Mode::Create);
        file.write(written.data(), written.size());
        file.flush();
    }
    FileStream file(folder.path("report.frf"), FileStream::Mode::Read);
    TfrReport back;
    EXPECT_EQ(back.ReadTemplate(file), "");
    EXPECT_EQ(objectNames(back), (std::vector<std::string>{"Line1"}));

    // Positions in a template are 32 bits: a larger file is refused before it is read.
    std::filesystem::resize_file(folder.path("report.frf"), 0x80000000ull);
    // The size, 0x80000000 or 2,147,483,648, is one more than the largest signed 32-bit number.
    // The position staying at 0 shows that the size alone decided, and the report keeps the pages
    // of the load before.
    FileStream huge(folder.path("report.frf"), FileStream::Mode::Read);
    EXPECT_EQ(back.ReadTemplate(huge), "Unsupported template format");
    EXPECT_EQ(huge.position(), 0);
    EXPECT_EQ(objectNames(back), (std::vector<std::string>{"Line1"}));
}

TEST_F(TemplateStreamTest, ApplyBandAlignPlacesObjectsByTheirRule) {
    TfrReport report;
    TfrPage& page = addPage(report);
    page.UseMargins = 0;
    auto& centred = add<TfrMemoView>(page, "Memo1");
    centred.SetBounds(0, 10, 100, 20);
    centred.BandAlign = baCenter;
    auto& kept = add<TfrMemoView>(page, "Memo2");
    kept.SetBounds(5, 40, 100, 20);
    // Both this and CurrentPage, which ApplyBandAlign leaves on the page it worked on, outlive the
    // test body. The page is destroyed with the report, so TearDown has to clear the pointer.
    DocumentMode = 1;
    report.Pages->ApplyBandAlign();
    // Half of the room left beside the object: with a right edge of 700, for example, (700 - 100)
    // / 2 = 300. The second memo was given no alignment and keeps its Left of 5.
    EXPECT_EQ(centred.Left, (page.ContentRight() - 100) / 2);
    EXPECT_EQ(kept.Left, 5);
    EXPECT_EQ(CurrentPage, &page);
}

}  // namespace
}  // namespace fr
