#include "platform/ui/ErrorMessage.h"

#include <QApplication>
#include <QMessageBox>

namespace fr {

void ShowException(const std::exception& error, QWidget* parent) {
    QMessageBox::critical(parent, QApplication::applicationDisplayName(),
                          QString::fromUtf8(error.what()));
}

void ShowErrorBox(const QString& caption, QString text, QWidget* parent) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox::critical(parent, caption, text);
}

}  // namespace fr
