#include "document/TfrMemoView.h"

#include "document/CurrentState.h"
#include "document/StreamStrings.h"
#include "document/TfrGlobals.h"

namespace fr {

TfrMemoView::TfrMemoView() {
    ObjectType = kMemoObject;
    Font.charset = ReportCharset;
    BaseName = "Memo";
    Flags = kFlagStretched | kFlagWordWrap;
}

void TfrMemoView::ReadRecord(Stream& stream) {
    TfrView::ReadRecord(stream);
    Font.name = ReadVersionedString(stream);
    Font.size = stream.readI32();
    Font.style = FontStyleFromWord(stream.readU16());
    Font.color = stream.readU32();
    Alignment = stream.readU32();
    std::uint16_t charset = stream.readU16();
    if (StreamVersion < 23) charset = ReportCharset;
    Font.charset = static_cast<std::uint8_t>(charset & 0xFF);
    if (!Compact) {
        HighlightStyle = stream.readU16();
        HighlightColor = stream.readU32();
        HighlightFillColor = stream.readU32();
        HighlightCondition = ReadVersionedString(stream);
    }
    if (StreamVersion >= 24) {
        LineSpacing = stream.readI32();
        CharSpacing = stream.readI32();
    }
    if (StreamVersion == 21) Flags |= kFlagWordWrap;
}

void TfrMemoView::WriteRecord(Stream& stream) {
    TfrView::WriteRecord(stream);
    WriteLenString(stream, Font.name);
    stream.writeI32(Font.size);
    stream.writeU16(FontStyleToWord(Font.style));
    stream.writeU32(Font.color);
    stream.writeU32(Alignment);
    stream.writeU16(Font.charset);
    if (!Compact) {
        stream.writeU16(HighlightStyle);
        stream.writeU32(HighlightColor);
        stream.writeU32(HighlightFillColor);
        WriteLenString(stream, HighlightCondition);
    }
    stream.writeI32(LineSpacing);
    stream.writeI32(CharSpacing);
}

}  // namespace fr
