#include "platform/ui/ErrorMessage.h"

#include <QApplication>
#include <QMessageBox>

namespace fr {

void ShowException(const std::exception& error, QWidget* parent) {
    QMessageBox::critical(parent, QApplication::applicationDisplayName(),
                          messageText(error.what()));
}

QString messageText(std::string_view utf8) {
    QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void ShowErrorBox(const QString& caption, QString text, QWidget* parent) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox::critical(parent, caption, text);
}

}  // namespace fr
