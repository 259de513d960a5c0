/*
 * Shows errors in modal critical boxes, passing the text of both entry points through one line
 * break conversion.
 */
#include "platform/ui/ErrorMessage.h"

#include <QApplication>
#include <QMessageBox>

namespace fr {

void ShowException(const std::exception& error, QWidget* parent) {
    QMessageBox::critical(parent, QApplication::applicationDisplayName(),
                          messageText(error.what()));
}

namespace {

QString withLineBreaks(QString text) {
    // The pair goes first: replacing lone carriage returns before it would turn each CR LF into
    // two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace

QString messageText(std::string_view utf8) {
    // The length is passed because a view need not end in a zero.
    return withLineBreaks(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

void ShowErrorBox(const QString& caption, QString text, QWidget* parent) {
    QMessageBox::critical(parent, caption, withLineBreaks(std::move(text)));
}

}  // namespace fr
