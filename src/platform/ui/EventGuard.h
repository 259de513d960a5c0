#pragma once
// No exception may leave a Qt event handler or slot. Handlers run their work through
// guarded(), which shows the message of an exception that leaves it in a message box, as
// the application's own handler does for everything else, and goes on.

#include <exception>
#include <string>
#include <utility>

namespace fr {

// The text the user is shown for error: the message of an fr::Exception or any
// std::exception, else a general one.
std::string errorMessage(const std::exception_ptr& error);

// Shows the error's message in a modal message box over the active window, captioned with
// the application's name. Never raises.
void showError(const std::exception_ptr& error) noexcept;

// For handlers that must not open a window where they stand (painting): the message box
// comes once the event loop runs again.
void showErrorLater(const std::exception_ptr& error) noexcept;

template <typename Action>
void guarded(Action&& action) noexcept {
    try {
        std::forward<Action>(action)();
    } catch (...) {
        showError(std::current_exception());
    }
}

}  // namespace fr
