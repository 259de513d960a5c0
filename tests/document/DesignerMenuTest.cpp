// The popup items report objects add to a designer's menu, what clicking them does to the
// objects of the designer's page, the editor hooks, and that none of it does anything while
// no designer is open.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSpinBox>

#include "document/DesignerFixture.h"
#include "document/DesignerHooks.h"
#include "document/DesignerMenuItems.h"
#include "document/TfrBandView.h"
#include "document/TfrControl.h"
#include "document/TfrLineView.h"
#include "document/TfrMemoView.h"
#include "document/TfrPictureView.h"
#include "document/TfrSubReportView.h"
#include "support/ModalDialogs.h"

namespace fr {
namespace {

class DesignerMenuTest : public test::DesignerTest {
protected:
    // The hooks are globals, and the tests store lambdas in them that refer to local variables.
    // Left set, they would be called with dead references in a later test.
    void TearDown() override {
        MemoEditorHook = {};
        FontEditorHook = {};
        PictureEditorHook = {};
        test::DesignerTest::TearDown();
    }

    // The items owner adds, a word each: "-" a separator, "c:" and the caption a command;
    // a toggle is what clicking it changed, "s" and the bit on a selected object or "b" and
    // the bit on the owner itself, then "*" when it was checked; a disabled toggle is "!"
    // (and not clicked).
    std::string items(TfrView& owner) {
        // A selected object that stands in for the user's selection: what an item does to selected
        // objects shows in its flags.
        auto& probe = add<test::FramedView>(0, 0, 10, 10);
        probe.Selected = 1;
        QMenu menu;
        owner.AddPopupItems(menu);
        std::string out;
        for (QAction* item : menu.actions()) {
            // The menu must own its items, so that they go when it does.
            EXPECT_EQ(item->parent(), &menu);
            if (!out.empty()) out += ' ';
            if (item->isSeparator()) {
                out += '-';
                continue;
            }
            if (!item->isCheckable()) {
                out += "c:" + item->text().toStdString();
                continue;
            }
            // Read before the click, which turns the mark over.
            const bool checked = item->isChecked();
            if (item->isEnabled()) {
                const std::uint16_t before = owner.Flags;
                // Probe and owner start from the same flags, so the new check mark differs from
                // the old bit in both. With bit 1 set the item is checked; clicking it clears bit
                // 1 in the probe, the XOR leaves 1 << 1 and the entry reads "s1*".
                probe.Flags = before;
                item->trigger();
                out += changedBit(probe.Flags ^ before, owner.Flags ^ before);
                // Undone after each click, so the next item starts from the owner's original
                // flags.
                owner.Flags = before;
            }
            if (checked) out += '*';
            if (!item->isEnabled()) out += '!';
        }
        // The probe was added last, so this removes it and the page is as before. The reference
        // must not be used after this.
        page->ObjectList.pop_back();
        return out;
    }

    // Names the bit only if exactly one changed, and in only one of the two objects. No change,
    // several bits or a change in both gives "?", which matches no expected list.
    static std::string changedBit(unsigned probeChange, unsigned ownerChange) {
        for (int bit = 0; bit < 16; ++bit) {
            if (probeChange == (1u << bit) && ownerChange == 0) return "s" + std::to_string(bit);
            if (ownerChange == (1u << bit) && probeChange == 0) return "b" + std::to_string(bit);
        }
        return "?";
    }

