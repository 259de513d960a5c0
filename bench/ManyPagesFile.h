#pragma once
// A prepared report file of 100,000 A4 pages, each a page stream of one framed text object
// of two lines (about 200 bytes a page), written once into the benchmark's folder. The
// report that writes it is gone before the file is used.

#include <string>

#include "BenchFolder.h"
#include "document/PageStreamEntry.h"
#include "document/TfrMemoView.h"
#include "document/TfrReport.h"

namespace fr::bench {

constexpr int kManyPages = 100000;

inline const std::string& manyPagesFile() {
    static const std::string path = [] {
        const std::string file = folder() + "/many.frp";
        TfrReport report;
        const TfrPage page(9, 2100, 2970, 0xFFFF, 0);  // A4
        TfrMemoView memo;
        memo.Name = "Memo1";
        memo.SetBounds(36, 36, 680, 40);
        memo.FrameTyp = kFrameAllSides;
        for (int i = 0; i < kManyPages; ++i) {
            report.EMFPages->AppendPage(page);
            memo.WorkingText = {"Invoice " + std::to_string(100000 + i) + " of the month",
                                "Customer and address lines of this page, long enough"};
            WriteObjectEntry(report.EMFPages->PreparedPageAt(i).PageStream, memo);
        }
        report.WritePreparedFile(file);
        return file;
    }();
    return path;
}

}  // namespace fr::bench
