/*
 * Serialises pages and objects field by field into a growing memory stream, in the layout of the
 * version given at construction. That version is passed down to each helper, which picks the
 * string and list form and the fields present. The constructor writes the stream's opening, and
 * page, object and raw then append in call order, so the caller decides the sequence of entries.
 * Nothing is checked or reordered.
 */
#include "support/OldTemplateWriter.h"

#include "document/FrameWidthCode.h"
#include "document/StreamStrings.h"
#include "document/TfrMemoView.h"
#include "document/TfrPictureView.h"
#include "document/TfrSubReportView.h"

namespace fr::test {
namespace {

void writeBaseRecord(Stream& stream, int version, const TfrView& object) {
    if (version == 23) WriteLenString(stream, object.Name);
    for (std::int32_t value : {object.Left, object.Top, object.Width, object.Height}) {
        stream.writeI32(value);
    }
    stream.writeU16(object.Flags);
    stream.writeU16(object.FrameTyp);
    stream.writeI32(EncodeFrameWidth(object.FrameWidth));
    stream.writeU32(object.FrameColor);
    stream.writeU16(object.FrameStyle);
    stream.writeU32(object.FillColor);
    stream.writeI32(object.FormatCode);
    WriteOldString(stream, version, object.FormatText);
    WriteOldList(stream, version, object.Memo);
    // Script lines and visibility end the base record in version 23 alone; the kind part follows
    // directly after it.
    if (version == 23) {
        WriteOldList(stream, version, object.ScriptLines);
        stream.writeU16(object.Visible);
    }
}

void writeKindPart(Stream& stream, int version, const TfrView& object) {
    if (const auto* memo = dynamic_cast<const TfrMemoView*>(&object)) {
        WriteOldString(stream, version, memo->Font.name);
        stream.writeI32(memo->Font.size);
        stream.writeU16(FontStyleToWord(memo->Font.style));
        stream.writeU32(memo->Font.color);
        stream.writeU32(memo->Alignment);
        stream.writeU16(memo->Font.charset);
        stream.writeU16(memo->HighlightStyle);
        stream.writeU32(memo->HighlightColor);
        stream.writeU32(memo->HighlightFillColor);
        WriteOldString(stream, version, memo->HighlightCondition);
    } else if (const auto* picture = dynamic_cast<const TfrPictureView*>(&object)) {
        // Record version 1.0: no blob type; the end is where the graphic's bytes end.
        stream.writeU8(static_cast<std::uint8_t>(picture->Picture.kind()));
        // The end is an absolute stream position, unknown until the graphic is written, so a zero
        // holds its place. With the placeholder at 101, a 50-byte graphic fills 105 to 154 and 155
        // is patched in. Without a graphic the end is 105, right after the field.
        const std::int64_t endAt = stream.position();
        stream.writeI32(0);
        if (const Graphic* graphic = picture->Picture.graphic()) graphic->saveToStream(stream);
        const std::int64_t end = stream.position();
        stream.setPosition(endAt);
        stream.writeI32(static_cast<std::int32_t>(end));
        // Patching leaves the position just behind the field; without this seek the next write
        // would overwrite the graphic.
        stream.seek(0, SeekOrigin::End);
    } else if (const auto* subReport = dynamic_cast<const TfrSubReportView*>(&object)) {
        stream.writeI32(subReport->PageIndex);
    }
}

}  // namespace

void WriteOldString(Stream& stream, int version, std::string_view text) {
    if (version >= 23) {
        WriteLenString(stream, text);
        return;
    }
    stream.write(text.data(), text.size());
    stream.writeU8(0);
}

// Below 23 the byte 13 separates items and 0 closes the list: "a", "b" becomes 61 0D 62 00 in hex.
// An empty list is a lone 0, the same as a list of one empty string.
void WriteOldList(Stream& stream, int version, const StringList& list) {
    if (version >= 23) {
        WriteLenStringList(stream, list);
        return;
    }
    for (int i = 0; i < list.count(); ++i) {
        if (i) stream.writeU8(13);
        stream.write(list[i].data(), list[i].size());
    }
    stream.writeU8(0);
}

OldTemplateWriter::OldTemplateWriter(int version, bool versionByte, std::string_view printer,
                                     std::uint16_t printToDefault, std::uint16_t twoPass)
    : version_(version) {
    if (versionByte) stream_.writeU8(static_cast<std::uint8_t>(version));
    stream_.writeU16(printToDefault);
    stream_.writeU16(twoPass);
    WriteOldString(stream_, version, printer);
}

void OldTemplateWriter::page(const TfrPage& page, bool marker) {
    stream_.writeU8(255);
    // Without the marker the paper code stands directly after the 255 byte.
    if (marker) stream_.writeI32(-1);
    for (std::int32_t value : {page.Size, page.PaperWidth, page.PaperHeight, page.LeftMargin,
                               page.TopMargin, page.RightMargin, page.BottomMargin}) {
        stream_.writeI32(value);
    }
    stream_.writeU8(page.Orientation);
    // Only versions below 23 have these six bytes between the orientation and the flags.
    if (version_ < 23) stream_.writeBytes(std::string(6, '\x7F'));
    stream_.writeU16(page.PrintToPrevPage);
    stream_.writeU16(page.UseMargins);
    stream_.writeI32(page.Columns);
    stream_.writeI32(page.ColumnGap);
}

void OldTemplateWriter::object(std::uint8_t pageIndex, const TfrView& object,
                               std::string_view className) {
    // An add-in's class name comes between the type code and the page index, and replaces the
    // object's own ObjectType with the add-in code.
    stream_.writeU8(className.empty() ? object.ObjectType : std::uint8_t{kAddInObject});
    if (!className.empty()) WriteOldString(stream_, version_, className);
    stream_.writeU8(pageIndex);
    writeBaseRecord(stream_, version_, object);
    writeKindPart(stream_, version_, object);
}

void OldTemplateWriter::raw(const std::vector<std::uint8_t>& bytes) {
    stream_.write(bytes.data(), bytes.size());
}

}  // namespace fr::test
