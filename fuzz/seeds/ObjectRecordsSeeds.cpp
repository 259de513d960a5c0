#include "FieldedPageStream.h"
#include "FuzzSeeds.h"
#include "document/PageStreamEntry.h"
#include "document/TfrBandView.h"
#include "document/TfrControl.h"
#include "document/TfrLineView.h"
#include "document/TfrMemoView.h"
#include "document/TfrPictureView.h"
#include "document/TfrSubReportView.h"
#include "platform/MemoryStream.h"
#include "support/MetafileWriters.h"
#include "support/PictureWriters.h"

namespace {

// The add-in class the fuzz target registers.
class FuzzControl : public fr::TfrControl {
public:
    const char* className() const override { return "TfrFuzzControl"; }
};

// A page stream of one picture of each graphic kind, each with its graphic's own bytes.
fr::fuzz::FieldedPageStream picturePageStream() {
    using namespace fr::test;
    fr::fuzz::FieldedPageStream stream;
    EmfWriter emf({0, 0, 1000, 500});
    emf.createBrush(1, 0, 0x0000FF).selectObject(1).rectangle({0, 0, 30, 15});
    const std::pair<fr::GraphicKind, std::vector<std::uint8_t>> graphics[] = {
        {fr::GraphicKind::Bitmap, writeBmp(quadrants(4, 2), {8, false, false, false, {}})},
        {fr::GraphicKind::Metafile, emf.finish()},
        {fr::GraphicKind::Icon, writeIco({{quadrants(4, 4), 32}})},
        {fr::GraphicKind::Jpeg, writeJpeg(quadrants(8, 8), 50)},
    };
    int n = 0;
    for (const auto& [kind, bytes] : graphics) {
        fr::TfrPictureView picture;
        picture.SetBounds(10, 10, 40, 20);
        picture.Picture.setGraphic(fr::Picture::makeGraphic(kind));
        picture.Picture.graphic()->loadFromBytes(bytes);
        stream.add("picture" + std::to_string(++n), picture);
    }
    return stream;
}

// A page stream of one object of every kind, with text, a tag and a fractional frame.
fr::fuzz::FieldedPageStream pageStream() {
    fr::fuzz::FieldedPageStream stream;
    fr::TfrMemoView memo;
    memo.Name = "Memo1";
    memo.SetBounds(10, 20, 300, 40);
    memo.WorkingText = {"first line", "", "third"};
    memo.Tag = "[Value]";
    memo.FrameWidth = 1.5f;
    memo.BandAlign = 3;
    memo.Font = {"Times New Roman", 12, fr::FontStyle::Bold, 0xFF, 204};
    memo.Alignment = fr::frtaCenter | fr::frtaMiddle;
    memo.HighlightCondition = "[Value] > 0";
    memo.LineSpacing = 5;
    memo.CharSpacing = -1;
    fr::TfrPictureView picture;
    fr::TfrBandView band;
    band.FrameTyp = fr::kBandGroupHeader;
    band.ChildBand = "Child1";
    band.Master = "MasterData1";
    band.Columns = 3;
    fr::TfrSubReportView subReport;
    subReport.PageIndex = 2;
    fr::TfrLineView line;
    FuzzControl control;
    stream.add("memo", memo);
    stream.add("picture", picture);
    stream.add("band", band);
    stream.add("sub-report", subReport);
    stream.add("line", line);
    stream.add("control", control);
    return stream;
}

// One object alone: short inputs whose kind part a mutation reaches at once.
std::vector<std::uint8_t> single(fr::TfrView& object) {
    fr::MemoryStream stream;
    fr::WritePageStreamVersion(stream);
    fr::WriteObjectEntry(stream, object);
    return stream.takeBytes();
}

}  // namespace

FRPRINT_FUZZ_SEEDS(object_records) {
    const fr::fuzz::FieldedPageStream page = pageStream();
    const fr::fuzz::Bytes newest = page.bytes();
    const fr::fuzz::FieldedPageStream pictures = picturePageStream();
    fr::fuzz::Seeds seeds{newest, pictures.bytes()};
    // The same entries under the older version bytes, so every reading path has a start.
    for (int version : {21, 22, 23}) {
        seeds.push_back({"page.version=" + std::to_string(version), newest});
        seeds.back().bytes[0] = static_cast<std::uint8_t>(version);
    }
    fr::TfrMemoView memo;
    memo.HighlightCondition = "c";
    fr::TfrBandView band;
    band.Master = "m";
    fr::TfrSubReportView subReport;
    for (fr::TfrView* object : {static_cast<fr::TfrView*>(&memo), static_cast<fr::TfrView*>(&band),
                                static_cast<fr::TfrView*>(&subReport)}) {
        seeds.push_back(single(*object));
    }
    // Every length, count and kind the reader takes from the bytes of each kind's record.
    fr::fuzz::addHostileVariants(
        seeds, "page", newest,
        page.fields({"memo.name-length", "memo.line-length", "memo.font-name-length", "picture.end",
                     "band.master-length", "sub-report.page-index", "control.class-name-length"}));
    const fr::fuzz::Bytes withPictures = pictures.bytes();
    fr::fuzz::addHostileVariants(
        seeds, "pictures", withPictures,
        pictures.fields({"picture1.kind", "picture2.end", "picture3.record-major"}));
    fr::fuzz::addCuts(
        seeds, "page", newest,
        {page.entryAt("memo") + 40, page.entryAt("band") + 70, page.entryAt("control") + 5});
    return seeds;
}
