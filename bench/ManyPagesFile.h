#pragma once
// Prepared report files of many A4 pages, each a page stream of one framed text object of
// two lines (about 200 bytes a page): page i (from 0) reads "Invoice " followed by 100000 + i
// and " of the month". The report that writes one is gone before the file is used.

#include <string>

#include "BenchFolder.h"
#include "document/PageStreamEntry.h"
#include "document/TfrMemoView.h"
#include "document/TfrReport.h"

namespace fr::bench {

constexpr int kManyPages = 100000;

// Writes such a file of count pages at path.
inline void writeManyPagesFile(const std::string& path, int count) {
    TfrReport report;
    const TfrPage page(9, 2100, 2970, 0xFFFF, 0);  // A4
    TfrMemoView memo;
    memo.Name = "Memo1";
    memo.SetBounds(36, 36, 680, 40);
    memo.FrameTyp = kFrameAllSides;
    for (int i = 0; i < count; ++i) {
        report.EMFPages->AppendPage(page);
        memo.WorkingText = {"Invoice " + std::to_string(100000 + i) + " of the month",
                            "Customer and address lines of this page, long enough"};
        WriteObjectEntry(report.EMFPages->PreparedPageAt(i).PageStream, memo);
    }
    report.WritePreparedFile(path);
}

// The file of 100,000 pages the benchmarks share, written once into the benchmark's folder.
inline const std::string& manyPagesFile() {
    static const std::string path = [] {
        const std::string file = folder() + "/many.frp";
        writeManyPagesFile(file, kManyPages);
        return file;
    }();
    return path;
}

}  // namespace fr::bench
