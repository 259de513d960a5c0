// How report objects put themselves out while a report is exported: every object hands its
// position to the export filter, a text object then each of its laid-out lines.
#include "document/CurrentState.h"
#include "document/TfrGlobals.h"
#include "document/TfrMemoView.h"
#include "document/TfrReport.h"
#include "platform/gdi/MemoryBitmap.h"

namespace fr {

void TfrView::ExportObject() {
    if (CurrentReport) CurrentReport->ExportObjectData(*this);
}

void TfrMemoView::ExportObject() {
    TfrView::ExportObject();
    // The lines are placed as painting places them, and handed over instead of drawn.
    struct Exported {
        TfrMemoView& view;
        explicit Exported(TfrMemoView& exported) : view(exported) { view.Exporting = 1; }
        ~Exported() { view.Exporting = 0; }
    } exporting(*this);
    if (MeasureBitmap) Paint(MeasureBitmap->canvas());
}

}  // namespace fr
