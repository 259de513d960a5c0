#include "FuzzSeeds.h"
#include "document/PageStreamEntry.h"
#include "document/TfrEMFPages.h"
#include "document/TfrGlobals.h"
#include "document/TfrMemoView.h"
#include "document/TfrPrinter.h"
#include "document/TfrReport.h"
#include "platform/MemoryStream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void put32(Bytes& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Two pages, A4 with a text object and a landscape custom page, in this system's layout.
Bytes writtenFile() {
    fr::TfrReport report;
    fr::TfrPage a4;
    a4.Size = 9;
    a4.PaperWidth = 2100;
    a4.PaperHeight = 2970;
    a4.Bin = 0xFFFF;
    a4.LeftMargin = 36;
    report.EMFPages->AppendPage(a4);
    fr::TfrMemoView memo;
    memo.Name = "Memo1";
    memo.SetBounds(10, 20, 300, 40);
    memo.WorkingText = {"first line", "second"};
    fr::WriteObjectEntry(report.EMFPages->PreparedPageAt(0).PageStream, memo);
    fr::TfrPage custom;
    custom.Size = 256;
    custom.PaperWidth = 1000;
    custom.PaperHeight = 500;
    custom.Orientation = 1;
    custom.UseMargins = 0;
    report.EMFPages->AppendPage(custom);
    fr::MemoryStream out;
    report.EMFPages->WritePreparedStream(out);
    return out.takeBytes();
}

// The pages of a written file in an older layout: without the version byte, bin and margins
// (version false), or as metafile pages behind an old-form printer list (metafile set).
Bytes olderLayout(const Bytes& file, const Bytes& metafile) {
    Bytes out;
    std::size_t at = 0;
    if (metafile.empty()) {
        ++at;  // the version byte
        const std::size_t nameEnd = 2 + 2 + (file[2] | file[3] << 8) + 1;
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
        const std::size_t next = file[at] | file[at + 1] << 8 | file[at + 2] << 16;
        // Paper code, width, height and orientation; the bin is left out; the use-margins flag.
        Bytes fields(file.begin() + static_cast<std::ptrdiff_t>(at + 4),
                     file.begin() + static_cast<std::ptrdiff_t>(at + 15));
        fields.push_back(file[at + 19]);
        const Bytes& data = metafile.empty()
                                ? Bytes(file.begin() + static_cast<std::ptrdiff_t>(at + 36),
                                        file.begin() + static_cast<std::ptrdiff_t>(next))
                                : metafile;
        put32(out, static_cast<std::uint32_t>(out.size() + 4 + fields.size() + data.size()));
        out.insert(out.end(), fields.begin(), fields.end());
        out.insert(out.end(), data.begin(), data.end());
        at = next;
    }
    return out;
}

// A placeable metafile of its headers and the end record.
Bytes placeableMetafile() {
    Bytes out{0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 100, 0, 50, 0, 0xA0, 5, 0, 0, 0, 0};
    std::uint16_t checksum = 0;
    for (std::size_t i = 0; i < out.size(); i += 2)
        checksum ^= static_cast<std::uint16_t>(out[i] | out[i + 1] << 8);
    out.push_back(static_cast<std::uint8_t>(checksum));
    out.push_back(static_cast<std::uint8_t>(checksum >> 8));
    const Bytes header{1, 0, 9, 0, 0, 3, 12, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0};
    out.insert(out.end(), header.begin(), header.end());
    return out;
}

// An enhanced metafile of its header record and the end-of-file record.
Bytes enhancedMetafile() {
    Bytes out;
    for (std::uint32_t value :
         {1u, 88u, 0u, 0u, 99u,   49u,  0u,   0u,   2645u, 1322u, 0x464D4520u, 0x10000u, 108u, 2u,
          1u, 0u,  0u, 0u, 1024u, 768u, 320u, 240u, 14u,   20u,   0u,          16u,      20u})
        put32(out, value);
    return out;
}

}  // namespace

FRPRINT_FUZZ_SEEDS(prepared_file) {
    if (!fr::ReportPrinter) fr::StartReportPrinter();
    fr::TfrGlobals::startUnit();
    const Bytes file = writtenFile();
    fr::fuzz::Seeds seeds{file};
    seeds.push_back(file);
    seeds.back()[0] = 31;
    seeds.push_back(file);
    seeds.back()[1] = 1;  // compressed pages
    seeds.push_back(olderLayout(file, {}));
    seeds.push_back(olderLayout(file, placeableMetafile()));
    seeds.push_back(olderLayout(file, enhancedMetafile()));
    return seeds;
}
