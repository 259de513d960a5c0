// A template page's record in the template stream, and the names of pages from streams that
// carry none.

#include <unordered_set>

#include "document/CurrentState.h"
#include "document/StreamStrings.h"
#include "document/TfrPage.h"
#include "document/TfrReport.h"

namespace fr {
namespace {

// Opens a record of the current form; an older record starts with the paper code.
constexpr std::int32_t kPageRecordMarker = -1;

// Window border styles and placements as the record stores them and as pages keep them.
constexpr std::uint8_t kBorderDialog = 3;
constexpr std::uint8_t kBorderSizeable = 2;
constexpr std::uint8_t kPositionScreenCenter = 4;

}  // namespace

void TfrPage::ReadPageRecord(Stream& stream) {
    ScriptLines.clear();
    // The first integer settles the form: -1 means the paper code follows as the next integer,
    // while any other value is already the paper code of an unmarked record.
    const std::int32_t first = stream.readI32();
    const bool marked = first == kPageRecordMarker;
    const std::int32_t size = marked ? stream.readI32() : first;
    const std::int32_t width = stream.readI32();
    const std::int32_t height = stream.readI32();
    LeftMargin = stream.readI32();
    TopMargin = stream.readI32();
    RightMargin = stream.readI32();
    BottomMargin = stream.readI32();
    const std::uint8_t orientation = stream.readU8();
    if (StreamVersion < 23) stream.readBytes(6);
    const std::int32_t bin = StreamVersion >= 24 ? stream.readI32() : -1;
    PrintToPrevPage = stream.readU16();
    UseMargins = stream.readU16();
    Columns = stream.readI32();
    ColumnGap = stream.readI32();
    if (StreamVersion >= 24) {
        Type = stream.readU8();
        Name = ReadLenString(stream);
        BorderStyle = stream.readU8();
        // Stored codes 0 and 1 become 3 and 2. Other values stay, so a 2 or 3 from WritePageRecord
        // comes back unchanged.
        if (BorderStyle == 0)
            BorderStyle = kBorderDialog;
        else if (BorderStyle == 1)
            BorderStyle = kBorderSizeable;
        Caption = ReadLenString(stream);
        Color = stream.readU32();
        Left = stream.readI32();
        Top = stream.readI32();
        Width = stream.readI32();
        Height = stream.readI32();
        Position = stream.readU8();
        if (Position != 0) Position = kPositionScreenCenter;
        // An unmarked record ends with the placement byte even at version 24; reading a list there
        // would consume the bytes of the next block.
        if (marked) ReadLenStringList(stream, ScriptLines);
    } else {
        MakeUniquePageName(*this);
    }
    // Comes last, so the whole record is consumed before the printer can raise an error. The paper
    // passes through locals because the fields take what the printer selected, not what the record
    // asked for.
    ApplyPaper(size, width, height, bin, orientation);
}

// Field order and widths must match the marked, version-24 path of ReadPageRecord, since nothing
// in the record identifies its fields.
void TfrPage::WritePageRecord(Stream& stream) const {
    stream.writeI32(kPageRecordMarker);
    stream.writeI32(Size);
    stream.writeI32(PaperWidth);
    stream.writeI32(PaperHeight);
    stream.writeI32(LeftMargin);
    stream.writeI32(TopMargin);
    stream.writeI32(RightMargin);
    stream.writeI32(BottomMargin);
    stream.writeU8(Orientation);
    stream.writeI32(Bin);
    stream.writeU16(PrintToPrevPage);
    stream.writeU16(UseMargins);
    stream.writeI32(Columns);
    stream.writeI32(ColumnGap);
    stream.writeU8(Type);
    WriteLenString(stream, Name);
    stream.writeU8(BorderStyle);
    WriteLenString(stream, Caption);
    stream.writeU32(Color);
    stream.writeI32(Left);
    stream.writeI32(Top);
    stream.writeI32(Width);
    stream.writeI32(Height);
    stream.writeU8(Position);
    WriteLenStringList(stream, ScriptLines);
}

void MakeUniquePageName(TfrPage& page) {
    page.Name = "Page";
    // The page's old name has been overwritten by now, so a page already in the list does not
    // block its own number.
    std::unordered_set<std::string> taken;
    if (CurrentReport) {
        for (const auto& other : CurrentReport->Pages->PageList) {
            taken.insert(other->Name);
        }
    }
    for (int n = 1; n <= 10000; ++n) {
        std::string candidate = "Page" + std::to_string(n);
        // With Page1 and Page3 taken, n = 1 is refused and n = 2 gives Page2, so gaps are filled
        // first.
        if (!taken.contains(candidate)) {
            page.Name = std::move(candidate);
            return;
        }
    }
}

}  // namespace fr
