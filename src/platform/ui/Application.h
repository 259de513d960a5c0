#pragma once
// The application object: Qt's, with the platform's last handler of failures. An exception
// that reaches the event loop past the handlers' own guards (ErrorMessage.h) is shown in a
// message box, as the platform's message loop shows it, and the program goes on.

#include <QApplication>

namespace fr {

class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace fr
