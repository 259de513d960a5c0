/*
 * Decodes message box flags into buttons, icon and default, and runs the input and message dialogs
 * on Qt. InputBox and MessageBox first ask DialogsHaveDisplay and answer by themselves without a
 * display; otherwise they hand over to the Show functions, which do not check. Both message box
 * paths use the same button table and default rule, so they agree on the default answer. Text is
 * converted from the ANSI code page on the way in, and entered text is converted back on the way
 * out.
 */
#include "platform/ui/StandardDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

#include "platform/CodePage.h"

namespace fr {
namespace {

struct Button {
    int answer;
    // A standard button takes its caption from Qt, so text is null for it and is not read.
    QMessageBox::StandardButton standard;  // NoButton: a button of our own
    const char* text;                      // its caption
};

// The buttons of a message box in the platform's order.
std::vector<Button> buttonsOf(int flags) {
    // The low four bits choose the set: 0x24 gives 4, Yes and No. The order within a set matters,
    // since the default button is chosen by its index.
    switch (flags & 0xF) {
        case MB_OKCANCEL:
            return {{IDOK, QMessageBox::Ok, nullptr}, {IDCANCEL, QMessageBox::Cancel, nullptr}};
        case MB_ABORTRETRYIGNORE:
            return {{IDABORT, QMessageBox::Abort, nullptr},
                    {IDRETRY, QMessageBox::Retry, nullptr},
                    {IDIGNORE, QMessageBox::Ignore, nullptr}};
        case MB_YESNOCANCEL:
            return {{IDYES, QMessageBox::Yes, nullptr},
                    {IDNO, QMessageBox::No, nullptr},
                    {IDCANCEL, QMessageBox::Cancel, nullptr}};
        case MB_YESNO:
            return {{IDYES, QMessageBox::Yes, nullptr}, {IDNO, QMessageBox::No, nullptr}};
        case MB_RETRYCANCEL:
            return {{IDRETRY, QMessageBox::Retry, nullptr},
                    {IDCANCEL, QMessageBox::Cancel, nullptr}};
        case MB_CANCELTRYCONTINUE:
            return {{IDCANCEL, QMessageBox::Cancel, nullptr},
                    {IDTRYAGAIN, QMessageBox::NoButton, "&Try Again"},
                    {IDCONTINUE, QMessageBox::NoButton, "&Continue"}};
        default:
            return {{IDOK, QMessageBox::Ok, nullptr}};
    }
}

std::size_t defaultIndex(int flags, std::size_t buttonCount) {
    // Bits 8 to 11 hold the index from 0: MB_DEFBUTTON2 (0x100) gives 1. MB_YESNO with
    // MB_DEFBUTTON3 gives 2, which is past its two buttons, so the first one, Yes, is the default.
    const auto index = static_cast<std::size_t>((flags >> 8) & 0xF);
    return index < buttonCount ? index : 0;
}

QMessageBox::Icon iconOf(int flags) {
    // The icon is a value in bits 4 to 7, not a set of separate flags: 0x30 is the warning, not
    // error and question together.
    switch (flags & 0xF0) {
        case MB_ICONERROR:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONWARNING:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// The platform's line breaks are CR LF or CR.
QString shownText(const std::string& text) {
    QString shown = CodePage::ansi().toUnicode(text);
    // CR LF must be replaced before the lone CR, or it would leave a blank line.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

}  // namespace

bool DialogsHaveDisplay() {
    // The cast also fails for a null instance and for an application object without widget
    // support, neither of which can show a dialog.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

std::string InputBox(const std::string& caption, const std::string& prompt,
                     const std::string& defaultText) {
    if (!DialogsHaveDisplay()) return defaultText;
    return ShowInputBox(caption, prompt, defaultText);
}

int MessageBox(const std::string& text, const std::string& caption, int flags) {
    if (!DialogsHaveDisplay()) {
        const std::vector<Button> buttons = buttonsOf(flags);
        // The index is in range because every button set has at least one entry and defaultIndex
        // falls back to 0.
        return buttons[defaultIndex(flags, buttons.size())].answer;
    }
    return ShowMessageBox(text, caption, flags);
}

std::string ShowInputBox(const std::string& caption, const std::string& prompt,
                         const std::string& defaultText) {
    const CodePage& codePage = CodePage::ansi();
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(codePage.toUnicode(caption));
    dialog.setLabelText(shownText(prompt));
    dialog.setTextValue(codePage.toUnicode(defaultText));
    // Cancelling returns the caller's own bytes, without a round trip through Unicode.
    if (dialog.exec() != QDialog::Accepted) return defaultText;
    return codePage.fromUnicode(dialog.textValue());
}

int ShowMessageBox(const std::string& text, const std::string& caption, int flags) {
    QMessageBox box(iconOf(flags), CodePage::ansi().toUnicode(caption), shownText(text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    const std::vector<Button> buttons = buttonsOf(flags);
    // Runs parallel to buttons: made[i] is the widget whose answer is buttons[i].answer.
    std::vector<QAbstractButton*> made;
    // Zero is none of the answers, so it can mean that no escape button was set here.
    int escapeAnswer = 0;
    for (const Button& button : buttons) {
        QAbstractButton* added =
            button.standard != QMessageBox::NoButton
                ? box.addButton(button.standard)
                : box.addButton(QString::fromLatin1(button.text), QMessageBox::ActionRole);
        made.push_back(added);
        // Cancel, or the only button, takes the Escape key and the closing of the window.
        if (button.answer == IDCANCEL || buttons.size() == 1) {
            box.setEscapeButton(added);
            escapeAnswer = button.answer;
        }
    }
    const std::size_t preferred = defaultIndex(flags, buttons.size());
    // The default must be set after the loop, once the button it refers to has been added.
    box.setDefaultButton(qobject_cast<QPushButton*>(made[preferred]));
    box.exec();
    for (std::size_t i = 0; i < made.size(); ++i) {
        // Compared by pointer, because the buttons with captions of our own have no standard code
        // that exec could return.
        if (box.clickedButton() == made[i]) return buttons[i].answer;
    }
    // Closed by other means than a button.
    return escapeAnswer ? escapeAnswer : buttons[preferred].answer;
}

}  // namespace fr
