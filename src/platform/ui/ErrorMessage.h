#pragma once
// Errors that reach the user interface: shown in a message box as the platform's application
// handler shows them, so that no exception ever runs into Qt's event loop.

#include <QString>
#include <exception>
#include <string_view>
#include <utility>

class QString;
class QWidget;

namespace fr {

// A message box with the error icon and OK, captioned with the application's name; the
// message is the error's (UTF-8), as messageText shows it.
void ShowException(const std::exception& error, QWidget* parent = nullptr);
// A message box with the error icon and OK. A carriage return in the text breaks the line,
// as it did in the platform's message boxes.
void ShowErrorBox(const QString& caption, QString text, QWidget* parent = nullptr);

// A message as the platform's message boxes show it: a carriage return, a line feed and the
// two together each break the line (the report library ends lines with carriage returns).
QString messageText(std::string_view utf8);

// Runs the work of a slot or event handler; an error it raises is shown instead of leaving.
template <typename Work>
void guarded(QWidget* parent, Work&& work) noexcept {
    try {
        std::forward<Work>(work)();
    } catch (const std::exception& error) {
        ShowException(error, parent);
    }
}

}  // namespace fr
