#include "platform/ui/Application.h"

#include <QMessageBox>
#include <new>

#include "platform/Exception.h"

namespace fr {
namespace {

void showMessage(const std::string& text) {
    // The platform's box: the application's name as caption, a stop sign and OK.
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                    QString::fromStdString(text), QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showCurrentException();
        return false;
    }
}

std::string Application::messageText(const std::exception& failure) {
    std::string text;
    if (const auto* own = dynamic_cast<const Exception*>(&failure)) {
        text = own->message();
    } else if (dynamic_cast<const std::bad_alloc*>(&failure)) {
        text = "Out of memory";
    } else {
        text = failure.what();
    }
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}

void Application::showCurrentException() noexcept {
    try {
        try {
            throw;
        } catch (const std::exception& failure) {
            showMessage(messageText(failure));
        } catch (...) {
            showMessage("Unknown exception.");
        }
    } catch (...) {
        // Showing the box failed too (out of memory): there is nothing left to tell it with.
    }
}

}  // namespace fr
