// What a text object offers a report designer: its text editor, its display format and font
// commands, clearing the contents, and the toggles of its text flags.
#include <QAction>
#include <QMenu>
#include <QStringList>

#include "document/DesignerHooks.h"
#include "document/DesignerMenuItems.h"
#include "document/TfrGlobals.h"
#include "document/TfrLocale.h"
#include "document/TfrMemoView.h"
#include "document/TfrReportDesigner.h"
#include "platform/CodePage.h"
#include "platform/ui/TfrFmtForm.h"

namespace fr {
namespace {

template <std::size_t N>
QStringList Texts(const std::array<std::string, N>& table) {
    QStringList texts;
    for (const std::string& text : table)
        texts << CodePage::ansi().toUnicode(text);
    return texts;
}

void ClearContents() {
    ChangeInDesigner([] {
        ForEachSelected([](TfrView& object) {
            if (object.Restrictions & kRestrictContents) return;
            object.Memo.clear();
            object.ScriptLines.clear();
        });
    });
}

// The toggles after WordBreak, by caption id and Flags bit.
constexpr struct {
    std::int32_t captionId;
    int bit;
} kLaterToggles[] = {{55335, 3}, {55433, 4}, {55434, 5}, {55438, 6}, {55441, 7}};

}  // namespace

void TfrMemoView::OpenEditor() {
    CallEditorHook(MemoEditorHook, *this);
}

void TfrMemoView::EditDisplayFormat() {
    const std::int32_t presetCode = FormatCode;
    const std::string presetText = FormatText;
    ChangeInDesigner([&] {
        TfrFmtForm form(Texts(DateFormats), Texts(TimeFormats), Texts(BooleanFormats));
        form.SetFormat(presetCode, presetText);
        // The dialog's loop may change the page: only what is selected afterwards counts.
        if (form.exec() != QDialog::Accepted) return;
        const std::int32_t code = form.FormatCode();
        const std::string text = form.FormatText();
        ForEachSelected([&](TfrView& object) {
            // Other kinds keep other things there (a band its data source or condition).
            auto* memo = dynamic_cast<TfrMemoView*>(&object);
            if (!memo || (memo->Restrictions & kRestrictFlags)) return;
            memo->FormatCode = code;
            memo->FormatText = text;
        });
    });
}

void TfrMemoView::AddPopupItems(QMenu& menu) {
    AddCommandItem(menu, 55191, [this] {
        if (OnDesignerPage(this)) EditDisplayFormat();
    });
    AddCommandItem(menu, 55334, [this] {
        if (OnDesignerPage(this)) CallEditorHook(FontEditorHook, *this);
    });
    AddCommandItem(menu, 55347, ClearContents);
    TfrView::AddPopupItems(menu);
    AddToggleItem(menu, 55192, *this, 1, ToggleTarget::SelectedObjects);
    if (!ResourceString(55193).empty()) {
        QAction* wordBreak = AddToggleItem(menu, 55193, *this, 2, ToggleTarget::SelectedObjects);
        const bool wrapped = (Flags & kFlagWordWrap) != 0;
        wordBreak->setEnabled(wrapped);
        wordBreak->setChecked(wrapped && (Flags & kFlagWordBreak));
    }
    for (const auto& toggle : kLaterToggles)
        AddToggleItem(menu, toggle.captionId, *this, toggle.bit, ToggleTarget::SelectedObjects);
}

}  // namespace fr
