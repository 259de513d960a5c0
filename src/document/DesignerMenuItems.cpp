/*
 * Builds menu items for commands and for single bits of an object's Flags, and applies changes
 * through the active designer. A toggle goes through ChangeInDesigner, which brackets the change
 * with BeforeChange and AfterChange, and reaches either the selected objects or only its owner.
 * Without a designer nothing changes and the item's check mark is put back.
 */
#include "document/DesignerMenuItems.h"

#include <QAction>
#include <QMenu>
#include <QSignalBlocker>

#include "document/TfrLocale.h"
#include "document/TfrPage.h"
#include "document/TfrReportDesigner.h"
#include "platform/CodePage.h"
#include "platform/ui/ErrorMessage.h"

namespace fr {
namespace {

QAction* NewItem(QMenu& menu, std::int32_t captionId) {
    auto* item = new QAction(CodePage::ansi().toUnicode(ResourceString(captionId)), &menu);
    menu.addAction(item);
    return item;
}

}  // namespace

QAction* AddSeparatorItem(QMenu& menu) {
    auto* item = new QAction(&menu);
    item->setSeparator(true);
    menu.addAction(item);
    return item;
}

QAction* AddCommandItem(QMenu& menu, std::int32_t captionId, std::function<void()> command) {
    QAction* item = NewItem(menu, captionId);
    QObject::connect(item, &QAction::triggered, item,
                     [command = std::move(command)] { guarded(nullptr, command); });
    return item;
}

QAction* AddToggleItem(QMenu& menu, std::int32_t captionId, TfrView& owner, int bit,
                       ToggleTarget target) {
    QAction* item = NewItem(menu, captionId);
    // Bit 3, for example, gives the mask 8; Flags has 16 bits, so bit must be from 0 to 15.
    const auto mask = static_cast<std::uint16_t>(1u << bit);
    item->setCheckable(true);
    item->setChecked((owner.Flags & mask) != 0);
    TfrView* ownerObject = &owner;
    QObject::connect(item, &QAction::triggered, item, [=](bool checked) {
        guarded(nullptr, [&] {
            const auto apply = [&](TfrView& object) {
                // Restricted objects are passed over one by one, while the others in the selection
                // still change.
                if (object.Restrictions & kRestrictFlags) return;
                object.Flags = static_cast<std::uint16_t>(checked ? object.Flags | mask
                                                                  : object.Flags & ~mask);
            };
            const bool changed = ChangeInDesigner([&] {
                if (target == ToggleTarget::SelectedObjects) {
                    // The owner may have left the page since the menu was built, so in the other
                    // branch its pointer is looked up before it is used.
                    ForEachSelected(apply);
                } else if (OnDesignerPage(ownerObject)) {
                    apply(*ownerObject);
                }
            });
            // Qt has already flipped the check mark when triggered arrives, so it is flipped back,
            // with the item's signals blocked so that no listener takes this for a change.
            if (!changed) {
                const QSignalBlocker quiet(item);
                item->setChecked(!checked);
            }
        });
    });
    return item;
}

void ForEachSelected(const std::function<void(TfrView&)>& action) {
    const TfrPage* page = DesignerPage();
    if (!page) return;
    // Walks the page's own list, so action must not add or remove objects.
    for (const auto& object : page->ObjectList) {
        if (object->Selected) action(*object);
    }
}

bool ChangeInDesigner(const std::function<void()>& change) {
    // The pointer is copied so that AfterChange reaches the designer that got BeforeChange, even
    // if ActiveDesigner changes meanwhile.
    TfrReportDesigner* designer = ActiveDesigner;
    if (!designer) return false;
    designer->BeforeChange();
    try {
        change();
    } catch (...) {
        // The pair is closed on failure too, and the exception then goes on to the caller.
        designer->AfterChange();
        throw;
    }
    designer->AfterChange();
    return true;
}

}  // namespace fr
