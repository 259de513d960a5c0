#pragma once
// The platform's two standard dialogs that report scripts call: the input box and the
// application's message box. Texts are bytes of the ANSI code page. Without a display (no
// application object, or Qt's offscreen and minimal platforms) nothing is shown and the
// answer is the one a user would give by confirming the default, so a build never blocks.

#include <string>

namespace fr {

// Message box flags and answers, with the platform's values.
constexpr int MB_OK = 0x0;
constexpr int MB_OKCANCEL = 0x1;
constexpr int MB_ABORTRETRYIGNORE = 0x2;
constexpr int MB_YESNOCANCEL = 0x3;
constexpr int MB_YESNO = 0x4;
constexpr int MB_RETRYCANCEL = 0x5;
constexpr int MB_CANCELTRYCONTINUE = 0x6;
constexpr int MB_ICONERROR = 0x10;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONWARNING = 0x30;
constexpr int MB_ICONINFORMATION = 0x40;
constexpr int MB_DEFBUTTON2 = 0x100;
constexpr int MB_DEFBUTTON3 = 0x200;
constexpr int MB_DEFBUTTON4 = 0x300;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDTRYAGAIN = 10;
constexpr int IDCONTINUE = 11;

// True when dialogs can be shown to a user.
bool DialogsHaveDisplay();

// The text the user confirms; the default text when the box is cancelled or there is no
// display.
std::string InputBox(const std::string& caption, const std::string& prompt,
                     const std::string& defaultText);
// The answer of the button pressed in a box with the buttons, icon and default button the
// flags choose (an unknown button set is OK alone). Closing a box that has Cancel answers
// Cancel, one with OK alone OK. Without a display: the default button's answer.
int MessageBox(const std::string& text, const std::string& caption, int flags);

// The same dialogs shown whatever the platform (a test drives them under offscreen).
std::string ShowInputBox(const std::string& caption, const std::string& prompt,
                         const std::string& defaultText);
int ShowMessageBox(const std::string& text, const std::string& caption, int flags);

}  // namespace fr
