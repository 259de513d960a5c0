/*
 * Reads and writes the record that report objects share, and finds a free name for an object
 * stored without one. The reader branches on StreamVersion and Compact, which must be set before
 * it runs, since both decide which fields are present. The writer has a single layout, the one the
 * reader expects at version 24. Subclasses call these methods first and then handle their own
 * fields on the same stream.
 */
#include "document/TfrView.h"

#include <QWidget>
#include <unordered_set>

#include "document/CurrentState.h"
#include "document/FrameWidthCode.h"
#include "document/StreamStrings.h"
#include "document/TfrControl.h"
#include "document/TfrGlobals.h"
#include "document/TfrReport.h"
#include "platform/CodePage.h"
#include "platform/FieldBuffer.h"
#include "platform/FormatSettings.h"

namespace fr {

// The separator's character code is added to 0x200, so '.' (0x2E) gives 0x22E; the cast keeps
// characters above 127 from counting as negative.
TfrView::TfrView()
    : FormatCode(0x200 + static_cast<unsigned char>(FormatSettings::decimalSeparator())) {}

TfrView::~TfrView() {
    // CurrentObject does not own the object, so it would dangle after this.
    if (CurrentObject == this) CurrentObject = nullptr;
}

void TfrView::ReadRecord(Stream& stream) {
    const std::uint8_t version = StreamVersion;
    // Version 23 leaves the name out of compact records, and older versions have none at all.
    if (version > 23 || (version == 23 && !Compact)) {
        Name = ReadVersionedString(stream);
    } else {
        MakeUniqueName();
    }
    if (version > 23) {
        RecordMajor = stream.readU8();
        RecordMinor = stream.readU8();
    }
    Left = stream.readI32();
    Top = stream.readI32();
    Width = stream.readI32();
    Height = stream.readI32();
    Flags = stream.readU16();
    FrameTyp = stream.readU16();
    const std::int32_t frameWidthCode = stream.readI32();
    FrameColor = stream.readU32();
    FrameStyle = stream.readU16();
    FillColor = stream.readU32();
    if (!Compact) {
        FormatCode = stream.readI32();
        FormatText = ReadVersionedString(stream);
    }
    ReadVersionedStringList(stream, Memo);
    if (version >= 23 && !Compact) {
        ReadVersionedStringList(stream, ScriptLines);
        Visible = stream.readU16();
    }
    if (version >= 24) {
        Restrictions = stream.readU16();
        Tag = ReadVersionedString(stream);
        GapX = stream.readI32();
        GapY = stream.readI32();
    }
    // WriteRecord sets RecordMajor to 2 so that this trailing byte is read back.
    if (RecordMajor > 1) BandAlign = stream.readU8();
    FrameWidth = DecodeFrameWidth(frameWidthCode);
}

void TfrView::WriteRecord(Stream& stream) {
    RecordMajor = 2;
    FieldBuffer fields(stream);
    WriteLenString(fields, Name);
    fields.writeU8(RecordMajor);
    fields.writeU8(RecordMinor);
    fields.writeI32(Left);
    fields.writeI32(Top);
    fields.writeI32(Width);
    fields.writeI32(Height);
    fields.writeU16(Flags);
    fields.writeU16(FrameTyp);
    fields.writeI32(EncodeFrameWidth(FrameWidth));
    fields.writeU32(FrameColor);
    fields.writeU16(FrameStyle);
    fields.writeU32(FillColor);
    // A compact record carries the worked-out text where the reader fills Memo, and drops format,
    // script and visibility.
    if (Compact) {
        WriteLenStringList(fields, WorkingText);
    } else {
        fields.writeI32(FormatCode);
        WriteLenString(fields, FormatText);
        WriteLenStringList(fields, Memo);
        WriteLenStringList(fields, ScriptLines);
        fields.writeU16(Visible);
    }
    fields.writeU16(Restrictions);
    WriteLenString(fields, Tag);
    fields.writeI32(GapX);
    fields.writeI32(GapY);
    fields.writeU8(BandAlign);
    // Subclasses write straight to the stream next, so fields still buffered would land behind
    // theirs.
    fields.flush();
}

void TfrView::MakeUniqueName() {
    // Cleared first, so that the object's own old name does not count as taken if its page already
    // lists it.
    Name.clear();
    // The taken names are gathered once, upper-cased, so that a template of many unnamed
    // objects is not searched again for every candidate.
    const CodePage& codePage = CodePage::ansi();
    std::unordered_set<std::string> taken;
    if (CurrentReport) {
        for (const auto& page : CurrentReport->Pages->PageList) {
            for (const auto& object : page->ObjectList) {
                taken.insert(codePage.upper(object->Name));
            }
        }
    }
    if (HiddenDialogForm && dynamic_cast<const TfrControl*>(this)) {
        for (const QObject* component : HiddenDialogForm->findChildren<QObject*>()) {
            taken.insert(codePage.upper(codePage.fromUnicode(component->objectName())));
        }
    }
    const std::string base = codePage.upper(BaseName);
    // Numbers start at 1 and the first gap wins: with SUBREPORT1 and SUBREPORT3 taken, the result
    // is SubReport2. If all 10000 are taken, Name stays empty.
    for (int n = 1; n <= 10000; ++n) {
        const std::string number = std::to_string(n);
        if (!taken.contains(base + number)) {
            // Through the property, so that kinds which mirror the name see it.
            AssignProperty("Name", BaseName + number);
            return;
        }
    }
}

void TfrView::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                        std::int32_t height) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
}

}  // namespace fr
