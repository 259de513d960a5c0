/*
 * Checks how a report's page store is written to and read back from a prepared report file, down
 * to single bytes. Input files are either assembled by hand from small byte helpers or written
 * from a filled store and then altered, and reading goes into the fixture's own report. Three
 * layouts are covered: versioned files, files without a version byte, and an old one whose pages
 * hold metafiles. In all three a page record begins with the position where it ends, so the tests
 * can work out which pages must survive a cut or damaged file. Each read replaces the pages held
 * before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <vector>

#include "document/PageStreamEntry.h"
#include "document/ReportLibraryFixture.h"
#include "document/TfrEMFPages.h"
#include "document/TfrMemoView.h"
#include "document/TfrPrinter.h"
#include "document/TfrReport.h"
#include "platform/Exception.h"
#include "platform/LittleEndian.h"
#include "platform/MemoryStream.h"
#include "support/Bytes.h"
#include "support/MetafileWriters.h"
#include "support/PaperPages.h"
#include "support/TempFolder.h"

namespace fr {
namespace {

using test::ascii;
using test::bytes;
using test::concat;
using test::hex;
using Bytes = std::vector<std::uint8_t>;

// The cast to unsigned keeps the bit pattern, so negative values can be used for damaged or unset
// fields: i32(40) gives 28 00 00 00 and i32(-1) gives FF FF FF FF.
Bytes i32(std::int32_t value) {
    Bytes out(4);
    le::put32(out.data(), static_cast<std::uint32_t>(value));
    return out;
}

// Two bytes of length, the text, then a zero that the length does not count. "Office" becomes 06
// 00, its six letters and 00, nine bytes in all. The closing zero is never written here: it is
// left over from filling the vector with zeros.
Bytes lenString(std::string_view text) {
    Bytes out(2 + text.size() + 1, 0);
    le::put16(out.data(), static_cast<std::uint16_t>(text.size()));
    std::copy(text.begin(), text.end(), out.begin() + 2);
    return out;
}

Bytes placeableMetafile() {
    return test::WmfWriter({0, 0, 100, 50}, 1440).rectangle({10, 10, 90, 40}).finish();
}

Bytes enhancedMetafile() {
    return test::EmfWriter({0, 0, 2645, 1322}).rectangle({10, 10, 90, 40}).finish();
}

// The header of a file of version 24 naming the virtual printer, up to the page count.
const Bytes kHeader24 = concat({bytes("18 00"), lenString("Virtual printer")});

// Holds the report that the tests read into. Tests that compare pages mostly fill a second, local
// report as the source, so that what they find in this one can only have come from the file's
// bytes.
class PreparedFileTest : public test::ReportLibraryTest {
protected:
    // An A4 page holding one text object, and a landscape custom page without objects.
    void fillTwoPages(TfrEMFPages& store) {
        // The two pages differ in every field that a record stores, so a field that is skipped or
        // read at the wrong offset shows up as a mismatch. Sizes are in tenths of a millimetre:
        // 2100 x 2970 is A4.
        store.AppendPage(*test::paperPage(9, 2100, 2970, 0, 7, 0xFFFF, {18, 19, 20, 21}));
        TfrMemoView memo;
        memo.Name = "Memo1";
        memo.SetBounds(10, 20, 300, 40);
        memo.WorkingText = {"first line", "second"};
        // The object goes into the stream of the page the store holds, not into the page passed to
        // AppendPage, so the page has to be appended first.
        WriteObjectEntry(store.PreparedPageAt(0).PageStream, memo);
        store.AppendPage(*test::paperPage(256, 1000, 500, 1, -1, 0, {0, 5, 10, 15}));
    }
    static Bytes write(TfrEMFPages& store) {
        MemoryStream out;
        store.WritePreparedStream(out);
        return out.takeBytes();
    }
    // An exception from the reader passes through to the test. The pages completed before it stay
    // in the report, which the tests for cut and damaged files count afterwards.
    void read(const Bytes& file) {
        MemoryStream in(file);
        report.EMFPages->ReadPreparedStream(in);
    }
    TfrPreparedPage& page(int index) { return report.EMFPages->PreparedPageAt(index); }
    int pageCount() const { return report.EMFPages->PageCount(); }

    TfrReport report;
};

// Compares what a page record stores. Metrics, CachedPage and Visible are left out because the
// file does not hold them; they are set up anew when a page is read. The streams are compared as
// hex text so that a failure shows the bytes.
void expectSamePage(const TfrPreparedPage& a, const TfrPreparedPage& b) {
    EXPECT_EQ(a.PaperCode, b.PaperCode);
    EXPECT_EQ(a.PaperWidth, b.PaperWidth);
    EXPECT_EQ(a.PaperHeight, b.PaperHeight);
    EXPECT_EQ(a.Orientation, b.Orientation);
    EXPECT_EQ(a.Bin, b.Bin);
    EXPECT_EQ(a.UseMargins, b.UseMargins);
    EXPECT_EQ((std::array{a.LeftMargin, a.TopMargin, a.RightMargin, a.BottomMargin}),
              (std::array{b.LeftMargin, b.TopMargin, b.RightMargin, b.BottomMargin}));
    EXPECT_EQ(hex(a.PageStream.bytes()), hex(b.PageStream.bytes()));
}

TEST_F(PreparedFileTest, TwoPagesWriteAndReadBackByteForByte) {
    TfrReport source;
    fillTwoPages(*source.EMFPages);
    const Bytes file = write(*source.EMFPages);

    // The header is 2 bytes of version and flag plus 18 bytes of printer name, so the page count
    // is at offset 20 and the first record at 24.
    const std::size_t first = kHeader24.size() + 4;
    EXPECT_EQ(hex(Bytes(file.begin(), file.begin() + first)), hex(concat({kHeader24, i32(2)})));
    const std::size_t firstStream = source.EMFPages->PreparedPageAt(0).PageStream.bytes().size();
    // A record has 36 bytes before its page stream: next position 4, paper code 2, width 4, height
    // 4, orientation 1, bin 4, margin flag 1 and four margins of 4 each. Positions count from the
    // start of the file, not from the record.
    const std::size_t second = first + 36 + firstStream;
    EXPECT_EQ(le::getI32(&file[first]), static_cast<std::int32_t>(second));
    EXPECT_EQ(le::getI32(&file[second]), static_cast<std::int32_t>(file.size()));
    // The second record: custom paper 1000 x 500, landscape, bin -1, margins 0 5 10 15, and
    // a page stream of its version byte.
    EXPECT_EQ(hex(Bytes(file.begin() + second + 4, file.end())),
              hex(bytes("00 01 E8 03 00 00 F4 01 00 00 01 FF FF FF FF 00 00 00 00 00 05 00 00 00 "
                        "0A 00 00 00 0F 00 00 00 18")));

    read(file);
    ASSERT_EQ(pageCount(), 2);
    for (int i = 0; i < 2; ++i)
        expectSamePage(page(i), source.EMFPages->PreparedPageAt(i));
    // Metrics come from the printer for the page's paper.
    EXPECT_EQ(page(0).Metrics[TfrPageMetrics::PaperWidthUnits], 758);
    EXPECT_EQ(page(0).Metrics[TfrPageMetrics::PaperHeightUnits], 1071);
    EXPECT_EQ(page(0).CachedPage, nullptr);
    EXPECT_EQ(page(0).Visible, 0);
    // Writing the pages just read must give the same file, which also covers fields that the
    // comparisons above do not name.
    EXPECT_EQ(hex(write(*report.EMFPages)), hex(file));
}

TEST_F(PreparedFileTest, EachPageHasTheMetricsOfItsPaperAndThePrinterKeepsTheLastOne) {
    TfrReport source;
    // The papers alternate and then one repeats, so both a change of paper and an unchanged one
    // are met. Metrics carried over from the page before would be seen at once: page 1 needs a
    // width of 1515 units where page 0 has 758.
    for (int code : {9, 8, 9, 8, 8}) {
        source.EMFPages->AppendPage(*test::paperPage(
            code, code == 9 ? 2100 : 4200, 2970, code == 8 ? 1 : 0, 0xFFFF, 0xFFFF, {0, 0, 0, 0}));
    }
    source.EMFPages->AppendPage(*test::paperPage(9, 2100, 2970, 0, 0xFFFF, 0xFFFF, {0, 0, 0, 0}));
    read(write(*source.EMFPages));
    ASSERT_EQ(pageCount(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const bool a3 = page(i).PaperCode == 8;
        EXPECT_EQ(page(i).Metrics[TfrPageMetrics::PaperWidthUnits], a3 ? 1515 : 758);
        EXPECT_EQ(page(i).Metrics[TfrPageMetrics::PaperHeightUnits], 1071);
        EXPECT_EQ(page(i).Metrics[TfrPageMetrics::PrintableWidthUnits], a3 ? 1479 : 722);
    }
    // Measuring the pages sets the paper on the shared printer, and it is not put back afterwards.
    // What remains is the last page's paper, A4 upright, and not the A3 of the two pages before
    // it.
    EXPECT_EQ(ReportPrinter->PaperSize(), 9);
    EXPECT_EQ(ReportPrinter->Orientation(), 0);
}

TEST_F(PreparedFileTest, EmptyStoreIsTheHeaderWithPageCountZero) {
    // The report starts with two pages so that the count of 0 at the end proves that reading an
    // empty file removes them.
    fillTwoPages(*report.EMFPages);
    TfrReport empty;
    const Bytes file = write(*empty.EMFPages);
    EXPECT_EQ(hex(file), hex(concat({kHeader24, i32(0)})));
    read(file);
    EXPECT_EQ(pageCount(), 0);
}

TEST_F(PreparedFileTest, EveryVersionFrom24To31ReadsAlike) {
    TfrReport source;
    fillTwoPages(*source.EMFPages);
    const Bytes file = write(*source.EMFPages);
    for (int version = 24; version <= 31; ++version) {
        SCOPED_TRACE(version);
        Bytes renumbered = file;
        // Only the file's version byte changes. The page streams keep their own version byte, 24,
        // so the pages must come out equal for each number.
        renumbered[0] = static_cast<std::uint8_t>(version);
        read(renumbered);
        ASSERT_EQ(pageCount(), 2);
        expectSamePage(page(0), source.EMFPages->PreparedPageAt(0));
        // Written back, it is version 24 again.
        EXPECT_EQ(hex(write(*report.EMFPages)), hex(file));
    }
}

TEST_F(PreparedFileTest, FileWithoutVersionByteHasNoBinNoMarginsAndSavesAsVersion24) {
    // Compressed flag 0 at offset 0, the printer name, one page of letter paper whose page
    // stream is the version byte 23 and nothing else.
    const Bytes file = concat({bytes("00"), lenString("Virtual printer"), i32(1), i32(40),
                               bytes("01 00 6F 08 00 00 EA 0A 00 00 00 01"), bytes("17")});
    read(file);
    ASSERT_EQ(pageCount(), 1);
    EXPECT_EQ(page(0).PaperCode, 1);
    EXPECT_EQ(page(0).PaperWidth, 2159);
    EXPECT_EQ(page(0).PaperHeight, 2794);
    EXPECT_EQ(page(0).Bin, -1);
    EXPECT_EQ(page(0).UseMargins, 1);
    EXPECT_EQ(page(0).LeftMargin, 0);
    EXPECT_EQ(page(0).BottomMargin, 0);
    EXPECT_EQ(hex(page(0).PageStream.bytes()), "17");
    // The shorter record of 16 bytes grows to 36 on saving, as a bin of -1 and four zero margins
    // are added. The page's data then starts at 24 + 36 = 60, and its single byte ends at 61. That
    // byte stays 23: saving renumbers the file but not the page stream.
    EXPECT_EQ(hex(write(*report.EMFPages)),
              hex(concat({kHeader24, i32(1), i32(61),
                          bytes("01 00 6F 08 00 00 EA 0A 00 00 00 FF FF FF FF 01"), Bytes(16, 0),
                          bytes("17")})));
}

TEST_F(PreparedFileTest, CompressedPagesLoadWithoutObjectsAndSaveAsEmptyPages) {
    TfrReport source;
    fillTwoPages(*source.EMFPages);
    for (int flag : {1, 255}) {
        SCOPED_TRACE(flag);
        Bytes file = write(*source.EMFPages);
        // Offset 1 is the compressed flag, and both 1 and 255 count as set. The rest of the file
        // stays as written, so the next-record positions still lead from page to page although the
        // page data is not taken.
        file[1] = static_cast<std::uint8_t>(flag);
        read(file);
        ASSERT_EQ(pageCount(), 2);
        for (int i = 0; i < 2; ++i) {
            const TfrPreparedPage& original = source.EMFPages->PreparedPageAt(i);
            EXPECT_EQ(page(i).PaperCode, original.PaperCode);
            EXPECT_EQ(page(i).Orientation, original.Orientation);
            EXPECT_EQ(page(i).Bin, original.Bin);
            EXPECT_EQ(page(i).TopMargin, original.TopMargin);
            EXPECT_TRUE(page(i).PageStream.bytes().empty());
        }
        // Saved, each page's next-record position is where its data would start.
        const Bytes saved = write(*report.EMFPages);
        const std::size_t first = kHeader24.size() + 4;
        EXPECT_EQ(le::getI32(&saved[first]), static_cast<std::int32_t>(first + 36));
        // With a 24-byte header and two records without data the file has 24 + 2 * 36 = 96 bytes.
        // An empty page stream stays empty and gets no version byte on the way.
        EXPECT_EQ(saved.size(), first + 2 * 36);
        read(saved);
        ASSERT_EQ(pageCount(), 2);
        EXPECT_TRUE(page(1).PageStream.bytes().empty());
        EXPECT_EQ(page(1).RightMargin, 10);
    }
}

// The old layout: a printer list, the page count, and pages whose data is a metafile.
Bytes oldLayoutFile(const Bytes& printerList, const std::vector<Bytes>& metafiles,
                    std::size_t padding = 0) {
    Bytes file = concat({printerList, i32(static_cast<std::int32_t>(metafiles.size()))});
    for (const Bytes& metafile : metafiles) {
        // The position is computed before the record is appended, so file.size() is still the
        // record's own offset. The 16 bytes are the position itself and 12 bytes of paper code,
        // width, height, orientation and margin flag; this layout has no bin and no margins. With
        // a printer list of 2 bytes the first record is at 6 and its metafile at 22.
        const auto next = static_cast<std::int32_t>(file.size() + 16 + metafile.size() + padding);
        file = concat({file, i32(next), bytes("09 00 34 08 00 00 9A 0B 00 00 00 00"), metafile,
                       Bytes(padding, 0xEE)});
    }
    return file;
}

TEST_F(PreparedFileTest, OldLayoutPagesBecomeOnePictureObjectHoldingTheMetafile) {
    // One metafile of each kind, each followed by 3 bytes of padding. The padding lies inside the
    // record but must not reach the picture, so the reader has to take the length from the
    // metafile itself and not from the next-record position.
    const std::vector<Bytes> metafiles{placeableMetafile(), enhancedMetafile()};
    // "PDF" then a line that is ignored; the first byte is no version and no compressed flag.
    read(oldLayoutFile(concat({ascii("PDF\rignored"), bytes("00")}), metafiles, 3));
    EXPECT_EQ(report.PrinterName, "PDF");
    ASSERT_EQ(pageCount(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Bytes& metafile = metafiles[static_cast<std::size_t>(i)];
        EXPECT_EQ(page(i).PaperCode, 9);
        EXPECT_EQ(page(i).Bin, -1);
        EXPECT_EQ(page(i).UseMargins, 0);
        EXPECT_EQ(page(i).LeftMargin, 0);
        const Bytes& stream = page(i).PageStream.bytes();
        // Keeps the offsets below from running under the start of the stream: data - 6 is only
        // valid when more than 6 bytes come before the metafile.
        ASSERT_GT(stream.size(), metafile.size() + 6);
        // The picture part ends the record: kind 2 (metafile), BlobType 0, the end offset,
        // then the metafile's own bytes.
        const std::size_t data = stream.size() - metafile.size();
        EXPECT_EQ(hex(Bytes(stream.begin() + data, stream.end())), hex(metafile));
        EXPECT_EQ(le::getI32(&stream[data - 4]), static_cast<std::int32_t>(stream.size()));
        EXPECT_EQ(hex(Bytes(stream.begin() + data - 6, stream.begin() + data - 4)), "02 00");
        MemoryStream in(stream);
        // Has to come before ReadObjectEntry: it consumes the version byte at the start of the
        // stream and sets StreamVersion.
        ReadPageStreamVersion(in);
        EXPECT_EQ(StreamVersion, 24);
        std::unique_ptr<TfrView> picture = ReadObjectEntry(in);
        EXPECT_EQ(picture->ObjectType, kPictureObject);
        EXPECT_EQ((std::array{picture->Left, picture->Top, picture->Width, picture->Height}),
                  (std::array{0, 0, page(i).Metrics[TfrPageMetrics::PaperWidthUnits],
                              page(i).Metrics[TfrPageMetrics::PaperHeightUnits]}));
        EXPECT_EQ(picture->Width, 758);
    }
}

TEST_F(PreparedFileTest, VersionByteFollowedByAnotherFlagIsTheOldLayout) {
    // 24 then 7: the version byte is the first character of the printer's name.
    read(concat({bytes("18 07 41 00"), i32(0)}));
    // The literal is split because a hex escape takes as many hex digits as follow: written in one
    // piece, \x07A would be the single character 0x7A.
    EXPECT_EQ(report.PrinterName,
              "\x18\x07"
              "A");
    EXPECT_EQ(pageCount(), 0);
}

TEST_F(PreparedFileTest, PrinterNamedInTheFileIsSelectedAndTheSavedHeaderNamesTheCurrentOne) {
    auto office = test::FakePrintSystem::officePrinter("Office");
    office.isDefault = true;
    useSystemPrinters({office});
    const Bytes officeHeader = concat({bytes("18 00"), lenString("Office"), i32(0)});
    EXPECT_EQ(hex(write(*report.EMFPages)), hex(officeHeader));

    read(concat({bytes("18 00"), lenString("No such printer"), i32(0)}));
    // The report keeps the name from the file even when no such printer exists, while the current
    // printer stays as it was. The two can therefore disagree after a read.
    EXPECT_EQ(report.PrinterName, "No such printer");
    EXPECT_EQ(ReportPrinter->PrinterIndex(), 0);

    read(concat({kHeader24, i32(0)}));
    EXPECT_EQ(report.PrinterName, "Virtual printer");
    EXPECT_EQ(ReportPrinter->PrinterIndex(), ReportPrinter->VirtualPrinterIndex());
    EXPECT_EQ(hex(write(*report.EMFPages)), hex(concat({kHeader24, i32(0)})));

    read(officeHeader);
    EXPECT_EQ(ReportPrinter->PrinterIndex(), 0);
}

// Where each page record of a file written by this system ends.
std::vector<std::size_t> pageEnds(const Bytes& file, std::size_t firstRecord, int count) {
    std::vector<std::size_t> ends;
    std::size_t at = firstRecord;
    for (int i = 0; i < count; ++i) {
        // The position at the start of a record is also where the next one starts, so following it
        // visits the records in turn. It is used unchecked: the file must be intact and hold at
        // least count records.
        at = static_cast<std::size_t>(le::getI32(&file[at]));
        ends.push_back(at);
    }
    return ends;
}

TEST_F(PreparedFileTest, FileCutAtAnyByteEndsWithAnErrorAndKeepsThePagesBeforeIt) {
    TfrReport source;
    fillTwoPages(*source.EMFPages);
    struct Layout {
        const char* name;
        Bytes file;
        std::size_t firstRecord;
    };
    // Records here take 16 bytes plus one byte of page stream. The first starts at 1 + 18 + 4 = 23
    // and ends at 40, the second ends at 57, the size of the file.
    const Bytes noVersion = concat({bytes("00"), lenString("Virtual printer"), i32(2), i32(40),
                                    bytes("01 00 6F 08 00 00 EA 0A 00 00 00 01 17"), i32(57),
                                    bytes("01 00 6F 08 00 00 EA 0A 00 00 00 01 17")});
    const Bytes old = oldLayoutFile(bytes("50 00"), {enhancedMetafile(), placeableMetafile()}, 1);
    const Layout layouts[] = {
        {"version 24", write(*source.EMFPages), kHeader24.size() + 4},
        {"no version byte", noVersion, 1 + 18 + 4},
        {"old layout", old, 2 + 4},
    };
    for (const Layout& layout : layouts) {
        const std::vector<std::size_t> ends = pageEnds(layout.file, layout.firstRecord, 2);
        ASSERT_EQ(ends.back(), layout.file.size()) << layout.name;
        for (std::size_t cut = 0; cut < layout.file.size(); ++cut) {
            SCOPED_TRACE(testing::Message() << layout.name << " cut at " << cut);
            // A cut at 0 throws as well, and it still clears the two pages left by the layout
            // before, since the count expected then is 0.
            EXPECT_THROW(read(Bytes(layout.file.begin(), layout.file.begin() + cut)), Exception);
            // A page counts as soon as its last byte is there, hence end <= cut. With ends at 40
            // and 57, a cut at 39 keeps no page, and cuts from 40 to 56 keep one.
            const auto whole = std::count_if(ends.begin(), ends.end(),
                                             [&](std::size_t end) { return end <= cut; });
            EXPECT_EQ(pageCount(), whole);
        }
        read(layout.file);
        EXPECT_EQ(pageCount(), 2) << layout.name;
    }
}

// A stream that claims all its bytes but gives only the first limit of them, as a file
// that shrinks while it is read.
class ShortStream : public MemoryStream {
public:
    ShortStream(Bytes bytes, std::size_t limit) : MemoryStream(std::move(bytes)), limit_(limit) {}
    std::size_t read(void* buffer, std::size_t count) override {
        const auto at = static_cast<std::size_t>(position());
        // The limit is tested first because limit_ - at is unsigned and would wrap around to a
        // huge count. A read across the limit is shortened: at position 90 with a limit of 100, a
        // request for 20 bytes gives 10.
        return at >= limit_ ? 0 : MemoryStream::read(buffer, std::min(count, limit_ - at));
    }

private:
    std::size_t limit_;
};

// 1,300 pages whose page streams take every length up to 700 bytes in turn, and one of
// 300,000 bytes: longer than the reader takes in at once, and more records than one
// allocation of them holds. Page i has the left margin i.
void fillManyPages(TfrEMFPages& store) {
    for (int i = 0; i < 1300; ++i) {
        store.AppendPage(*test::paperPage(9, 2100, 2970, 0, 0xFFFF, 0xFFFF, {i, 0, 0, 0}));
        // 53 and 700 have no common factor, so i * 53 % 700 runs through each length from 0 to 699
        // once in 700 pages: 0, 53, 106 and so on, with page 14 at 742 - 700 = 42. The data is
        // filled with the low byte of i, so bytes taken from a neighbouring page differ.
        const std::size_t length = i == 700 ? 300000 : static_cast<std::size_t>(i * 53 % 700);
        store.PreparedPageAt(i).PageStream.write(Bytes(length, static_cast<std::uint8_t>(i)).data(),
                                                 length);
    }
}

TEST_F(PreparedFileTest, LongFileReadsBackByteForByteAndAShortReadKeepsOnlyWholePages) {
    TfrReport source;
    fillManyPages(*source.EMFPages);
    const Bytes file = write(*source.EMFPages);
    const std::vector<std::size_t> ends = pageEnds(file, kHeader24.size() + 4, 1300);
    const auto expectPagesOfSource = [&] {
        for (int i = 0; i < pageCount(); ++i) {
            ASSERT_EQ(page(i).LeftMargin, i);
            ASSERT_EQ(page(i).PageStream.bytes(),
                      source.EMFPages->PreparedPageAt(i).PageStream.bytes())
                << "page " << i;
        }
    };
    read(file);
    EXPECT_EQ(pageCount(), 1300);
    expectPagesOfSource();

    // No page shares bytes that were never read.
    for (const std::size_t limit :
         {std::size_t{100}, file.size() / 3, ends[700] - 1, file.size() - 1}) {
        SCOPED_TRACE(limit);
        ShortStream in(file, limit);
        // The stream still reports its full size, so the positions in the file look valid and the
        // shortage is only met while reading. A limit of 100 falls inside page 1: page 0 adds no
        // data of its own, and the record after it needs more than the bytes that are left.
        EXPECT_THROW(report.EMFPages->ReadPreparedStream(in), StreamReadError);
        EXPECT_LT(pageCount(), 1300);
        if (pageCount() > 0) {
            // The last page kept must end within the bytes that were delivered. The number of
            // pages is not fixed here, only that none goes beyond the limit.
            EXPECT_LE(ends[static_cast<std::size_t>(pageCount() - 1)], limit);
        }
        expectPagesOfSource();
    }
}

TEST_F(PreparedFileTest, PagesReadFromAFileAreDeletedAndInsertedAmongLikeOthers) {
    TfrReport source;
    fillManyPages(*source.EMFPages);
    read(write(*source.EMFPages));
    TfrEMFPages& store = *report.EMFPages;
    // The higher index goes first so that the second deletion does not depend on it. Original
    // pages 1000 and 3 are then gone, and the new page with left margin -1 moves all from index 1
    // on up by one.
    store.DeletePage(1000);
    store.DeletePage(3);
    store.InsertPage(1, *test::paperPage(9, 2100, 2970, 0, 0xFFFF, 0xFFFF, {-1, 0, 0, 0}));
    ASSERT_EQ(pageCount(), 1299);
    EXPECT_EQ((std::array{page(0).LeftMargin, page(1).LeftMargin, page(2).LeftMargin,
                          page(3).LeftMargin, page(4).LeftMargin}),
              (std::array{0, -1, 1, 2, 4}));
    // Original page 1001 moved down by two for the deletions and up by one for the insertion,
    // which puts it at index 1000.
    EXPECT_EQ(page(1000).LeftMargin, 1001);
    EXPECT_EQ(page(1000).PageStream.bytes(),
              source.EMFPages->PreparedPageAt(1001).PageStream.bytes());
    // Reading again replaces them all; the report's end frees what is read then.
    read(write(*source.EMFPages));
    EXPECT_EQ(pageCount(), 1300);
}

TEST_F(PreparedFileTest, NextRecordPositionsOutsideThePageAndBadPageCountsAreErrors) {
    TfrReport source;
    fillTwoPages(*source.EMFPages);
    const Bytes file = write(*source.EMFPages);
    const std::size_t countAt = kHeader24.size();
    const std::size_t first = countAt + 4;
    const std::size_t second = static_cast<std::size_t>(le::getI32(&file[first]));
    struct Case {
        const char* name;
        std::size_t at;
        std::int32_t value;
        int pagesKept;
        bool readError;  // StreamReadError rather than FormatError
    };
    const auto size = static_cast<std::int32_t>(file.size());
    // A record must end no earlier than its 36 bytes of fields and no later than the file. first +
    // 35 is one byte too few, and size + 1 is one too many. A bad position in the second record
    // still leaves the first page, so pagesKept is 1 there.
    const Case cases[] = {
        {"first behind its own fields", first, static_cast<std::int32_t>(first + 35), 0, false},
        {"first at the file's start", first, 0, 0, false},
        {"first negative", first, -1, 0, false},
        {"second behind its own fields", second, static_cast<std::int32_t>(second), 1, false},
        {"second past the end", second, size + 1, 1, false},
        {"second far past the end", second, std::numeric_limits<std::int32_t>::max(), 1, false},
        {"page count negative", countAt, -1, 0, false},
        {"page count lowest", countAt, std::numeric_limits<std::int32_t>::min(), 0, false},
        // More pages than the file holds: the third record is cut.
        {"page count huge", countAt, std::numeric_limits<std::int32_t>::max(), 2, true},
        {"page count one more", countAt, 3, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes damaged = file;
        le::put32(&damaged[c.at], static_cast<std::uint32_t>(c.value));
        if (c.readError) {
            EXPECT_THROW(read(damaged), StreamReadError);
        } else {
            // Written out instead of EXPECT_THROW because the message is checked too.
            try {
                read(damaged);
                ADD_FAILURE() << "no error";
            } catch (const FormatError& error) {
                EXPECT_NE(std::string(error.what()).find("damaged"), std::string::npos);
            }
        }
        EXPECT_EQ(pageCount(), c.pagesKept);
    }
}

TEST_F(PreparedFileTest, AFileLargerThanTwoGigabytesIsRefusedUnread) {
    // No page of it could end where a 32-bit next-record position points. Sparse: it takes
    // no room, and reading it whole would take 3 GB.
    test::TempFolder temp;
    const std::string name = temp.path("huge.frp");
    {
        fillTwoPages(*report.EMFPages);
        report.WritePreparedFile(name);
    }
    std::filesystem::resize_file(name, 3ull << 30);
    try {
        report.ReadPreparedFile(name);
        FAIL() << "no error";
    } catch (const FormatError& error) {
        EXPECT_EQ(error.message(), "The report file is damaged: it is larger than 2 GB");
    }
    // The size is checked before the old pages are dropped, so the two pages remain, unlike after
    // the errors found while reading records.
    EXPECT_EQ(pageCount(), 2);
}

TEST_F(PreparedFileTest, NextRecordPositionAtTheDataStartIsAnEmptyPage) {
    fillTwoPages(*report.EMFPages);
    // Leaves not even the version byte, so the first record's next position is 24 + 36 = 60,
    // exactly where its data would begin. This is the lowest valid position, and the page after it
    // must still be found there.
    page(0).PageStream.clear();
    const Bytes file = write(*report.EMFPages);
    read(file);
    ASSERT_EQ(pageCount(), 2);
    EXPECT_TRUE(page(0).PageStream.bytes().empty());
    EXPECT_EQ(hex(page(1).PageStream.bytes()), "18");
}

TEST_F(PreparedFileTest, OldLayoutPageWithoutAWholeMetafileIsAnError) {
    Bytes placeable = placeableMetafile();
    Bytes longPlaceable = placeable;
    le::put32(&longPlaceable[22 + 6], 0xFFFFFFFF);  // claims 8 GB
    Bytes shortPlaceable = placeable;
    le::put32(&shortPlaceable[22 + 6], 3);  // shorter than its own header
    Bytes longEnhanced = enhancedMetafile();
    // Offset 48 of an enhanced metafile's header holds its size in bytes. One more than there is
    // must be refused, even though the file ends right behind the metafile.
    le::put32(&longEnhanced[48], static_cast<std::uint32_t>(longEnhanced.size() + 1));
    const Bytes notAMetafile(46, 0x11);
    for (const Bytes& metafile : {longPlaceable, shortPlaceable, longEnhanced, notAMetafile}) {
        SCOPED_TRACE(hex(Bytes(metafile.begin(), metafile.begin() + 8)));
        EXPECT_THROW(read(oldLayoutFile(bytes("50 00"), {placeable, metafile})), FormatError);
        // The sound metafile comes first in each file, so one page is kept and the error belongs
        // to the second.
        EXPECT_EQ(pageCount(), 1);
    }
}

// A stream that takes limit bytes, then fails as a full disk does.
class FailingStream : public MemoryStream {
public:
    explicit FailingStream(std::size_t limit) : limit_(limit) {}
    void write(const void* buffer, std::size_t count) override {
        // Checked before anything is passed on, so a write that does not fit leaves none of its
        // bytes behind.
        if (static_cast<std::size_t>(position()) + count > limit_) throw StreamWriteError();
        MemoryStream::write(buffer, count);
    }

private:
    std::size_t limit_;
};

TEST_F(PreparedFileTest, WriteErrorReachesTheCallerAndLeavesTheStoreAsItWas) {
    fillTwoPages(*report.EMFPages);
    const Bytes file = write(*report.EMFPages);
    // The limits fail the very first write, one inside the first page's record, which starts at
    // 24, and one at the last byte of the file.
    for (std::size_t limit : {std::size_t{0}, std::size_t{30}, file.size() - 1}) {
        FailingStream out(limit);
        EXPECT_THROW(report.EMFPages->WritePreparedStream(out), StreamWriteError) << limit;
    }
    EXPECT_EQ(hex(write(*report.EMFPages)), hex(file));
}

}  // namespace
}  // namespace fr
