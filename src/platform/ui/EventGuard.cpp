/*
 * Turns a captured exception into text and shows it at once or from the event loop. The display
 * functions swallow their own failures, since they are noexcept and a second exception would end
 * the program.
 */
#include "platform/ui/EventGuard.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/Exception.h"

namespace fr {

std::string errorMessage(const std::exception_ptr& error) {
    try {
        // Rethrowing lets the handlers below pick the text by type; error must not be null.
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.message();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "An unknown error occurred";
    }
}

void showError(const std::exception_ptr& error) noexcept {
    try {
        QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(),
                              QString::fromStdString(errorMessage(error)));
    } catch (...) {
        // Nothing is left to tell the user with.
    }
}

void showErrorLater(const std::exception_ptr& error) noexcept {
    try {
        // The lambda's copy of the pointer keeps the exception alive until the timer fires.
        QTimer::singleShot(0, qApp, [error] { showError(error); });
    } catch (...) {
    }
}

}  // namespace fr
