/*
 * Builds the seed inputs for the text_objects target: a control byte followed by a page stream of
 * drawable objects. The stream is built through FieldedPageStream, which keeps the place of each
 * named entry and field, so the hostile variants and cuts can be asked for by name instead of by
 * offset. The whole page is repeated under several control bytes, while the variants use control
 * byte 0 only.
 */
#include "FieldedPageStream.h"
#include "FuzzSeeds.h"
#include "document/TfrBandView.h"
#include "document/TfrMemoView.h"
#include "document/TfrPictureView.h"
#include "document/TfrSubReportView.h"
#include "support/PictureWriters.h"

namespace {

// A page stream of text objects in every alignment and with every painting flag, a laid-out
// text as a built page holds it, a sub-report, a band and a picture, after the control byte.
fr::fuzz::FieldedPageStream pageStream(std::uint8_t control) {
    fr::fuzz::FieldedPageStream stream({control});
    const std::uint32_t alignments[] = {
        fr::frtaLeft,
        fr::frtaRight | fr::frtaMiddle,
        fr::frtaCenter | fr::frtaDown,
        fr::kAlignJustified,
        fr::frtaVertical | fr::frtaMiddle,
        fr::frtaVertical | fr::kAlignJustified | fr::frtaDown,
    };
    // Paired with alignments by index: memo4, for example, is justified, right-to-left and
    // underlined.
    const std::uint16_t flags[] = {
        fr::kFlagWordWrap | fr::kFlagWordBreak,
        fr::kFlagWordWrap | fr::kFlagAutoWidth,
        fr::kFlagUnderlines,
        fr::kFlagWordWrap | fr::kFlagRTLReading | fr::kFlagUnderlines,
        fr::kFlagAutoWidth,
        fr::kFlagWordWrap,
    };
    // The bound must match the length of both arrays above.
    for (int i = 0; i < 6; ++i) {
        fr::TfrMemoView memo;
        memo.SetBounds(10 + 5 * i, 20 + 60 * i, 120, 50);
        memo.Alignment = alignments[i];
        memo.Flags = flags[i];
        // Gives 0, 3, 6, 9, 12 and 15, so each of the four low frame bits is seen both set and
        // clear.
        memo.FrameTyp = static_cast<std::uint16_t>(i * 3 % 16);
        memo.Font.size = 8 + i;
        // Line spacing runs from -2 to 3, and character spacing repeats -1, 0, 1, so both meet
        // negative, zero and positive values.
        memo.LineSpacing = i - 2;
        memo.CharSpacing = i % 3 - 1;
        // The empty middle line and the bytes above 7F give the layout a blank paragraph and
        // non-ASCII text.
        memo.WorkingText = {"The quick brown fox jumps over the lazy dog", "",
                            "\xEA\xEE\xF0\xF2\xE5\xED\xF1\xF2\xF0\xE8\xEA one-two, three."};
        // The names memo1 to memo6 are looked up again by the seed function, so they must change
        // together.
        stream.add("memo" + std::to_string(i + 1), memo);
    }
    fr::TfrMemoView laidOut;
    laidOut.SetBounds(300, 20, 200, 60);
    // The byte 1 ends the second line and stands alone in the third, so a line holding nothing but
    // the mark is covered too.
    laidOut.WorkingText = {"first line of a", "paragraph\x01", "\x01"};
    stream.add("laid-out", laidOut);
    fr::TfrSubReportView subReport;
    subReport.Name = "SubReport1";
    subReport.SetBounds(300, 100, 80, 30);
    stream.add("sub-report", subReport);
    fr::TfrBandView band;
    band.FrameTyp = fr::kBandMasterData;
    band.SetBounds(0, 400, 700, 40);
    stream.add("band", band);
    fr::TfrPictureView picture;
    picture.SetBounds(400, 100, 40, 20);
    picture.Picture.setGraphic(fr::Picture::makeGraphic(fr::GraphicKind::Bitmap));
    picture.Picture.graphic()->loadFromBytes(fr::test::writeBmp(fr::test::quadrants(4, 2)));
    stream.add("picture", picture);
    return stream;
}

}  // namespace

FRPRINT_FUZZ_SEEDS(text_objects) {
    fr::fuzz::Seeds seeds;
    // Screen at 1 and 2, the printer, a template, and the same under version 21.
    for (int control : {0, 1, 8 | 4, 16, 2 | 32}) {
        // The control byte leads the stream, so the page is built anew for each value: 0, 1, 12,
        // 16 and 34.
        seeds.push_back(pageStream(static_cast<std::uint8_t>(control)).bytes());
    }
    const fr::fuzz::FieldedPageStream page = pageStream(0);
    const fr::fuzz::Bytes bytes = page.bytes();
    seeds.push_back({"page.version=21", bytes});
    // Byte 0 is the control byte, so the page stream's version is at index 1.
    seeds.back().bytes[1] = 21;
    // Hostile sizes, spacings, gaps, alignment words and lines where the layout meets them.
    fr::fuzz::addHostileVariants(
        seeds, "page", bytes,
        page.fields({"memo1.font-size", "memo2.line-spacing", "memo3.char-spacing",
                     "memo4.alignment", "memo6.width", "memo3.frame-width", "laid-out.lines",
                     "laid-out.line-length"}));
    // One cut falls 50 bytes into the entry of memo4, the other drops the last byte.
    fr::fuzz::addCuts(seeds, "page", bytes, {page.entryAt("memo4") + 50, bytes.size() - 1});
    return seeds;
}
