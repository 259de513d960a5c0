#include "FieldedPageStream.h"
#include "FuzzSeeds.h"
#include "document/TfrLineView.h"
#include "document/TfrMemoView.h"
#include "document/TfrPictureView.h"
#include "support/PictureWriters.h"

namespace {

// After the control byte, a page: text objects plain, framed, with AutoWidth and aligned to
// a neighbour, a line and a picture, some inside the fuzz target's clip and some outside.
fr::fuzz::FieldedPageStream pageStream(std::uint8_t control) {
    fr::fuzz::FieldedPageStream stream({control});
    for (int i = 0; i < 4; ++i) {
        fr::TfrMemoView memo;
        memo.SetBounds(40 + 150 * i, 220 + 120 * i, 140, 40);
        memo.Flags = i == 1 ? fr::kFlagAutoWidth : fr::kFlagWordWrap;
        memo.FrameTyp = i == 2 ? fr::kFrameAllSides : 0;
        memo.BandAlign = i == 3 ? fr::baLeft : fr::baNone;
        memo.WorkingText = {"Invoice 100042 of the month", "Customer and address"};
        stream.add("memo" + std::to_string(i + 1), memo);
    }
    fr::TfrLineView line;
    line.SetBounds(18, 600, 700, 0);
    stream.add("line", line);
    fr::TfrPictureView picture;
    picture.SetBounds(300, 300, 40, 20);
    picture.Picture.setGraphic(fr::Picture::makeGraphic(fr::GraphicKind::Icon));
    picture.Picture.graphic()->loadFromBytes(fr::test::writeIco({{fr::test::quadrants(4, 4), 32}}));
    stream.add("picture", picture);
    return stream;
}

}  // namespace

FRPRINT_FUZZ_SEEDS(page_stream) {
    fr::fuzz::Seeds seeds;
    // Each device, a stretched page, each target and hit spacing once.
    for (int control : {0, 1, 2 | 8, 3 | 16, 4 | 24, 32 | 1, 224}) {
        seeds.push_back(pageStream(static_cast<std::uint8_t>(control)).bytes());
    }
    // Damage where drawing, hit-testing and packing meet it: geometry, text, the picture.
    const fr::fuzz::FieldedPageStream page = pageStream(0);
    const fr::fuzz::Bytes bytes = page.bytes();
    fr::fuzz::addHostileVariants(
        seeds, "page", bytes,
        page.fields({"version", "memo1.type", "memo1.left", "memo1.width", "memo3.frame-width",
                     "memo4.band-align", "memo1.lines", "memo1.line-length", "picture.kind",
                     "picture.end"}));
    fr::fuzz::addCuts(seeds, "page", bytes,
                      {page.entryAt("memo2") + 30, page.entryAt("picture") + 60, bytes.size() - 1});
    return seeds;
}
