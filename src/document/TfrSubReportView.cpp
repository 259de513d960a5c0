#include "document/TfrSubReportView.h"

namespace fr {

void TfrSubReportView::ReadRecord(Stream& stream) {
    TfrView::ReadRecord(stream);
    PageIndex = stream.readI32();
}

void TfrSubReportView::WriteRecord(Stream& stream) {
    TfrView::WriteRecord(stream);
    stream.writeI32(PageIndex);
}

}  // namespace fr