    // Adds an object of the given kind to the designer's page, selected and with these flags and
    // restrictions. The page keeps it, so the reference holds until the object is taken off the
    // page.
    template <class Kind>
    Kind& selected(std::uint16_t flags = 0, std::uint16_t restrictions = 0) {
        auto& object = add<Kind>(0, 0, 10, 10);
        object.Selected = 1;
        object.Flags = flags;
        object.Restrictions = restrictions;
        return object;
    }
};

TEST_F(DesignerMenuTest, EachKindAddsItsItemsWithTheirCheckedStates) {
    auto& memo = add<TfrMemoView>(0, 0, 10, 10);
    // The four flags set here are the four starred entries of the expected list; the toggles
    // without a star are the clear ones.
    memo.Flags = kFlagStretched | kFlagWordWrap | kFlagTextOnly | kFlagUnderlines;
    // Only "Font..." has a text in the string table; WordBreak, without one, is left out.
    EXPECT_EQ(items(memo), "c: c:Font... c: - s0* s1* s3 s4* s5 s6 s7*");

    auto& picture = add<TfrPictureView>(0, 0, 10, 10);
    // A new picture starts with bits 0 and 2 set, so KeepAspect is enabled here and can be
    // clicked.
    EXPECT_EQ(items(picture), "- s0* s1 s2*");
    // KeepAspect is a way of stretching: without Stretched it is disabled and unchecked.
    picture.Flags = kFlagKeepAspect;
    EXPECT_EQ(items(picture), "- s0 s1 !");

    EXPECT_EQ(items(add<TfrLineView>(0, 0, 10, 10)), "- s0*");
    EXPECT_EQ(items(add<TfrSubReportView>(0, 0, 10, 10)), "");
    EXPECT_EQ(items(add<TfrControl>(0, 0, 10, 10)), "");
}

TEST_F(DesignerMenuTest, BandsAddTheItemsOfTheirBandType) {
    struct Case {
        std::uint16_t frameTyp;
        const char* items;
    };
    // New bands have OnFirstPage (bit 4) and OnLastPage (bit 5) set.
    const Case cases[] = {
        {0, "- s0 s1 s3 b7"},
        {1, "- s0 s1 s3 b7"},
        {2, "- s0 b4* b7"},
        {3, "- b4* b5*"},
        {4, "- s0 s3 b6 b7"},
        {5, "- s0 s1 s2 s3 b7"},
        {6, "- s0 s1 s3 b7"},
        {7, "- s0 s3 b6 b7"},
        {8, "- s0 s1 s2 s3 b7"},
        {9, "- s0 s1 s3 b7"},
        {10, "- s0 s3 b6 b7"},
        {11, "- s0 s1 s3 b7"},
        {12, "- s0 s1 s3 b7"},
        {13, "b7"},
        {14, "b7"},
        {15, "b7"},
        {16, "- s0 s1 s3 b6 b7"},
        {17, "- s0 s3 b7"},
        {18, "- s0 b6 b7"},
        {19, "b7"},
        {20, "b7"},
        {21, "- s0 s3 b7"},
        {22, "b7"},
        // Beyond the table a band is one of type None; the high byte is no part of the type.
        {23, "b7"},
        {255, "b7"},
        {0x0103, "- b4* b5*"},
    };
    for (const Case& c : cases) {
        auto& band = add<TfrBandView>(0, 0, 10, 10);
        // Only the low byte counts as the type: 0x0103 has the low byte 3 and so gets the items of
        // type 3.
        band.FrameTyp = c.frameTyp;
        EXPECT_EQ(items(band), c.items) << "FrameTyp " << c.frameTyp;
    }
}

TEST_F(DesignerMenuTest, ATogglePutsItsNewCheckMarkIntoTheSelectedObjectsOfAnyKind) {
    auto& memo = add<TfrMemoView>(0, 0, 10, 10);
    memo.Flags = 0;
    auto& text = selected<TfrMemoView>();
    auto& picture = selected<TfrPictureView>(kFlagStretched | kFlagKeepAspect);
    // 0x30 is bits 4 and 5, the flags a new band has.
    auto& band = selected<TfrBandView>(0x30);
    auto& restricted = selected<TfrMemoView>(0, kRestrictFlags);
    auto& unselected = add<TfrMemoView>(0, 0, 10, 10);
    unselected.Flags = 0;
    QMenu menu;
    memo.AddPopupItems(menu);
    // Three commands and a separator come first, then the toggle of bit 0, so index 5 is the
    // toggle of bit 1.
    QAction* wordWrap = menu.actions()[5];

    wordWrap->trigger();
    EXPECT_TRUE(wordWrap->isChecked());
    // The click sets one bit and writes no other flags of the menu's owner into the selection.
    EXPECT_EQ(text.Flags, kFlagWordWrap);
    // Bit 1 is the picture's Center and the band's FormNewPage: the bit is set whatever it means.
    EXPECT_EQ(picture.Flags, kFlagStretched | kFlagCenter | kFlagKeepAspect);
    EXPECT_EQ(band.Flags, 0x30 | kBandFormNewPage);
    EXPECT_EQ(restricted.Flags, 0);
    EXPECT_EQ(unselected.Flags, 0);
    EXPECT_EQ(memo.Flags, 0) << "the object whose menu it is is not selected";
    // One pair of notifications for the whole click, however many objects it changed.
    EXPECT_EQ(designer.log, "before after ");

    // The second click takes the mark away and so clears the bit wherever the first one set it.
    wordWrap->trigger();
    EXPECT_FALSE(wordWrap->isChecked());
    EXPECT_EQ(text.Flags, 0);
    EXPECT_EQ(picture.Flags, kFlagStretched | kFlagKeepAspect);
    EXPECT_EQ(designer.log, "before after before after ");
}

TEST_F(DesignerMenuTest, ABandsOwnTogglesChangeTheBandUnlessItIsRestricted) {
    auto& footer = add<TfrBandView>(0, 0, 10, 10);
    footer.FrameTyp = kBandPageFooter;
    auto& text = selected<TfrMemoView>(kBandOnLastPage);
    QMenu menu;
    footer.AddPopupItems(menu);
    // A page footer's menu is a separator, OnFirstPage and OnLastPage, so index 2 is the last.
    QAction* onLastPage = menu.actions()[2];

    onLastPage->trigger();
    // Bit 5 is cleared from 0x30, which leaves 0x10, the OnFirstPage bit.
    EXPECT_EQ(footer.Flags, kBandOnFirstPage);
    EXPECT_EQ(text.Flags, kBandOnLastPage)
        << "selected objects are not the band's own items' business";

    footer.Restrictions = kRestrictFlags;
    onLastPage->trigger();
    EXPECT_EQ(footer.Flags, kBandOnFirstPage);
    // The designer is notified for the restricted band too, although its flags stayed the same.
    EXPECT_EQ(designer.log, "before after before after ");

    // A band that is no longer on the designer's page is left alone.
    footer.Restrictions = 0;
    // The band was added first and so is at the front. Keeping its pointer here leaves footer
    // valid after the page has let go of it; the erase then removes the emptied slot.
    std::unique_ptr<TfrView> removed = std::move(page->ObjectList.front());
    page->ObjectList.erase(page->ObjectList.begin());
    onLastPage->trigger();
    EXPECT_EQ(footer.Flags, kBandOnFirstPage);
}

TEST_F(DesignerMenuTest, ClearContentsEmptiesTheSelectedObjectsThatAllowIt) {
    auto& memo = add<TfrMemoView>(0, 0, 10, 10);
    // Gives the object one line of text and one of script, so a count of 1 later means kept and 0
    // means cleared.
    auto fill = [](TfrView& object) {
        object.Memo.add("text");
        object.ScriptLines.add("script");
        return &object;
    };
    TfrView* cleared = fill(selected<TfrMemoView>());
    TfrView* flagsRestricted = fill(selected<TfrPictureView>(0, kRestrictFlags));
    TfrView* kept = fill(selected<TfrMemoView>(0, kRestrictContents));
    TfrView* keptToo = fill(selected<TfrMemoView>(0, kRestrictContents | kRestrictFlags));
    TfrView* unselected = fill(add<TfrMemoView>(0, 0, 10, 10));
    QMenu menu;
    memo.AddPopupItems(menu);
    // The third command, after the display format and the font, clears the contents.
    menu.actions()[2]->trigger();
    // A restriction on flags does not protect the contents; only kRestrictContents does, alone or
    // together with it.
    for (TfrView* object : {cleared, flagsRestricted}) {
        EXPECT_EQ(object->Memo.count(), 0);
        EXPECT_EQ(object->ScriptLines.count(), 0);
    }
    for (TfrView* object : {kept, keptToo, unselected}) {
        EXPECT_EQ(object->Memo.count(), 1);
        EXPECT_EQ(object->ScriptLines.count(), 1);
    }
    EXPECT_EQ(designer.log, "before after ");
}

TEST_F(DesignerMenuTest, TheDisplayFormatGoesToTheSelectedTextObjectsOnly) {
    auto& memo = add<TfrMemoView>(0, 0, 10, 10);
    memo.FormatCode = 0x02040000;  // a date pattern of its own
    memo.FormatText = "dd.mm.yyyy";
    auto& text = selected<TfrMemoView>();
    auto& restricted = selected<TfrMemoView>(0, kRestrictFlags);
    auto& picture = selected<TfrPictureView>();
    auto& band = selected<TfrBandView>();
    band.FormatText = "Customers";  // a data band's data source
    auto& unselected = add<TfrMemoView>(0, 0, 10, 10);
    const std::int32_t defaultCode = unselected.FormatCode;
    QMenu menu;
    memo.AddPopupItems(menu);

    std::string preset;
    // The dialog runs inside the trigger() below, so its answer is set up first. It notes what the
    // dialog started with before changing anything.
    test::onNextModalDialog([&](QDialog& dialog) {
        auto* category = dialog.findChild<QComboBox*>("CategoryBox");
        auto* formats = dialog.findChild<QListWidget*>("FormatList");
        auto* pattern = dialog.findChild<QLineEdit*>("PatternEdit");
        preset = category->currentText().toStdString() + " " +
                 std::to_string(formats->currentRow()) + " " + pattern->text().toStdString();
        category->setCurrentIndex(1);
        formats->setCurrentRow(1);
        dialog.findChild<QSpinBox*>("DecimalsEdit")->setValue(3);
        dialog.findChild<QLineEdit*>("SeparatorEdit")->setText(",");
        dialog.accept();
    });
    menu.actions()[0]->trigger();
    // The dialog starts from the format of the menu's owner: in 0x02040000 the top byte 2 is the
    // category Date and the next byte 4 the row in the list. The pattern comes from FormatText.
    EXPECT_EQ(preset, "Date 4 dd.mm.yyyy");
    // Number, fixed notation, 3 decimals after a comma.
    EXPECT_EQ(text.FormatCode, 0x0101032C);
    // The pattern is handed on along with the code. It was left as preset, so the text object gets
    // the owner's, even with a number format.
    EXPECT_EQ(text.FormatText, "dd.mm.yyyy");
    EXPECT_EQ(restricted.FormatCode, defaultCode);
    // Other kinds keep what they hold there; no invalid cast stops the command half-way.
    EXPECT_EQ(picture.FormatCode, defaultCode);
    EXPECT_EQ(band.FormatCode, 0);
    EXPECT_EQ(band.FormatText, "Customers");
    EXPECT_EQ(unselected.FormatCode, defaultCode);
    EXPECT_EQ(memo.FormatCode, 0x02040000) << "not selected";
    // The designer hears of the change as of every other.
    EXPECT_EQ(designer.log, "before after ");

    // Cancelled, through the DisplayFormat property's editor: nothing changes.
    text.FormatCode = defaultCode;
    bool shown = false;
    test::onNextModalDialog([&](QDialog& dialog) {
        shown = true;
        dialog.reject();
    });
    // The properties have to be registered before one can be looked up by name.
    text.RegisterProperties();
    text.LookupProperty("DisplayFormat")->Editor(text);
    EXPECT_TRUE(shown);
    EXPECT_EQ(text.FormatCode, defaultCode);
    // The designer gets its pair of notifications even though the dialog was cancelled, so they
    // are no proof that something changed.
    EXPECT_EQ(designer.log, "before after before after ");
}

TEST_F(DesignerMenuTest, EditorHooksAreCalledWithTheObjectOnlyWhenSet) {
    auto& memo = add<TfrMemoView>(0, 0, 10, 10);
    auto& picture = add<TfrPictureView>(0, 0, 10, 10);
    auto& band = add<TfrBandView>(0, 0, 10, 10);
    // No hooks: nothing happens.
    for (TfrView* object : {static_cast<TfrView*>(&memo), static_cast<TfrView*>(&picture),
                            static_cast<TfrView*>(&band)})
        object->OpenEditor();
    QMenu menu;
    memo.AddPopupItems(menu);
    // The font command too must do nothing while its hook is empty; calling an empty std::function
    // would throw.
    menu.actions()[1]->trigger();

    std::string calls;
    // Builds a hook that logs its own name and the class it was called with, so one string shows
    // which hook ran, for which object and in which order.
    auto hook = [&calls](const char* name) {
        return [&calls, name](TfrObject& object) {
            calls += std::string(name) + ":" + object.className() + " ";
        };
    };
    MemoEditorHook = hook("memo");
    PictureEditorHook = hook("picture");
    FontEditorHook = hook("font");
    memo.OpenEditor();
    picture.OpenEditor();
    band.OpenEditor();
    // The menu was built before the hook was set. That the hook is called now shows the item looks
    // it up at the click and not when it is added.
    menu.actions()[1]->trigger();
    // The band leaves no entry, because opening its editor calls none of the three hooks.
    EXPECT_EQ(calls, "memo:TfrMemoView picture:TfrPictureView font:TfrMemoView ");
    EXPECT_EQ(designer.log, "") << "the editors make their changes themselves";
}

TEST_F(DesignerMenuTest, WithoutADesignerNoItemDoesAnything) {
    auto& memo = add<TfrMemoView>(0, 0, 10, 10);
    auto& band = add<TfrBandView>(0, 0, 10, 10);
    band.FrameTyp = kBandMasterData;
    auto& text = selected<TfrMemoView>(kFlagWordWrap);
    text.Memo.add("text");
    const std::int32_t code = text.FormatCode;
    bool fontEdited = false;
    FontEditorHook = [&](TfrObject&) { fontEdited = true; };
    bool dialogShown = false;
    test::onNextModalDialog([&](QDialog& dialog) {
        dialogShown = true;
        dialog.reject();
    });
    // Cleared only now, so the page and its objects are set up as with a designer, and each click
    // below finds none.
    ActiveDesigner = nullptr;

    for (TfrView* owner : {static_cast<TfrView*>(&memo), static_cast<TfrView*>(&band)}) {
        QMenu menu;
        owner->AddPopupItems(menu);
        for (QAction* item : menu.actions()) {
            const bool checked = item->isChecked();
            // Runs through all items, commands included, so the format and font commands are tried
            // as well as the toggles.
            item->trigger();
            // Qt turns a checkable item's mark over by itself on a click, so the item has to put
            // it back when nothing was changed.
            EXPECT_EQ(item->isChecked(), checked) << "the check mark stays as it was";
        }
    }
    memo.RegisterProperties();
    // The property's editor leads to the same dialog by another way and must stay closed as well.
    memo.LookupProperty("DisplayFormat")->Editor(memo);
    QApplication::processEvents();  // a dialog would be active by now

    // The selected text object still has its flags, its one line and its format, although it would
    // have been the target of the memo's items.
    EXPECT_EQ(text.Flags, kFlagWordWrap);
    EXPECT_EQ(text.Memo.count(), 1);
    EXPECT_EQ(text.FormatCode, code);
    // Still the value of a new band: its own toggles do nothing either.
    EXPECT_EQ(band.Flags, 0x30);
    EXPECT_FALSE(fontEdited);
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(designer.log, "");
}

}  // namespace
}  // namespace fr
