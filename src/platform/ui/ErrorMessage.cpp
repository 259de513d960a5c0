#include "platform/ui/ErrorMessage.h"

#include <QApplication>
#include <QMessageBox>

namespace fr {

void ShowException(const std::exception& error, QWidget* parent) {
    QMessageBox::critical(parent, QApplication::applicationDisplayName(),
                          QString::fromUtf8(error.what()));
}

}  // namespace fr
