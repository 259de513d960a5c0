/*
 * Feeds hand-written bytes of several stream versions to the object reader, compares the fields it
 * fills, and checks the bytes the writer produces from them. A record does not say which stream
 * version it belongs to: the reader takes that from the global StreamVersion, which a test sets
 * itself or has ReadPageStreamVersion set from the stream's first byte before any object is read.
 * An entry puts a type code, and for add-in classes a class name, in front of the record. Further
 * tests cover generated names, unknown types, cut input and the coding of frame widths.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "document/FrameWidthCode.h"
#include "document/ObjectFactory.h"
#include "document/PageStreamEntry.h"
#include "document/ReportLibraryFixture.h"
#include "document/TfrControl.h"
#include "document/TfrLineView.h"
#include "document/TfrMemoView.h"
#include "document/TfrReport.h"
#include "platform/Exception.h"
#include "platform/FormatSettings.h"
#include "platform/MemoryStream.h"
#include "support/Bytes.h"

namespace fr {
namespace {

using test::bytes;
using test::hex;

// Parts of the line object's record in the fixtures below.
// Left 10, Top 20, Width 30, Height 0, Flags 1, FrameTyp 8, frame width code 1500 (1.5),
// FrameColor 0xFF, FrameStyle 1.
constexpr const char* kBlock =
    "0A 00 00 00 14 00 00 00 1E 00 00 00 00 00 00 00 01 00 08 00 DC 05 00 00 FF 00 00 00 01 00";
constexpr const char* kFill = "FF FF FF 00";
constexpr const char* kFormat = "2E 02 00 00 00 00 00";  // FormatCode 0x22E, FormatText ""
// A string is a 16-bit length with the low byte first, its characters, and a closing 0 that the
// length does not count.
constexpr const char* kName = "01 00 4C 00";             // "L"
// A list starts with a 16-bit count: here 1, then the length 1, the character 61 and a 0.
constexpr const char* kMemoA = "01 00 01 00 61 00";      // the list "a"
constexpr const char* kScriptS = "01 00 01 00 73 00";    // the list "s"
// Restrictions 4, Tag "t", GapX 5, GapY 6.
constexpr const char* kTail = "04 00 01 00 74 00 05 00 00 00 06 00 00 00";
// Restrictions 0, Tag "", GapX 2, GapY 1, BandAlign 0: what records before 24 leave.
constexpr const char* kDefaultTail = "00 00 00 00 00 02 00 00 00 01 00 00 00 00";

// An add-in class as an embedding program would register it.
class TfrTestControl : public TfrControl {
public:
    const char* className() const override { return "TfrTestControl"; }
};

void registerTestControl() {
    RegisterAddInClass("TfrTestControl", []() -> std::unique_ptr<TfrView> {
        return std::make_unique<TfrTestControl>();
    });
}

// Each part is followed by a space, so the parts stay separate bytes when the text is parsed. The
// list takes C strings only, hence the c_str() calls on composed parts.
std::string join(std::initializer_list<const char*> parts) {
    std::string text;
    for (const char* part : parts)
        (text += part) += ' ';
    return text;
}

class ObjectRecordTest : public test::ReportLibraryTest {
protected:
    void SetUp() override {
        test::ReportLibraryTest::SetUp();
        savedSeparator = FormatSettings::decimalSeparator();
        FormatSettings::setDecimalSeparator('.');
    }
    // The separator, the registered add-in classes and the stream version are global; left as a
    // test set them, they would change how later tests read and write.
    void TearDown() override {
        FormatSettings::setDecimalSeparator(savedSeparator);
        AddInClassCount = 0;
        StreamVersion = kPageStreamVersion;
        test::ReportLibraryTest::TearDown();
    }
    char savedSeparator = '.';
};

TEST_F(ObjectRecordTest, RecordsOfEveryVersionReadAndWriteBackInTheNewestForm) {
    struct Case {
        std::uint8_t version;
        bool compact;
        std::string input;
        const char* name;
        std::uint8_t recordMajor;
        StringList script;
        std::uint16_t visible;
        std::uint16_t restrictions;
        const char* tag;
        std::int32_t gapX, gapY;
        std::uint8_t bandAlign;
        std::string output;  // written back with the same Compact flag
    };
    // After the name comes the record version, major then minor. FF FF is Visible, and the last
    // byte is BandAlign.
    const std::string full24 =
        join({kName, "02 00", kBlock, kFill, kFormat, kMemoA, kScriptS, "FF FF", kTail, "03"});
    // The compact form leaves out the format, the script and Visible, so these come back as
    // defaults.
    const std::string compact24 = join({kName, "02 00", kBlock, kFill, kMemoA, kTail, "03"});
    // The first two cases are already in the newest form, so input and output are the same text.
    // Record version 1.7 is written back as 2.7: the major number rises, the minor one is kept,
    // and a BandAlign of 0 is appended.
    const Case cases[] = {
        {24, false, full24, "L", 2, {"s"}, 0xFFFF, 4, "t", 5, 6, 3, full24},
        {24, true, compact24, "L", 2, {}, 0xFFFF, 4, "t", 5, 6, 3, compact24},
        // Record version 1.x carries no BandAlign.
        {24,
         true,
         join({kName, "01 07", kBlock, kFill, kMemoA, kTail}),
         "L",
         1,
         {},
         0xFFFF,
         4,
         "t",
         5,
         6,
         0,
         join({kName, "02 07", kBlock, kFill, kMemoA, kTail, "00"})},
        // Version 23: no record version, no restrictions, tag, gaps or BandAlign.
        {23,
         false,
         join({kName, kBlock, kFill, kFormat, kMemoA, kScriptS, "00 00"}),
         "L",
         0,
         {"s"},
         0,
         0,
         "",
         2,
         1,
         0,
         join({kName, "02 00", kBlock, kFill, kFormat, kMemoA, kScriptS, "00 00", kDefaultTail})},
        // A compact record of 23 carries no name: the object is given one.
        {23,
         true,
         join({kBlock, kFill, kMemoA}),
         "Line1",
         0,
         {},
         0xFFFF,
         0,
         "",
         2,
         1,
         0,
         join({"05 00 4C 69 6E 65 31 00 02 00", kBlock, kFill, kMemoA, kDefaultTail})},
        // Versions 21 and 22: the old string forms, no name, script or visibility.
        {22,
         false,
         join({kBlock, kFill, "2E 02 00 00 00", "61 00"}),
         "Line1",
         0,
         {},
         0xFFFF,
         0,
         "",
         2,
         1,
         0,
         join({"05 00 4C 69 6E 65 31 00 02 00", kBlock, kFill, kFormat, kMemoA, "00 00 00 FF FF",
               kDefaultTail})},
        // An empty text list is written as the count 0 and one 0 byte.
        {21,
         true,
         join({kBlock, kFill, "00"}),
         "Line1",
         0,
         {},
         0xFFFF,
         0,
         "",
         2,
         1,
         0,
         join({"05 00 4C 69 6E 65 31 00 02 00", kBlock, kFill, "00 00 00", kDefaultTail})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "version " << int(c.version) << (c.compact ? " compact" : " full"));
        // Both this and Compact below must be set before ReadRecord: together they select the
        // layout, and the record's bytes name neither.
        StreamVersion = c.version;
        MemoryStream in(bytes(c.input));
        TfrLineView line;
        line.Compact = c.compact;
        line.ReadRecord(in);
        // Objects follow one another in a page stream, so a reader that stopped early or ran on
        // would misread the next one.
        EXPECT_EQ(in.remaining(), 0);
        EXPECT_EQ(line.Name, c.name);
        EXPECT_EQ(line.RecordMajor, c.recordMajor);
        EXPECT_EQ((std::vector{line.Left, line.Top, line.Width, line.Height}),
                  (std::vector{10, 20, 30, 0}));
        EXPECT_EQ(line.Flags, 1);
        EXPECT_EQ(line.FrameTyp, 8);
        EXPECT_EQ(line.FrameWidth, 1.5f);
        EXPECT_EQ(line.FrameColor, 0xFFu);
        EXPECT_EQ(line.FrameStyle, 1);
        EXPECT_EQ(line.FillColor, 0xFFFFFFu);
        EXPECT_EQ(line.FormatCode, 0x22E);
        EXPECT_EQ(line.Memo, (c.version == 21 ? StringList{} : StringList{"a"}));
        EXPECT_EQ(line.ScriptLines, c.script);
        EXPECT_EQ(line.Visible, c.visible);
        EXPECT_EQ(line.Restrictions, c.restrictions);
        EXPECT_EQ(line.Tag, c.tag);
        EXPECT_EQ(line.GapX, c.gapX);
        EXPECT_EQ(line.GapY, c.gapY);
        EXPECT_EQ(line.BandAlign, c.bandAlign);

        // The writer always writes version 24, compact from WorkingText.
        line.WorkingText.assign(line.Memo);
        MemoryStream out;
        // StreamVersion still holds the old version here, which shows that the writer does not
        // follow it.
        line.WriteRecord(out);
        EXPECT_EQ(hex(out.bytes()), hex(bytes(c.output)));
        EXPECT_EQ(line.RecordMajor, 2);
    }
}

TEST_F(ObjectRecordTest, CompactRecordsCarryTheWorkingText) {
    TfrMemoView memo;
    memo.Name = "Total";
    memo.SetBounds(1, 2, 3, 4);
    memo.Memo = {"[Sum]"};
    // The empty last line has to survive the round trip. Memo holds other text, so the result
    // tells which of the two lists was written.
    memo.WorkingText = {"1 234,50", ""};
    memo.FormatCode = 0x1234;
    memo.FormatText = "#,##0.00";
    memo.ScriptLines = {"begin end"};
    memo.Visible = 0;
    memo.Restrictions = 0x8004;
    memo.Tag = "[Tag]";
    memo.GapX = 7;
    memo.GapY = 8;
    memo.BandAlign = 5;
    memo.FrameWidth = 0.5f;
    MemoryStream stream;
    WritePageStreamVersion(stream);
    WriteObjectEntry(stream, memo);
    EXPECT_EQ(memo.Compact, 1);
    EXPECT_EQ(stream.bytes()[0], 24);
    EXPECT_EQ(stream.bytes()[1], 0);  // the type code

    stream.setPosition(0);
    // Cleared so that the 24 expected below can only come from the stream's first byte.
    StreamVersion = 0;
    ReadPageStreamVersion(stream);
    EXPECT_EQ(StreamVersion, 24);
    auto back = ReadObjectEntry(stream);
    EXPECT_EQ(stream.remaining(), 0);
    auto* read = dynamic_cast<TfrMemoView*>(back.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Compact, 0);
    EXPECT_EQ(read->Name, "Total");
    EXPECT_EQ((std::vector{read->Left, read->Top, read->Width, read->Height}),
              (std::vector{1, 2, 3, 4}));
    // The test sets no Flags on the memo, so 3 is what a new one starts with.
    EXPECT_EQ(read->Flags, 3);
    EXPECT_EQ(read->FrameWidth, 0.5f);
    EXPECT_EQ(read->Memo, (StringList{"1 234,50", ""}));
    EXPECT_EQ(read->Restrictions, 0x8004);
    EXPECT_EQ(read->Tag, "[Tag]");
    EXPECT_EQ(read->GapX, 7);
    EXPECT_EQ(read->GapY, 8);
    EXPECT_EQ(read->BandAlign, 5);
    EXPECT_EQ(read->RecordMajor, 2);
    EXPECT_EQ(read->RecordMinor, 0);
    // Left out of the compact form: they keep their defaults.
    EXPECT_EQ(read->FormatCode, 0x22E);
    EXPECT_EQ(read->FormatText, "");
    EXPECT_TRUE(read->ScriptLines.empty());
    EXPECT_EQ(read->Visible, 0xFFFF);
}

TEST_F(ObjectRecordTest, GeneratedNamesLookAtTheTemplatePagesOnly) {
    TfrReport report;
    auto page = std::make_unique<TfrPage>();
    auto taken = std::make_unique<TfrLineView>();
    // Lower case on purpose: it still blocks the generated name "Line1", so the comparison ignores
    // case.
    taken->Name = "line1";
    page->ObjectList.push_back(std::move(taken));
    report.Pages->PageList.push_back(std::move(page));
    const std::string entry = join({"04", kBlock, kFill, kMemoA});
    for (TfrReport* current : {static_cast<TfrReport*>(nullptr), &report}) {
        CurrentReport = current;
        // Hex 17 is version 23, whose compact records have no name, so both objects need a
        // generated one. The first is still alive when the second is read, yet both get the same
        // name.
        MemoryStream stream(bytes(join({"17", entry.c_str(), entry.c_str()})));
        ReadPageStreamVersion(stream);
        auto first = ReadObjectEntry(stream);
        auto second = ReadObjectEntry(stream);
        // Objects of the page being read do not count.
        const char* expected = current ? "Line2" : "Line1";
        EXPECT_EQ(first->Name, expected);
        EXPECT_EQ(second->Name, expected);
    }
}

TEST_F(ObjectRecordTest, AddInEntriesCarryTheClassName) {
    registerTestControl();
    TfrTestControl control;
    control.Name = "Edit1";
    MemoryStream stream;
    WritePageStreamVersion(stream);
    WriteObjectEntry(stream, control);
    // 18 is version 24 and 0A the add-in type code. The class name follows with its length 0E, 14
    // characters and closing 0; the final 05 begins the length of "Edit1".
    EXPECT_EQ(hex({stream.bytes().begin(), stream.bytes().begin() + 20}),
              "18 0A 0E 00 54 66 72 54 65 73 74 43 6F 6E 74 72 6F 6C 00 05");
    stream.setPosition(0);
    ReadPageStreamVersion(stream);
    auto back = ReadObjectEntry(stream);
    EXPECT_STREQ(back->className(), "TfrTestControl");
    EXPECT_EQ(back->Name, "Edit1");
    EXPECT_EQ(stream.remaining(), 0);

    // Empties the registry, so the same bytes now name an unknown class.
    AddInClassCount = 0;
    stream.setPosition(0);
    ReadPageStreamVersion(stream);
    EXPECT_THROW(ReadObjectEntry(stream), ClassNotFoundError);
    EXPECT_EQ(ErrorText, "TfrTestControl\r");
}

TEST_F(ObjectRecordTest, TypeCodesThatNameNoKindStopTheStream) {
    for (int code : {5, 9, 11, 200}) {
        // Two bytes follow the code, so the error does not come from the stream ending right after
        // it.
        MemoryStream stream(std::vector<std::uint8_t>{24, static_cast<std::uint8_t>(code), 0, 0});
        ReadPageStreamVersion(stream);
        try {
            ReadObjectEntry(stream);
            ADD_FAILURE() << "no error for " << code;
        } catch (const FormatError& error) {
            EXPECT_EQ(error.message(),
                      "Unknown object type " + std::to_string(code) + " in page stream");
        }
    }
}

TEST_F(ObjectRecordTest, CutEntriesEndWithAnError) {
    struct Case {
        std::uint8_t version;
        std::string entry;
    };
    MemoryStream newest;
    TfrLineView line;
    line.Name = "Line9";
    line.WorkingText = {"a", "bc"};
    line.Tag = "t";
    WriteObjectEntry(newest, line);
    const std::string className = hex(test::ascii("TfrTestControl"));
    const Case cases[] = {
        {24, hex(newest.bytes())},
        {23, join({"04", kName, kBlock, kFill, kMemoA})},
        {22, join({"04", kBlock, kFill, "61 0D 62 00"})},
        // An old-form class name.
        {22, join({"0A", className.c_str(), "00", kBlock, kFill, "61 00"})},
    };
    // The class must be known, or cuts after the class name would end in ClassNotFoundError, not
    // in the expected read error.
    registerTestControl();
    for (const Case& c : cases) {
        const auto entry = bytes(c.entry);
        // Tries each proper prefix, from the type code alone to one byte short of the entry; the
        // whole entry would read without error.
        for (std::size_t cut = 1; cut < entry.size(); ++cut) {
            StreamVersion = c.version;
            MemoryStream stream(std::vector<std::uint8_t>(entry.begin(), entry.begin() + cut));
            EXPECT_THROW(ReadObjectEntry(stream), StreamReadError)
                << "version " << int(c.version) << ", cut at " << cut;
        }
    }
    // A length larger than the stream allocates nothing and fails.
    StreamVersion = 24;
    // The name's length is FF FF, 65535, but only two bytes follow.
    MemoryStream huge(bytes("04 FF FF 41 42"));
    EXPECT_THROW(ReadObjectEntry(huge), StreamReadError);
}

TEST(FrameWidthCodeTest, WidthsReadBackAsWritten) {
    struct Case {
        float width;
        std::int32_t code;
        float readBack;
    };
    // Codes up to 10 stand for whole widths and larger ones for thousandths, so 1.5 becomes 1500.
    // A small width such as 0.008 would give 8 and read back as eight units; it is moved to 11,
    // the smallest code for thousandths, while 0.005 goes to 0. Negative widths are written as 0.
    for (const auto& c :
         {Case{1.0f, 1, 1.0f}, Case{2.0f, 2, 2.0f}, Case{10.0f, 10, 10.0f}, Case{0.5f, 500, 0.5f},
          Case{1.5f, 1500, 1.5f}, Case{0.0f, 0, 0.0f}, Case{10.5f, 10500, 10.5f},
          // Whole widths above 10 as thousandths, not as small codes.
          Case{12.0f, 12000, 12.0f},
          // Thousandths that would read as whole widths: 11 or 0.
          Case{0.005f, 0, 0.0f}, Case{0.008f, 11, 0.011f}, Case{0.0104f, 11, 0.011f},
          Case{0.011f, 11, 0.011f}, Case{0.0004f, 0, 0.0f}, Case{-1.0f, 0, 0.0f},
          Case{-0.25f, 0, 0.0f}}) {
        const std::int32_t code = EncodeFrameWidth(c.width);
        EXPECT_EQ(code, c.code) << c.width;
        EXPECT_EQ(DecodeFrameWidth(code), c.readBack) << c.width;
        // Encoding may change a width once, but what is read back encodes to the same code, so
        // repeated saving does not drift.
        EXPECT_EQ(EncodeFrameWidth(DecodeFrameWidth(code)), code) << c.width;
    }
    // Kept out of the table because NaN equals nothing, not even itself.
    EXPECT_EQ(EncodeFrameWidth(std::nanf("")), 0);
    // Codes up to 10 are whole widths, negative ones included.
    EXPECT_EQ(DecodeFrameWidth(-3), -3.0f);
    EXPECT_EQ(DecodeFrameWidth(1), 1.0f);
}

}  // namespace
}  // namespace fr
