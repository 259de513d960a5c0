// What every report object offers a report designer: the base items of its popup menu and
// the band it lies in on the designer's page.
#include <QMenu>

#include "document/DesignerMenuItems.h"
#include "document/TfrBandView.h"
#include "document/TfrPage.h"
#include "document/TfrReportDesigner.h"
#include "document/TfrView.h"

namespace fr {

void TfrView::AddPopupItems(QMenu& menu) {
    AddSeparatorItem(menu);
    AddToggleItem(menu, 55190, *this, 0, ToggleTarget::SelectedObjects);
}

TfrBandView* TfrView::BandUnderObject() const {
    const TfrPage* page = DesignerPage();
    if (!page) return nullptr;
    TfrBandView* under = nullptr;
    for (const auto& object : page->ObjectList) {
        auto* band = dynamic_cast<TfrBandView*>(object.get());
        if (!band) continue;
        const std::int64_t right = std::int64_t{band->Left} + band->Width;
        const std::int64_t bottom = std::int64_t{band->Top} + band->Height;
        if (band->Left <= Left && Left <= right && band->Top <= Top && Top <= bottom) {
            under = band;
        }
    }
    return under;
}

}  // namespace fr
