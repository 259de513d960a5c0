#include "platform/ui/Application.h"

#include <exception>

#include "platform/ui/EventGuard.h"

namespace fr {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showError(std::current_exception());
        return false;
    }
}

}  // namespace fr
