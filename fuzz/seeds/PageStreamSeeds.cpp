#include "FuzzSeeds.h"
#include "document/PageStreamEntry.h"
#include "document/TfrBandView.h"
#include "document/TfrLineView.h"
#include "document/TfrMemoView.h"
#include "document/TfrPictureView.h"
#include "document/TfrSubReportView.h"
#include "platform/MemoryStream.h"
#include "support/PictureWriters.h"

namespace {

// After the control byte, a page of every kind: text objects plain, framed, with AutoWidth
// and aligned to neighbours, a picture, a line, a band and a sub-report, some inside the
// fuzz target's clip and some outside it.
std::vector<std::uint8_t> pageStream(std::uint8_t control) {
    fr::MemoryStream stream;
    stream.writeU8(control);
    fr::WritePageStreamVersion(stream);
    for (int i = 0; i < 4; ++i) {
        fr::TfrMemoView memo;
        memo.SetBounds(40 + 150 * i, 220 + 120 * i, 140, 40);
        memo.Flags = i == 1 ? fr::kFlagAutoWidth : fr::kFlagWordWrap;
        memo.FrameTyp = i == 2 ? fr::kFrameAllSides : 0;
        memo.BandAlign = i == 3 ? fr::baLeft : fr::baNone;
        memo.WorkingText = {"Invoice 100042 of the month", "Customer and address"};
        fr::WriteObjectEntry(stream, memo);
    }
    fr::TfrPictureView picture;
    picture.SetBounds(300, 300, 40, 20);
    picture.Picture.setGraphic(fr::Picture::makeGraphic(fr::GraphicKind::Bitmap));
    picture.Picture.graphic()->loadFromBytes(fr::test::writeBmp(fr::test::quadrants(4, 2)));
    fr::WriteObjectEntry(stream, picture);
    fr::TfrLineView line;
    line.SetBounds(18, 600, 700, 0);
    fr::WriteObjectEntry(stream, line);
    fr::TfrBandView band;
    band.FrameTyp = fr::kBandMasterData;
    band.SetBounds(0, 400, 700, 40);
    fr::WriteObjectEntry(stream, band);
    fr::TfrSubReportView subReport;
    subReport.SetBounds(300, 100, 80, 30);
    fr::WriteObjectEntry(stream, subReport);
    return stream.takeBytes();
}

}  // namespace

FRPRINT_FUZZ_SEEDS(page_stream) {
    fr::fuzz::Seeds seeds;
    // Each device, a stretched page, each target and hit spacing once.
    for (int control : {0, 1, 2 | 8, 3 | 16, 4 | 24, 32 | 1, 224}) {
        seeds.push_back(pageStream(static_cast<std::uint8_t>(control)));
    }
    return seeds;
}
