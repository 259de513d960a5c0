// The kind parts that follow the base record: text, band and sub-report objects.
#include <gtest/gtest.h>

#include "document/CurrentState.h"
#include "document/ObjectFactory.h"
#include "document/PageStreamEntry.h"
#include "document/ReportLibraryFixture.h"
#include "document/StreamStrings.h"
#include "document/TfrBandView.h"
#include "document/TfrGlobals.h"
#include "document/TfrMemoView.h"
#include "document/TfrSubReportView.h"
#include "platform/Exception.h"
#include "platform/MemoryStream.h"
#include "support/Bytes.h"
#include "support/OldTemplateWriter.h"

namespace fr {
namespace {

using test::bytes;
using test::hex;

// Strings and lists as a stream of that version holds them (the old forms before 23).
constexpr auto writeString = test::WriteOldString;
constexpr auto writeList = test::WriteOldList;

// The base record of an object as a file of that version holds it: named "Obj7" where the
// version names objects, at (10, 20, 300, 40), Flags 1, the text "Hello" / "World".
void writeBase(Stream& stream, int version, bool compact, std::uint8_t minor = 0) {
    // A name is present from version 24 on in both forms, in version 23 only in the full form, and
    // never before that.
    if (version > 23 || (version == 23 && !compact)) writeString(stream, version, "Obj7");
    // Record versions exist from stream version 24 on: the major number is 2, and the minor number
    // lets a test write the older form 2.0.
    if (version > 23) {
        stream.writeU8(2);
        stream.writeU8(minor);
    }
    for (std::int32_t v : {10, 20, 300, 40})
        stream.writeI32(v);
    stream.writeU16(1);     // Flags
    stream.writeU16(15);    // FrameTyp
    stream.writeI32(1);     // frame width 1.0
    stream.writeU32(0xFF);  // FrameColor
    stream.writeU16(0);     // FrameStyle
    stream.writeU32(kNoColor);
    // The compact form leaves out this block and the second list further down, so the reader must
    // know the form beforehand; nothing in the record tells it.
    if (!compact) {
        stream.writeI32(0x22E);
        writeString(stream, version, "");
    }
    // This list is the object's text, which the tests read back as Memo.
    writeList(stream, version, {"Hello", "World"});
    if (version >= 23 && !compact) {
        writeList(stream, version, {});
        stream.writeU16(0xFFFF);
    }
    if (version >= 24) {
        stream.writeU16(0);
        writeString(stream, version, "");
        stream.writeI32(3);
        stream.writeI32(4);
        stream.writeU8(0);  // BandAlign of record version 2
    }
}

class KindRecordsTest : public test::ReportLibraryTest {
protected:
    // The reading helper changes the global StreamVersion. It is reset here and not in the tests,
    // so that it is put right even when a test ends early.
    void TearDown() override {
        StreamVersion = kPageStreamVersion;
        test::ReportLibraryTest::TearDown();
    }

    template <typename T>
    std::unique_ptr<T> read(const std::vector<std::uint8_t>& data, int version, bool compact) {
        // A record carries neither its stream version nor whether it is compact. Both have to be
        // set before ReadRecord, or the fields would be taken from the wrong places.
        StreamVersion = static_cast<std::uint8_t>(version);
        MemoryStream stream(data);
        auto object = std::make_unique<T>();
        object->Compact = compact;
        object->ReadRecord(stream);
        // Nothing may be left over: a reader that skips a field of this version would otherwise go
        // unnoticed when the values it did read are right.
        EXPECT_EQ(stream.remaining(), 0) << "version " << version;
        return object;
    }

