/*
 * Sets a band object's defaults and keeps its record: the base record first, then the band's own
 * fields, read and written in the same order.
 */
#include "document/TfrBandView.h"

#include "document/CurrentState.h"
#include "document/StreamStrings.h"
#include "document/TfrGlobals.h"

namespace fr {

TfrBandView::TfrBandView() {
    ObjectType = kBandObject;
    FormatCode = 0;
    BaseName = "Band";
    Flags = kBandOnFirstPage | kBandOnLastPage;
}

void TfrBandView::ReadRecord(Stream& stream) {
    TfrView::ReadRecord(stream);
    if (StreamVersion <= 23) return;
    ChildBand = ReadVersionedString(stream);
    Columns = stream.readI32();
    ColumnWidth = stream.readI32();
    ColumnGap = stream.readI32();
    NewColumnAfter = stream.readI32();
    // Version 2.1 counts as 21 and carries Master; 2.0 counts as 20 and leaves it unchanged.
    if (RecordMajor * 10 + RecordMinor > 20) Master = ReadVersionedString(stream);
}

void TfrBandView::WriteRecord(Stream& stream) {
    RecordMinor = 1;
    TfrView::WriteRecord(stream);
    WriteLenString(stream, ChildBand);
    stream.writeI32(Columns);
    stream.writeI32(ColumnWidth);
    stream.writeI32(ColumnGap);
    stream.writeI32(NewColumnAfter);
    WriteLenString(stream, Master);
}

std::string TfrBandView::BandTypeName() const {
    // BandSlot turns types past 22 into None, which bounds the index.
    return BandTypeNames[BandSlot()];
}

}  // namespace fr
