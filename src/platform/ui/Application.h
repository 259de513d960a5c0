#pragma once
// The application object: Qt's, with the platform's handling of failures. No exception may
// pass through Qt, so every slot and event override runs its body through guarded(), and
// notify() catches whatever still reaches the event loop. Either way the message is shown
// in a message box, as the platform's message loop shows it, and the program goes on.

#include <QApplication>
#include <exception>
#include <string>
#include <utility>

namespace fr {

class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The text shown for an exception: its message, with a full stop appended unless it
    // ends in one or in a character below it (as ')' or a blank).
    static std::string messageText(const std::exception& failure);
    // Shows the message box for the exception in flight; call only inside a catch block.
    static void showCurrentException() noexcept;
};

// Runs work; an exception it raises is shown (Application::showCurrentException) and goes
// no further. The result says whether work ended normally.
template <class Work>
bool guarded(Work&& work) noexcept {
    try {
        std::forward<Work>(work)();
        return true;
    } catch (...) {
        Application::showCurrentException();
        return false;
    }
}

}  // namespace fr
