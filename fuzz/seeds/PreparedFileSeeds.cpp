/*
 * Builds the seed inputs for the prepared_file target. One two-page report is written by the
 * document code itself, and the other seeds are made from its bytes: changed header bytes, older
 * layouts rebuilt record by record, hostile field values and cuts. The field offsets are worked
 * out here by hand, so a change to what WritePreparedStream writes must be followed in olderLayout
 * and in the offset table of the seed function. Page records are linked by absolute offsets, which
 * is why a rebuilt layout computes them anew.
 */
#include "FuzzSeeds.h"
#include "HostileVariants.h"
#include "document/PageStreamEntry.h"
#include "document/TfrEMFPages.h"
#include "document/TfrGlobals.h"
#include "document/TfrMemoView.h"
#include "document/TfrReport.h"
#include "platform/MemoryStream.h"
#include "support/MetafileWriters.h"
#include "support/PaperPages.h"
#include "support/VirtualReportPrinter.h"

namespace {

using fr::fuzz::Bytes;
using enum fr::fuzz::FieldRole;

// Appends the value low byte first, whatever the host's byte order: 2100 (0x834) becomes 34 08 00
// 00.
void put32(Bytes& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Two pages, A4 with a text object and a landscape custom page, in this system's layout.
Bytes writtenFile() {
    fr::TfrReport report;
    report.EMFPages->AppendPage(
        *fr::test::paperPage(9, 2100, 2970, 0, 0xFFFF, 0xFFFF, {36, 0, 0, 0}));
    fr::TfrMemoView memo;
    memo.Name = "Memo1";
    memo.SetBounds(10, 20, 300, 40);
    memo.WorkingText = {"first line", "second"};
    // The entry goes into the first page's own stream, so it must be added before
    // WritePreparedStream copies the pages out.
    fr::WriteObjectEntry(report.EMFPages->PreparedPageAt(0).PageStream, memo);
    report.EMFPages->AppendPage(*fr::test::paperPage(256, 1000, 500, 1, 0xFFFF, 0));
    fr::MemoryStream out;
    report.EMFPages->WritePreparedStream(out);
    return out.takeBytes();
}

// The pages of a written file in an older layout: without the version byte, bin and margins
// (version false), or as metafile pages behind an old-form printer list (metafile set).
Bytes olderLayout(const Bytes& file, const Bytes& metafile) {
    // The indexing below is unchecked, so file must be a complete file from writtenFile. A
    // non-empty metafile selects the printer-list form; an empty one selects the form without a
    // version byte.
    Bytes out;
    std::size_t at = 0;
    if (metafile.empty()) {
        ++at;  // the version byte
        // The name length is a little-endian 16-bit value at offset 2, after the version and
        // compressed bytes. The sum covers those two bytes, the length, the name and one closing
        // byte: a name of 4 bytes puts the page count at offset 9.
        const std::size_t nameEnd = 2 + 2 + (file[2] | file[3] << 8) + 1;
        // Copying from offset 1 drops the version byte, so everything up to the count moves down
        // by one.
        out.assign(file.begin() + 1, file.begin() + static_cast<std::ptrdiff_t>(nameEnd));
        at = nameEnd;
    } else {
        for (char c : std::string("Virtual printer"))
            out.push_back(static_cast<std::uint8_t>(c));
        out.push_back(0);
        at = 2 + 2 + (file[2] | file[3] << 8) + 1;
    }
    const std::uint32_t count = file[at] | file[at + 1] << 8 | file[at + 2] << 16 |
                                static_cast<std::uint32_t>(file[at + 3]) << 24;
    put32(out, count);
    at += 4;
    for (std::uint32_t page = 0; page < count; ++page) {
        // The offset of the next record, counted from the start of the file. Three bytes are read,
        // which is enough while the file stays below 16 MiB.
        const std::size_t next = file[at] | file[at + 1] << 8 | file[at + 2] << 16;
        // Paper code, width, height and orientation; the bin is left out; the use-margins flag.
        Bytes fields(file.begin() + static_cast<std::ptrdiff_t>(at + 4),
                     file.begin() + static_cast<std::ptrdiff_t>(at + 15));
        // Byte 19 follows the four bin bytes at 15 to 18. With it the old record has 12 bytes of
        // fields, and the margins at 20 to 35 are not carried over.
        fields.push_back(file[at + 19]);
        // Both branches give a temporary that the reference keeps alive for this pass. With a
        // metafile, each page gets that same metafile and its own page stream is dropped.
        const Bytes& data = metafile.empty()
                                ? Bytes(file.begin() + static_cast<std::ptrdiff_t>(at + 36),
                                        file.begin() + static_cast<std::ptrdiff_t>(next))
                                : metafile;
        // The new link is the absolute end of this record: its start, 4 bytes for the link itself,
        // the fields and the data. In the metafile form the first record starts at 20, so its link
        // is 36 plus the metafile's size.
        put32(out, static_cast<std::uint32_t>(out.size() + 4 + fields.size() + data.size()));
        out.insert(out.end(), fields.begin(), fields.end());
        out.insert(out.end(), data.begin(), data.end());
        at = next;
    }
    return out;
}

}  // namespace

FRPRINT_FUZZ_SEEDS(prepared_file) {
    using fr::fuzz::addCuts;
    using fr::fuzz::addHostileVariants;
    fr::test::VirtualReportPrinter printer;
    // The report and its derived files are built between startUnit and the endUnit at the bottom;
    // a return added in between would leave the unit started.
    fr::TfrGlobals::startUnit();
    const Bytes file = writtenFile();
    fr::fuzz::Seeds seeds{{"v24", file}};
    // Only the version byte differs, so a reader meets the same body under each number from 25 to
    // 31.
    for (int version = 25; version <= 31; ++version) {
        seeds.push_back({"v" + std::to_string(version), file});
        seeds.back().bytes[0] = static_cast<std::uint8_t>(version);
    }
    Bytes compressed = file;
    // Only the flag is set; the page streams stay as they were written.
    compressed[1] = 1;
    seeds.push_back({"v24-compressed", compressed});
    const Bytes noVersion = olderLayout(file, {});
    const Bytes oldWmf =
        olderLayout(file, fr::test::WmfWriter({0, 0, 100, 50}).textOut(5, 5, "page").finish());
    const Bytes oldEmf = olderLayout(
        file, fr::test::EmfWriter().rectangle({0, 0, 100, 100}).textA(5, 5, "page").finish());
    seeds.push_back({"no-version", noVersion});
    seeds.push_back({"old-wmf", oldWmf});
    seeds.push_back({"old-emf", oldEmf});

    // The header, both page records and where the first page stream starts.
    const std::size_t count = 2 + 2 + (file[2] | file[3] << 8) + 1;
    const std::size_t page1 = count + 4;
    // The first record's link is the second record's position, because the records follow each
    // other without a gap.
    const std::size_t page2 = fr::fuzz::u32At(file, page1);
    addHostileVariants(seeds, "v24", file,
                       {{"version", 0, 1, Code},
                        {"compressed", 1, 1, Code},
                        {"printer-name-length", 2, 2, Size},
                        {"page-count", count, 4, Size},
                        {"page1.next", page1, 4, Offset},
                        {"page1.stream-version", page1 + 36, 1, Code},
                        {"page2.next", page2, 4, Offset},
                        // A custom paper takes its size from these.
                        {"page2.width", page2 + 6, 4, Size},
                        {"page2.height", page2 + 10, 4, Size}});
    seeds.push_back({"v24.compressed=255", file});
    seeds.back().bytes[1] = 255;
    // The cuts fall inside the printer name, inside the page count, between the first page's width
    // and height, 20 bytes into its stream, inside the second page's width, and before the last
    // byte.
    addCuts(seeds, "v24", file,
            {5, count + 2, page1 + 10, page1 + 36 + 20, page2 + 8, file.size() - 1});
    addHostileVariants(seeds, "v24-compressed", compressed, {{"page1.next", page1, 4, Offset}});

    // The older layouts: no version byte, and metafile pages behind the old printer list.
    addHostileVariants(seeds, "no-version", noVersion, {{"page1.next", count + 3, 4, Offset}});
    const std::size_t oldCount = std::string("Virtual printer").size() + 1;
    // Four bytes of page count, then a record head of 16: the link (4), the paper fields (11) and
    // the flag (1). That gives 16 + 20 = 36.
    const std::size_t metafile = oldCount + 4 + 16;
    // The WMF length field is 6 bytes into the standard header, which follows the 22-byte
    // placeable header.
    addHostileVariants(seeds, "old-wmf", oldWmf,
                       {{"page1.next", oldCount + 4, 4, Offset},
                        {"page1.metafile-length", metafile + 22 + 6, 4, Size}});
    // An EMF header holds the file's total byte count at offset 48.
    addHostileVariants(seeds, "old-emf", oldEmf,
                       {{"page1.metafile-length", metafile + 48, 4, Size}});
    addCuts(seeds, "old-wmf", oldWmf, {10, metafile + 30});
    fr::TfrGlobals::endUnit();
    return seeds;
}
