#pragma once
// The items report objects add to a designer's popup menu: separators, commands and toggles
// of a Flags bit, each a QAction owned by the menu and captioned with a string-table text.
// An item acts only while ActiveDesigner is set; a failure it raises is shown, not passed
// to Qt's event loop.

#include <cstdint>
#include <functional>

class QAction;
class QMenu;

namespace fr {

class TfrView;

// Restrictions bits: the object keeps its flags and formats through designer menus, and its
// contents through ClearContents.
constexpr std::uint16_t kRestrictFlags = 8;
constexpr std::uint16_t kRestrictContents = 4;

// Whom a toggle changes: the selected objects of the designer's page (of any kind), or the
// object whose menu it is; objects with kRestrictFlags are left alone either way.
enum class ToggleTarget : std::uint8_t { SelectedObjects, Owner };

QAction* AddSeparatorItem(QMenu& menu);
// An item that runs command when clicked.
QAction* AddCommandItem(QMenu& menu, std::int32_t captionId, std::function<void()> command);
// A checkable item, checked when bit is set in owner's Flags. A click flips the check mark
// and sets the bit to it on the target objects, between BeforeChange and AfterChange of
// ActiveDesigner. Without a designer a click changes nothing, the check mark included; the
// owner is changed only while it is an object of the designer's page.
QAction* AddToggleItem(QMenu& menu, std::int32_t captionId, TfrView& owner, int bit,
                       ToggleTarget target);

// Calls action on every selected object of the designer's page, in list order; nothing
// without a designer's page.
void ForEachSelected(const std::function<void(TfrView&)>& action);
// Runs change between BeforeChange and AfterChange of ActiveDesigner (AfterChange also when
// change raises); false and nothing without a designer.
bool ChangeInDesigner(const std::function<void()>& change);

}  // namespace fr
