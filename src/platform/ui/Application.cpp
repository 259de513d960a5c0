/*
 * Forwards each event to Qt and turns an exception that escapes delivery into a message box over
 * the active window.
 */
#include "platform/ui/Application.h"

#include <exception>

#include "platform/Exception.h"
#include "platform/ui/ErrorMessage.h"

namespace fr {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error, activeWindow());
    } catch (...) {
        ShowException(Exception("An unknown error occurred"), activeWindow());
    }
    // Reached only after a failure was shown: the event counts as unhandled.
    return false;
}

}  // namespace fr
