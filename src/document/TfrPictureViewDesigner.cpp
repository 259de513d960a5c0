// What a picture object offers a report designer: its picture editor and the toggles of its
// placement flags.
#include <QAction>
#include <QMenu>

#include "document/DesignerHooks.h"
#include "document/DesignerMenuItems.h"
#include "document/TfrPictureView.h"

namespace fr {

void TfrPictureView::OpenEditor() {
    CallEditorHook(PictureEditorHook, *this);
}

void TfrPictureView::AddPopupItems(QMenu& menu) {
    TfrView::AddPopupItems(menu);
    AddToggleItem(menu, 55197, *this, 1, ToggleTarget::SelectedObjects);
    // Keeping the aspect is a way of stretching.
    QAction* keepAspect = AddToggleItem(menu, 55198, *this, 2, ToggleTarget::SelectedObjects);
    const bool stretched = (Flags & kFlagStretched) != 0;
    keepAspect->setEnabled(stretched);
    keepAspect->setChecked(stretched && (Flags & kFlagKeepAspect));
}

}  // namespace fr