    template <typename T>
    std::vector<std::uint8_t> write(T& object) {
        MemoryStream stream;
        object.WriteRecord(stream);
        return stream.bytes();
    }
};

TEST_F(KindRecordsTest, TextPartInTheNewestForm) {
    TfrMemoView memo;
    memo.Name = "Memo1";
    memo.Font = {"Arial", 10, FontStyle::Bold, 0xFF, 204};
    memo.Alignment = frtaCenter | frtaMiddle;
    memo.HighlightCondition = "[x]";
    memo.CharSpacing = -1;
    MemoryStream base;
    // The qualified call writes only the base record, without the text part. The expectation can
    // then be put together as base plus part, and this test does not depend on the bytes of the
    // base.
    memo.TfrView::WriteRecord(base);
    // Numbers are stored low byte first. A string is a 16-bit length, the characters and a closing
    // zero that the length does not count, so "Arial" has length 5 and takes 8 bytes. LineSpacing
    // and the highlight style and colours were not set above and show their defaults.
    const std::string textPart =
        "05 00 41 72 69 61 6C 00 "        // font name "Arial"
        "0A 00 00 00 "                    // size 10
        "02 00 "                          // style word: bold
        "FF 00 00 00 "                    // colour
        "0A 00 00 00 "                    // Alignment: centre, middle
        "CC 00 "                          // charset 204
        "02 00 00 00 00 00 FF FF FF 00 "  // HighlightStyle, HighlightColor, HighlightFillColor
        "03 00 5B 78 5D 00 "              // HighlightCondition "[x]"
        "02 00 00 00 FF FF FF FF";        // LineSpacing 2, CharSpacing -1
    EXPECT_EQ(hex(write(memo)), hex(base.bytes()) + " " + textPart);

    // Compact: no highlight block and no condition, the spacings still.
    memo.Compact = 1;
    // The base record is written again because the compact flag changes it as well; the one
    // written before would not match.
    MemoryStream compactBase;
    memo.TfrView::WriteRecord(compactBase);
    // Compared with the full form, 16 bytes are gone: 10 of the highlight style and its two
    // colours, and 6 of the condition "[x]".
    EXPECT_EQ(hex(write(memo)), hex(compactBase.bytes()) +
                                    " 05 00 41 72 69 61 6C 00 0A 00 00 00 02 00 FF 00 00 00 0A 00 "
                                    "00 00 CC 00 02 00 00 00 FF FF FF FF");
}

TEST_F(KindRecordsTest, TextRecordsOfEveryVersionRoundTrip) {
    // Each version is read in both forms, because fields depend on the two independently: the
    // highlight block on the form, the spacings on the version.
    for (int version : {21, 22, 23, 24}) {
        for (bool compact : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "version " << version << (compact ? " compact" : ""));
            MemoryStream in;
            writeBase(in, version, compact);
            writeString(in, version, "Times New Roman");
            in.writeI32(12);
            in.writeU16(3);  // italic, bold
            in.writeU32(0x0000FF);
            in.writeU32(frtaCenter | frtaVertical | frtaMiddle);
            in.writeU16(0x01CC);  // the low byte is the charset
            if (!compact) {
                in.writeU16(1);
                in.writeU32(0x00FF00);
                in.writeU32(0x00FFFF);
                writeString(in, version, "[Value] > 0");
            }
            // The spacings came with version 24, and unlike the highlight block they are there in
            // compact records too.
            if (version >= 24) {
                in.writeI32(5);
                in.writeI32(-1);
            }
            auto memo = read<TfrMemoView>(in.bytes(), version, compact);
            EXPECT_EQ(memo->Memo, (StringList{"Hello", "World"}));
            EXPECT_EQ(memo->Font.name, "Times New Roman");
            EXPECT_EQ(memo->Font.size, 12);
            EXPECT_EQ(memo->Font.style, FontStyle::Italic | FontStyle::Bold);
            EXPECT_EQ(memo->Font.color, 0x0000FFu);
            EXPECT_EQ(memo->Alignment, frtaCenter | frtaVertical | frtaMiddle);
            // Before 23 the stored charset gives way to the report's.
            EXPECT_EQ(memo->Font.charset, version < 23 ? ReportCharset : 0xCC);
            // Version 21 wraps whatever the flags say.
            EXPECT_EQ(memo->Flags, version == 21 ? 3 : 1);
            // A compact record has no highlight block, so the object must keep its defaults: style
            // 2, colour 0, fill 0xFFFFFF and no condition. The spacings likewise stay at 2 and 0
            // before version 24.
            EXPECT_EQ(memo->HighlightStyle, compact ? 2 : 1);
            EXPECT_EQ(memo->HighlightColor, compact ? 0u : 0x00FF00u);
            EXPECT_EQ(memo->HighlightFillColor, compact ? 0xFFFFFFu : 0x00FFFFu);
            EXPECT_EQ(memo->HighlightCondition, compact ? "" : "[Value] > 0");
            EXPECT_EQ(memo->LineSpacing, version >= 24 ? 5 : 2);
            EXPECT_EQ(memo->CharSpacing, version >= 24 ? -1 : 0);

            // Written in the newest form, it reads back the same.
            memo->WorkingText.assign(memo->Memo);
            // StreamVersion is still the old version at this point, yet the bytes are read as
            // version 24 next. Writing therefore must not follow the version that was last read.
            const std::vector<std::uint8_t> written = write(*memo);
            auto back = read<TfrMemoView>(written, 24, compact);
            EXPECT_EQ(back->Name, memo->Name);
            EXPECT_EQ(back->Memo, memo->Memo);
            EXPECT_EQ(back->Font, memo->Font);
            EXPECT_EQ(back->Alignment, memo->Alignment);
            EXPECT_EQ(back->Flags, memo->Flags);
            EXPECT_EQ(back->HighlightStyle, memo->HighlightStyle);
            EXPECT_EQ(back->HighlightColor, memo->HighlightColor);
            EXPECT_EQ(back->HighlightFillColor, memo->HighlightFillColor);
            EXPECT_EQ(back->HighlightCondition, memo->HighlightCondition);
            EXPECT_EQ(back->LineSpacing, memo->LineSpacing);
            EXPECT_EQ(back->CharSpacing, memo->CharSpacing);
            // Filled from Memo as before the first write, so that both writes start from the same
            // text.
            back->WorkingText.assign(back->Memo);
            // Comparing the bytes of a second write also covers the fields that are not compared
            // one by one above.
            EXPECT_EQ(hex(write(*back)), hex(written));
        }
    }
}

TEST_F(KindRecordsTest, BandRecords) {
    TfrBandView band;
    band.Name = "MasterData1";
    band.FrameTyp = kBandGroupHeader;
    band.ChildBand = "Child1";
    band.Master = "MasterData2";
    band.Columns = 3;
    band.ColumnWidth = 150;
    band.ColumnGap = 7;
    band.NewColumnAfter = 0;
    band.FormatText = "[Customer]";
    const std::vector<std::uint8_t> written = write(band);
    // Written as record version 2.1, every field after the base record.
    MemoryStream base;
    band.TfrView::WriteRecord(base);
    // The band part is ChildBand, then Columns 3, ColumnWidth 150 (hex 96), ColumnGap 7 and
    // NewColumnAfter 0, then Master with its length of 11 (hex 0B). FrameTyp and FormatText do not
    // appear here because they belong to the base record.
    EXPECT_EQ(hex(written), hex(base.bytes()) +
                                " 06 00 43 68 69 6C 64 31 00 03 00 00 00 96 00 00 00 07 00 00 00 "
                                "00 00 00 00 0B 00 4D 61 73 74 65 72 44 61 74 61 32 00");
    auto back = read<TfrBandView>(written, 24, false);
    EXPECT_EQ(back->RecordMajor, 2);
    EXPECT_EQ(back->RecordMinor, 1);
    EXPECT_EQ(back->BandType(), kBandGroupHeader);
    EXPECT_EQ(back->FormatText, "[Customer]");
    EXPECT_EQ(back->ChildBand, "Child1");
    EXPECT_EQ(back->Master, "MasterData2");
    EXPECT_EQ(
        (std::vector{back->Columns, back->ColumnWidth, back->ColumnGap, back->NewColumnAfter}),
        (std::vector{3, 150, 7, 0}));

    // Record version 2.0 has no Master: the reader stops after the column block.
    MemoryStream v20;
    // The 0 is the minor record version, which is all that tells the reader that no Master
    // follows.
    writeBase(v20, 24, true, 0);
    WriteLenString(v20, "Child1");
    for (std::int32_t v : {2, 100, 10, 1})
        v20.writeI32(v);
    // The stream ends after the four numbers, so a reader that looked for Master here would run
    // past the end.
    auto noMaster = read<TfrBandView>(v20.bytes(), 24, true);
    EXPECT_EQ(noMaster->ChildBand, "Child1");
    EXPECT_EQ(noMaster->Columns, 2);
    EXPECT_EQ(noMaster->Master, "");

    // Version 23 and older carry no band part: the defaults stay.
    for (int version : {21, 22, 23}) {
        MemoryStream old;
        writeBase(old, version, false);
        // The record ends with the base, and the helper's check for leftover bytes passes. What is
        // compared below can thus only be the values of a newly made band.
        auto oldBand = read<TfrBandView>(old.bytes(), version, false);
        EXPECT_EQ(oldBand->ChildBand, "");
        EXPECT_EQ(oldBand->Master, "");
        EXPECT_EQ((std::vector{oldBand->Columns, oldBand->ColumnWidth, oldBand->ColumnGap,
                               oldBand->NewColumnAfter}),
                  (std::vector{1, 200, 20, 1}));
    }
}

TEST_F(KindRecordsTest, SubReportRecordsHoldThePageIndexInEveryVersion) {
    TfrSubReportView subReport;
    // Four different bytes make the order visible: stored low byte first, they read 04 03 02 01.
    subReport.PageIndex = 0x01020304;
    MemoryStream base;
    subReport.TfrView::WriteRecord(base);
    const std::vector<std::uint8_t> written = write(subReport);
    EXPECT_EQ(written.size(), base.bytes().size() + 4);
    EXPECT_EQ(hex({written.end() - 4, written.end()}), "04 03 02 01");
    // Unlike the band part, which starts with version 24, the page index is the same four bytes
    // after the base record in each of these versions.
    for (int version : {21, 22, 23, 24}) {
        MemoryStream old;
        writeBase(old, version, true);
        old.writeI32(-5);
        // The negative number shows that the index is read as a signed value and kept as it is.
        EXPECT_EQ(read<TfrSubReportView>(old.bytes(), version, true)->PageIndex, -5);
    }
}

TEST_F(KindRecordsTest, BandTypeNamesAreLookedUpWithinTheTable) {
    struct Case {
        std::uint16_t frameTyp;
        const char* name;
    };
    TfrBandView band;
    for (const Case& c :
         // Types beyond the table are bands of type None; the high byte is no part of the type.
         {Case{0, "Report title"}, Case{21, "Child"}, Case{22, "None"}, Case{23, "None"},
          Case{255, "None"}, Case{0x0105, "Master data"}, Case{0xFFFF, "None"}}) {
        // The lookup uses the low byte alone: 0x0105 gives 5, "Master data", while 0xFFFF gives
        // 255, which is beyond the table and becomes "None".
        band.FrameTyp = c.frameTyp;
        EXPECT_EQ(band.BandTypeName(), c.name) << c.frameTyp;
    }
}

TEST_F(KindRecordsTest, CutKindPartsEndWithAnError) {
    TfrMemoView memo;
    memo.Font.name = "Arial";
    memo.HighlightCondition = "c";
    TfrBandView band;
    band.ChildBand = "c";
    band.Master = "m";
    TfrSubReportView subReport;
    // Going through the base class lets one loop cover the three kinds, with the virtual
    // WriteRecord and ReadRecord choosing the kind part.
    TfrView* objects[] = {&memo, &band, &subReport};
    for (TfrView* object : objects) {
        for (bool compact : {false, true}) {
            MemoryStream stream;
            // This puts the version byte in front, as in a page's stream. ReadRecord does not
            // expect it, so the copies below start at the second byte.
            WritePageStreamVersion(stream);
            object->Compact = compact;
            object->WriteRecord(stream);
            const std::vector<std::uint8_t>& entry = stream.bytes();
            // A cut of 1 leaves an empty stream, and the largest cut lacks just the last byte. The
            // full length is left out because that record would be read without an error.
            for (std::size_t cut = 1; cut < entry.size(); ++cut) {
                MemoryStream in(std::vector<std::uint8_t>(entry.begin() + 1, entry.begin() + cut));
                // Every cut is read into a new object of the same type, so that nothing from an
                // earlier, partly finished read can affect the result.
                auto read = CreateObjectByType(object->ObjectType, "");
                read->Compact = compact;
                EXPECT_THROW(read->ReadRecord(in), StreamReadError)
                    << object->className() << ", cut at " << cut;
            }
        }
    }
}

}  // namespace
}  // namespace fr
