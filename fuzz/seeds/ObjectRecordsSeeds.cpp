#include "FuzzSeeds.h"
#include "document/PageStreamEntry.h"
#include "document/TfrBandView.h"
#include "document/TfrControl.h"
#include "document/TfrLineView.h"
#include "document/TfrMemoView.h"
#include "document/TfrPictureView.h"
#include "document/TfrSubReportView.h"
#include "platform/MemoryStream.h"

namespace {

// The add-in class the fuzz target registers.
class FuzzControl : public fr::TfrControl {
public:
    const char* className() const override { return "TfrFuzzControl"; }
};

// A page stream of one object of every kind, with text, a tag and a fractional frame.
std::vector<std::uint8_t> pageStream() {
    fr::MemoryStream stream;
    fr::WritePageStreamVersion(stream);
    fr::TfrMemoView memo;
    memo.Name = "Memo1";
    memo.SetBounds(10, 20, 300, 40);
    memo.WorkingText = {"first line", "", "third"};
    memo.Tag = "[Value]";
    memo.FrameWidth = 1.5f;
    memo.BandAlign = 3;
    fr::TfrPictureView picture;
    fr::TfrBandView band;
    fr::TfrSubReportView subReport;
    fr::TfrLineView line;
    FuzzControl control;
    fr::TfrView* objects[] = {&memo, &picture, &band, &subReport, &line, &control};
    for (fr::TfrView* object : objects)
        fr::WriteObjectEntry(stream, *object);
    return stream.takeBytes();
}

}  // namespace

FRPRINT_FUZZ_SEEDS(object_records) {
    std::vector<std::uint8_t> newest = pageStream();
    fr::fuzz::Seeds seeds{newest};
    // The same entries under the older version bytes, so every reading path has a start.
    for (int version : {21, 22, 23}) {
        seeds.push_back(newest);
        seeds.back()[0] = static_cast<std::uint8_t>(version);
    }
    return seeds;
}
