/*
 * Paints the preview's button pictures in code instead of loading them. previewGlyph looks the
 * glyph up in kDrawings, makes a transparent square pixmap of the size given there and hands a
 * painter on it to the drawing function. Those functions work in that square's pixel coordinates
 * and set their own pen and brush, and later shapes cover earlier ones, so the order of calls is
 * part of the picture.
 */
#include "preview/PreviewGlyphs.h"

#include <QPainter>
#include <QPolygon>

namespace fr {
namespace {

const QColor kInk(0, 0, 0);
const QColor kNavy(0, 0, 128);
const QColor kYellow(255, 255, 0);
const QColor kOlive(128, 128, 0);
const QColor kGrey(128, 128, 128);
const QColor kSilver(192, 192, 192);
const QColor kWhite(255, 255, 255);
const QColor kTeal(0, 128, 128);

void drawZoom(QPainter& p) {
    p.setPen(kInk);
    p.setBrush(kWhite);
    p.drawEllipse(2, 1, 8, 8);
    p.setPen(QPen(kInk, 2));
    p.drawLine(10, 10, 14, 14);
}

void drawOpen(QPainter& p) {
    p.setPen(kInk);
    p.setBrush(kOlive);
    p.drawRect(1, 4, 12, 9);
    p.setBrush(kYellow);
    p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(13, 13), QPoint(1, 13)}));
}

void drawSave(QPainter& p) {
    p.setPen(kInk);
    p.setBrush(kNavy);
    // With a one-pixel pen a rectangle's outline covers one pixel more than its width and height:
    // this one spans pixels 1 to 14 of 16.
    p.drawRect(1, 1, 13, 13);
    p.setBrush(kWhite);
    p.drawRect(4, 1, 7, 5);
    p.setBrush(kSilver);
    p.drawRect(4, 9, 7, 5);
}

void drawPrint(QPainter& p) {
    p.setPen(kInk);
    p.setBrush(kWhite);
    p.drawRect(4, 1, 7, 5);
    // The body goes over the lower edge of the upper sheet, and the second sheet then over the
    // body, so paper seems to pass through.
    p.setBrush(kSilver);
    p.drawRect(1, 6, 13, 6);
    p.setBrush(kWhite);
    p.drawRect(4, 10, 7, 4);
}

void drawPageSetup(QPainter& p) {
    p.setPen(kInk);
    p.setBrush(kWhite);
    p.drawRect(3, 1, 10, 13);
    p.setPen(QPen(kGrey, 1, Qt::DotLine));
    p.drawRect(5, 3, 6, 9);
}

void drawFind(QPainter& p) {
    p.setPen(kInk);
    p.setBrush(kTeal);
    p.drawRect(1, 5, 5, 8);
    p.drawRect(9, 5, 5, 8);
    p.drawRect(5, 7, 4, 3);
    p.setBrush(kSilver);
    p.drawRect(2, 2, 3, 3);
    p.drawRect(10, 2, 3, 3);
}

void drawHelp(QPainter& p) {
    p.setPen(QPen(kNavy, 2));
    // Qt counts arc angles in sixteenths of a degree, and a negative span runs clockwise: from the
    // left over the top and right to the bottom, where the stem begins.
    p.drawArc(4, 1, 7, 7, 180 * 16, -270 * 16);
    p.drawLine(7, 8, 7, 10);
    p.drawPoint(7, 13);
}

void drawExit(QPainter& p) {
    p.setPen(kInk);
    p.setBrush(kOlive);
    p.drawRect(3, 1, 9, 13);
    p.setBrush(kYellow);
    p.drawPolygon(QPolygon({QPoint(3, 1), QPoint(9, 3), QPoint(9, 15), QPoint(3, 14)}));
    p.drawPoint(8, 8);
}

void drawUp(QPainter& p) {
    // The triangle spans 0 to 8 in an 8-pixel square; an outline would put its right end on column
    // 8, outside the pixmap.
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPolygon(QPolygon({QPoint(4, 1), QPoint(8, 6), QPoint(0, 6)}));
}

void drawDown(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPolygon(QPolygon({QPoint(0, 2), QPoint(8, 2), QPoint(4, 7)}));
}

// size is the side of the square in pixels, and draw has to keep its shapes within it.
struct Drawing {
    PreviewGlyph glyph;
    int size;
    void (*draw)(QPainter&);
};

// A new glyph needs a row here; one without a row comes back from previewGlyph as a null pixmap.
constexpr Drawing kDrawings[] = {
    {PreviewGlyph::Zoom, 16, drawZoom},
    {PreviewGlyph::Open, 16, drawOpen},
    {PreviewGlyph::Save, 16, drawSave},
    {PreviewGlyph::Print, 16, drawPrint},
    {PreviewGlyph::PageSetup, 16, drawPageSetup},
    {PreviewGlyph::Find, 16, drawFind},
    {PreviewGlyph::Help, 16, drawHelp},
    {PreviewGlyph::Exit, 16, drawExit},
    {PreviewGlyph::PageUp, 8, drawUp},
    {PreviewGlyph::PageDown, 8, drawDown},
};

}  // namespace

QPixmap previewGlyph(PreviewGlyph glyph) {
    for (const Drawing& drawing : kDrawings) {
        if (drawing.glyph != glyph) continue;
        QPixmap pixmap(drawing.size, drawing.size);
        // A new pixmap's contents are undefined, and the drawings leave much of the square
        // untouched, so it is cleared first.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        drawing.draw(painter);
        return pixmap;
    }
    return {};
}

}  // namespace fr
