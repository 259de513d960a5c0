// The prepared report file: a header naming the printer, then one page record per prepared
// page, each with its paper and its page stream. Reading accepts every layout the file has
// had: file versions 24 to 31, no version byte (no bin, no margins), and the old layout whose
// pages are metafiles. Damage never reads outside a page's own bytes: a next-record position
// outside the file or behind the page's own fields, or a negative page count, raises
// FormatError (a damaged metafile InvalidGraphic); a cut file raises StreamReadError. The
// page count is never trusted for memory: pages are added as they are read. Positions count
// from where the file starts in its stream.

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>

#include "document/PageStreamEntry.h"
#include "document/StreamStrings.h"
#include "document/TfrCompressor.h"
#include "document/TfrEMFPages.h"
#include "document/TfrGlobals.h"
#include "document/TfrPictureView.h"
#include "document/TfrPrinter.h"
#include "document/TfrReport.h"
#include "platform/DecodeBudget.h"
#include "platform/Exception.h"
#include "platform/LittleEndian.h"
#include "platform/graphics/Metafile.h"

namespace fr {
namespace {

constexpr std::uint8_t kFileVersion = 24;
constexpr std::uint8_t kNewestFileVersion = 31;
// A page record's fields before its page data: next-record position, paper code, width,
// height, orientation, [bin], use-margins flag, [four margins].
constexpr std::size_t kPageFieldsWithoutVersion = 16;
constexpr std::size_t kPageFields = 36;
constexpr std::int64_t kMaxFilePosition = std::numeric_limits<std::int32_t>::max();

[[noreturn]] void damaged(int pageNumber, const char* what) {
    throw FormatError("The report file is damaged: page " + std::to_string(pageNumber) + " " +
                      what);
}

void checkPageCount(std::int32_t count) {
    if (count < 0) throw FormatError("The report file is damaged: its page count is negative");
}

// A page's next-record position, checked to lie between where the page's data starts and
// the end of the file.
void checkNextRecord(std::int64_t next, std::int64_t position, std::int64_t end, int pageNumber) {
    if (next < position) damaged(pageNumber, "ends before its own data");
    if (next > end) damaged(pageNumber, "runs past the end of the file");
}

// Sets each page's paper on the printer and takes its metrics, once per distinct paper of the
// file: the printer makes the same of the same request each time, so a later page of that
// paper takes the metrics found for it. The printer is left set to the last page's paper.
class PaperMetrics {
public:
    PaperMetrics() = default;
    PaperMetrics(const PaperMetrics&) = delete;
    PaperMetrics& operator=(const PaperMetrics&) = delete;
    ~PaperMetrics() {
        if (!last_ || last_ == applied_) return;
        try {
            setPaper(*last_);
        } catch (const std::exception&) {
            // The same request went through for an earlier page; reading goes on regardless.
        }
    }

    void apply(TfrPreparedPage& page) {
        const Paper paper{page.PaperCode, page.PaperWidth, page.PaperHeight, page.Bin,
                          page.Orientation};
        if (paper != last_) {
            auto found = known_.find(paper);
            if (found == known_.end()) {
                TfrPageMetrics metrics = page.Metrics;
                setPaper(paper);
                applied_ = paper;
                ReportPrinter->FillPageMetrics(metrics);
                found = known_.emplace(paper, metrics).first;
            }
            last_ = paper;
            lastMetrics_ = &found->second;
        }
        page.Metrics = *lastMetrics_;
    }

private:
    // Paper code, width, height, bin, orientation.
    using Paper = std::array<std::int32_t, 5>;

    static void setPaper(const Paper& paper) {
        ReportPrinter->SetPaper(paper[0], paper[1], paper[2], paper[3],
                                static_cast<std::uint8_t>(paper[4]), false);
    }

    std::map<Paper, TfrPageMetrics> known_;
    std::optional<Paper> last_;
    std::optional<Paper> applied_;
    const TfrPageMetrics* lastMetrics_ = nullptr;
};

// The file's bytes, read into one buffer front to back a piece at a time as the reader
// needs them: a page record is taken apart while the piece that holds it is still in the
// cache, where reading the whole file first would have pushed it out.
class PieceReader {
public:
    // Reads the first piece, which holds the header whenever the file is longer.
    PieceReader(Stream& stream, std::uint8_t* buffer, std::size_t size)
        : stream_(stream), buffer_(buffer), size_(size) {
        readTo(std::min(size, kPiece));
    }

