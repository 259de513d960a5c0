/*
 * Paints the print dialog's pictures with QPainter. Each public function starts from a fresh
 * transparent pixmap, draws on it and returns it, keeping nothing between calls. Both copies
 * pictures are built from drawSheet, whose white sheets cover what was drawn before, so the order
 * of the calls decides which sheet lies in front.
 */
#include "preview/PrintDialogPictures.h"

#include <QFont>
#include <QPainter>
#include <QPolygon>

namespace fr {
namespace {

QPixmap transparentPixmap(int width, int height) {
    QPixmap pixmap(width, height);
    // A new QPixmap holds undefined pixels until it is filled.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A sheet with its page number in its top band, which stays visible when the next sheet of
// a stack lies over the rest.
void drawSheet(QPainter& painter, const QRect& sheet, int pageNo) {
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // The one-pixel outline makes drawRect cover one pixel more each way, so a 23 × 31 sheet is
    // passed as 22 × 30 to stay within its bounds.
    painter.drawRect(sheet.adjusted(0, 0, -1, -1));
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    painter.drawText(QRect(sheet.left() + 2, sheet.top() + 1, 8, 10), Qt::AlignCenter,
                     QString::number(pageNo));
}

}  // namespace

QPixmap printerGlyph() {
    QPixmap glyph = transparentPixmap(18, 16);
    QPainter painter(&glyph);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(5, 1, 7, 5);  // the sheet going in
    painter.setBrush(QColor(192, 192, 192));
    painter.drawRect(1, 6, 15, 6);  // the body
    painter.setBrush(QColor(128, 128, 128));
    painter.drawRect(3, 12, 11, 2);  // the tray
    painter.setPen(QColor(0, 128, 0));
    painter.drawPoint(13, 8);  // the lamp
    return glyph;
}

QPixmap spinArrowGlyph(bool up) {
    QPixmap glyph = transparentPixmap(7, 4);
    QPainter painter(&glyph);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // With no pen only the inside is filled: 7 and 4 are the pixmap's outer edges, not pixels.
    const QPolygon triangle = up ? QPolygon({QPoint(0, 4), QPoint(7, 4), QPoint(3, 0)})
                                 : QPolygon({QPoint(0, 0), QPoint(7, 0), QPoint(3, 4)});
    painter.drawPolygon(triangle);
    return glyph;
}

QPixmap collatedCopiesPicture() {
    QPixmap picture = transparentPixmap(74, 53);
    QPainter painter(&picture);
    for (int set = 0; set < 2; ++set) {
        const int left = set * 37;
        // Sheet 3 goes first, at (14, 0) within its set, and sheet 1 last, at (0, 22): each starts
        // 11 rows below the one behind, just under its number.
        for (int pageNo = 3; pageNo >= 1; --pageNo) {
            const int step = pageNo - 1;
            drawSheet(painter, QRect(left + 7 * step, 22 - 11 * step, 23, 31), pageNo);
        }
    }
    return picture;
}

QPixmap uncollatedCopiesPicture() {
    QPixmap picture = transparentPixmap(92, 40);
    QPainter painter(&picture);
    for (int pageNo = 1; pageNo <= 3; ++pageNo) {
        const int left = (pageNo - 1) * 32;
        // The back copy goes first, 8 pixels right of the front one and 9 above it.
        drawSheet(painter, QRect(left + 8, 0, 20, 31), pageNo);
        drawSheet(painter, QRect(left, 9, 20, 31), pageNo);
    }
    return picture;
}

}  // namespace fr
