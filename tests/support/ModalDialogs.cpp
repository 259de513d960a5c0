/*
 * Queues the action as a zero-delay timer event, so call it before the blocking exec() of the
 * dialog.
 */
#include "support/ModalDialogs.h"

#include <QApplication>
#include <QTimer>

namespace fr::test {

void onNextModalDialog(std::function<void(QDialog&)> action) {
    QTimer::singleShot(0, [action = std::move(action)] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            action(*dialog);
        }
    });
}

}  // namespace fr::test