    // The bytes before this were read.
    std::size_t done() const { return done_; }
    // Reads on to end (at most the size) and a piece beyond; a stream that ends sooner
    // raises StreamReadError.
    void readTo(std::size_t end) {
        if (end <= done_) return;
        const std::size_t target = std::min(size_, std::max(end, done_ + kPiece));
        stream_.readExact(buffer_ + done_, target - done_);
        done_ = target;
    }

private:
    // Well within the second-level cache; more than the longest header (two bytes, a
    // string of up to 65,535 bytes with its length and end, the page count).
    static constexpr std::size_t kPiece = 256 * 1024;
    static_assert(kPiece > 2 + 2 + kMaxStreamString + 1 + 4);

    Stream& stream_;
    std::uint8_t* buffer_;
    std::size_t size_;
    std::size_t done_ = 0;
};

// Paper code, width, height and orientation of a page record, from their bytes.
void readPaper(const std::uint8_t* fields, TfrPreparedPage& page) {
    page.PaperCode = le::get16(fields);
    page.PaperWidth = le::getI32(fields + 2);
    page.PaperHeight = le::getI32(fields + 6);
    page.Orientation = fields[10];
}

// The page stream of an old-layout page: one picture object of the paper's size holding the
// metafile.
void writeMetafilePage(std::unique_ptr<Metafile> metafile, TfrPreparedPage& page) {
    MemoryStream& out = page.PageStream;
    WritePageStreamVersion(out);
    TfrPictureView picture;
    picture.SetBounds(0, 0, page.Metrics[TfrPageMetrics::PaperWidthUnits],
                      page.Metrics[TfrPageMetrics::PaperHeightUnits]);
    picture.Picture.setGraphic(std::move(metafile));
    WriteObjectEntry(out, picture);
    out.setPosition(0);
}

}  // namespace

void TfrEMFPages::ReadPreparedStream(Stream& stream) {
    // Its last page would end beyond any position the file can hold: none of it is read.
    if (stream.remaining() > kMaxFilePosition) {
        throw FormatError("The report file is damaged: it is larger than 2 GB");
    }
    ClearPages();
    // The file goes into one buffer, and the page streams share its bytes: no page is
    // copied, and a position in the file is one in this buffer.
    const auto fileSize = static_cast<std::size_t>(stream.remaining());
    const std::shared_ptr<std::uint8_t[]> file =
        std::make_shared_for_overwrite<std::uint8_t[]>(fileSize);
    const std::span<const std::uint8_t> bytes(file.get(), fileSize);
    PieceReader reader(stream, file.get(), fileSize);
    // The header's lines (the old layout keeps the printer name in a list) have the budget
    // of a page.
    DecodeBudget budget(PageDecodeLimits, "The report file is damaged: its header");
    BudgetedViewStream in(bytes.first(reader.done()), budget);
    std::uint8_t version = in.readU8();
    if (version < kFileVersion || version > kNewestFileVersion) {
        version = 0;
        in.setPosition(0);
    }
    const std::uint8_t compressed = in.readU8();
    if (compressed != 0 && compressed != 1 && compressed != 255) {
        reader.readTo(fileSize);
        BudgetedViewStream whole(bytes, budget);
        ReadOldPreparedStream(whole);
        return;
    }
    std::string printerName = ReadLenString(in);
    if (OwnerReport) OwnerReport->SelectPrinterByName(printerName);
    const std::int32_t count = in.readI32();
    checkPageCount(count);

    const bool full = version > 23;
    const std::size_t fieldsSize = full ? kPageFields : kPageFieldsWithoutVersion;
    PaperMetrics paper;
    std::size_t position = static_cast<std::size_t>(in.position());
    // Room for as many pages as the count says and the bytes left can hold, no more.
    PageList.reserve(
        std::min<std::size_t>(static_cast<std::size_t>(count), (fileSize - position) / fieldsSize));
    for (std::int32_t i = 0; i < count; ++i) {
        if (fileSize - position < fieldsSize) throw StreamReadError();
        reader.readTo(position + fieldsSize);
        const std::uint8_t* fields = bytes.data() + position;
        position += fieldsSize;
        PreparedPagePtr page = newBlockRecord();
        const std::int32_t next = le::getI32(fields);
        readPaper(fields + 4, *page);
        if (full) {
            page->Bin = le::getI32(fields + 15);
            page->UseMargins = fields[19];
            page->LeftMargin = le::getI32(fields + 20);
            page->TopMargin = le::getI32(fields + 24);
            page->RightMargin = le::getI32(fields + 28);
            page->BottomMargin = le::getI32(fields + 32);
        } else {
            page->Bin = -1;
            page->UseMargins = fields[15];
        }
        checkNextRecord(next, static_cast<std::int64_t>(position),
                        static_cast<std::int64_t>(fileSize), i + 1);
        reader.readTo(static_cast<std::size_t>(next));
        const auto data = bytes.subspan(position, static_cast<std::size_t>(next) - position);
        if (compressed == 0) {
            page->PageStream.shareBytes(file, data);
        } else {
            MemoryStream packed;
            packed.shareBytes(file, data);
            ReportCompressor->DecompressStream(packed, page->PageStream);
            page->PageStream.setPosition(0);
        }
        paper.apply(*page);
        PageList.push_back(std::move(page));
        position = static_cast<std::size_t>(next);
    }
}

void TfrEMFPages::ReadOldPreparedStream(Stream& stream) {
    StringList ownLines;
    StringList& lines = ScratchLines ? *ScratchLines : ownLines;
    ReadOldStringList(stream, lines);
    if (lines.count() > 0 && OwnerReport) OwnerReport->SelectPrinterByName(lines[0]);
    const std::int32_t count = stream.readI32();
    checkPageCount(count);
    std::uint8_t fields[kPageFieldsWithoutVersion];
    PaperMetrics paper;
    for (std::int32_t i = 0; i < count; ++i) {
        stream.readExact(fields, sizeof fields);
        PreparedPagePtr page = newBlockRecord();
        const std::int32_t next = le::getI32(fields);
        readPaper(fields + 4, *page);
        page->Bin = -1;
        page->UseMargins = fields[15];
        checkNextRecord(next, stream.position(), stream.size(), i + 1);
        paper.apply(*page);
        // Its own header says how long the metafile is; it must end within the page.
        auto metafile = std::make_unique<Metafile>();
        metafile->loadOwnLength(stream, next - stream.position());
        writeMetafilePage(std::move(metafile), *page);
        PageList.push_back(std::move(page));
        stream.setPosition(next);
    }
}

void TfrEMFPages::WritePreparedStream(Stream& stream) {
    // Positions count from where the file starts.
    const std::int64_t start = stream.position();
    const std::uint8_t compressing = ReportCompressor ? ReportCompressor->Compressing : 0;
    stream.writeU8(kFileVersion);
    stream.writeU8(compressing);
    WriteLenString(stream, ReportPrinter->Printers()[ReportPrinter->PrinterIndex()]);
    stream.writeI32(PageCount());
    MemoryStream packed;
    std::uint8_t fields[kPageFields];
    for (const auto& page : PageList) {
        std::span<const std::uint8_t> data = page->PageStream.view();
        if (compressing) {
            packed.clear();
            page->PageStream.setPosition(0);
            ReportCompressor->CompressStream(page->PageStream, packed);
            data = packed.view();
        }
        // The next-record position is known before the page is written, so the file is
        // written front to back without going back to patch it.
        const std::int64_t next =
            stream.position() - start + static_cast<std::int64_t>(kPageFields + data.size());
        if (next > kMaxFilePosition) {
            throw Exception("The report is too large for a report file (over 2 GB)");
        }
        le::put32(fields, static_cast<std::uint32_t>(next));
        le::put16(fields + 4, page->PaperCode);
        le::put32(fields + 6, static_cast<std::uint32_t>(page->PaperWidth));
        le::put32(fields + 10, static_cast<std::uint32_t>(page->PaperHeight));
        fields[14] = page->Orientation;
        le::put32(fields + 15, static_cast<std::uint32_t>(page->Bin));
        fields[19] = page->UseMargins;
        le::put32(fields + 20, static_cast<std::uint32_t>(page->LeftMargin));
        le::put32(fields + 24, static_cast<std::uint32_t>(page->TopMargin));
        le::put32(fields + 28, static_cast<std::uint32_t>(page->RightMargin));
        le::put32(fields + 32, static_cast<std::uint32_t>(page->BottomMargin));
        stream.write(fields, sizeof fields);
        stream.write(data.data(), data.size());
    }
}

}  // namespace fr
