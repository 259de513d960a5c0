// The input box and the message box: their answers as the platform gives them, the box a
// user sees, and answers without a display that never wait for one.
#include <gtest/gtest.h>

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "platform/ui/StandardDialogs.h"
#include "support/ModalDialogs.h"

namespace fr {
namespace {

TEST(StandardDialogsTest, WithoutDisplayTheDefaultIsConfirmedAtOnce) {
    ASSERT_FALSE(DialogsHaveDisplay());  // the tests run on the offscreen platform
    EXPECT_EQ(InputBox("", "Name?", "Smith"), "Smith");
    struct Case {
        int flags;
        int answer;
    };
    for (const Case& c :
         {Case{MB_OK, IDOK}, Case{MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
          Case{MB_YESNO | MB_ICONQUESTION, IDYES}, Case{MB_YESNO | MB_DEFBUTTON2, IDNO},
          Case{MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
          Case{MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY}, Case{MB_RETRYCANCEL, IDRETRY},
          Case{MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, IDCONTINUE},
          // A default beyond the buttons is the first; an unknown set is OK.
          Case{MB_YESNO | MB_DEFBUTTON4, IDYES}, Case{0xF, IDOK}}) {
        EXPECT_EQ(MessageBox("text", "caption", c.flags), c.answer) << c.flags;
    }
}

// The buttons' texts in order, the default one marked with *.
std::vector<QString> buttonsOf(QMessageBox& box) {
    std::vector<QString> texts;
    for (QAbstractButton* button : box.buttons()) {
        QString text = button->text().remove(QLatin1Char('&'));
        if (button == box.defaultButton()) text += QLatin1Char('*');
        texts.push_back(text);
    }
    return texts;
}

TEST(StandardDialogsTest, MessageBoxShowsTheFlagsButtonsAndAnswersTheOnePressed) {
    std::vector<QString> shown;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    test::onNextModalDialog([&](QDialog& dialog) {
        auto& box = dynamic_cast<QMessageBox&>(dialog);
        shown = buttonsOf(box);
        icon = box.icon();
        text = box.windowTitle() + QLatin1Char('|') + box.text();
        box.button(QMessageBox::No)->click();
    });
    EXPECT_EQ(ShowMessageBox("first\r\nsecond", "Question",
                             MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2),
              IDNO);
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(text, QStringLiteral("Question|first\nsecond"));
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(std::find(shown.begin(), shown.end(), QStringLiteral("No*")) != shown.end());

    // Buttons of their own answer too; Escape answers Cancel.
    test::onNextModalDialog([](QDialog& dialog) {
        auto& box = dynamic_cast<QMessageBox&>(dialog);
        for (QAbstractButton* button : box.buttons()) {
            if (button->text().remove(QLatin1Char('&')) == QStringLiteral("Try Again"))
                button->click();
        }
    });
    EXPECT_EQ(ShowMessageBox("t", "c", MB_CANCELTRYCONTINUE), IDTRYAGAIN);
    test::onNextModalDialog([](QDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(ShowMessageBox("t", "c", MB_OKCANCEL | MB_ICONWARNING), IDCANCEL);
}

TEST(StandardDialogsTest, InputBoxGivesTheTextConfirmedOrTheDefault) {
    QString prompt;
    test::onNextModalDialog([&](QDialog& dialog) {
        auto& input = dynamic_cast<QInputDialog&>(dialog);
        prompt = input.labelText() + QLatin1Char('|') + input.textValue();
        input.setTextValue(QStringLiteral("Jones"));
        input.accept();
    });
    EXPECT_EQ(ShowInputBox("", "Name?", "Smith"), "Jones");
    EXPECT_EQ(prompt, QStringLiteral("Name?|Smith"));
    test::onNextModalDialog([](QDialog& dialog) {
        dynamic_cast<QInputDialog&>(dialog).setTextValue(QStringLiteral("Jones"));
        dialog.reject();
    });
    EXPECT_EQ(ShowInputBox("", "Name?", "Smith"), "Smith");
}

}  // namespace
}  // namespace fr
