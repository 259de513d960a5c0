/*
 * Sets a text object's defaults and moves its record to and from a stream. Fields carry no tags,
 * so ReadRecord and WriteRecord must keep the same order, and Compact must be the same for both.
 */
#include "document/TfrMemoView.h"

#include "document/CurrentState.h"
#include "document/StreamStrings.h"
#include "document/TfrGlobals.h"
#include "platform/FieldBuffer.h"

namespace fr {

TfrMemoView::TfrMemoView() {
    ObjectType = kMemoObject;
    // Copied at construction, so ReportCharset must be loaded before the object is made.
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
    // The word is read from old streams too, which keeps the following fields aligned; only its
    // value is replaced.
    if (StreamVersion < 23) charset = ReportCharset;
    Font.charset = static_cast<std::uint8_t>(charset & 0xFF);
    if (!Compact) {
        HighlightStyle = stream.readU16();
        HighlightColor = stream.readU32();
        HighlightFillColor = stream.readU32();
        HighlightCondition = ReadVersionedString(stream);
    }
    // Reading these from an older record would consume bytes that follow it; the object keeps the
    // spacings it had.
    if (StreamVersion >= 24) {
        LineSpacing = stream.readI32();
        CharSpacing = stream.readI32();
    }
    if (StreamVersion == 21) Flags |= kFlagWordWrap;
}

void TfrMemoView::WriteRecord(Stream& stream) {
    TfrView::WriteRecord(stream);
    FieldBuffer fields(stream);
    WriteLenString(fields, Font.name);
    fields.writeI32(Font.size);
    fields.writeU16(FontStyleToWord(Font.style));
    fields.writeU32(Font.color);
    fields.writeU32(Alignment);
    fields.writeU16(Font.charset);
    if (!Compact) {
        fields.writeU16(HighlightStyle);
        fields.writeU32(HighlightColor);
        fields.writeU32(HighlightFillColor);
        WriteLenString(fields, HighlightCondition);
    }
    fields.writeI32(LineSpacing);
    fields.writeI32(CharSpacing);
    fields.flush();
}

}  // namespace fr
