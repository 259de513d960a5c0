/*
 * Replaces the glyph the base class paints with a grey copy, made anew at each paint, while the
 * button is enabled and not highlighted. Disabled, highlighted and empty glyphs are left to the
 * base class.
 */
#include "platform/ui/TfrTBButton.h"

#include <QImage>

namespace fr {

TfrTBButton::TfrTBButton(QWidget* parent) : TfrSpeedButton(parent) {}

void TfrTBButton::setGrayedInactive(bool grayed) {
    grayedInactive_ = grayed;
    update();
}

QPixmap TfrTBButton::currentGlyph() const {
    if (!grayedInactive_ || !isEnabled() || isHighlighted() || glyph().isNull()) {
        return TfrSpeedButton::currentGlyph();
    }
    // ARGB32 gives one QRgb per pixel with colours not multiplied by alpha, so the grey can be
    // computed directly and the alpha kept unchanged.
    QImage image = glyph().toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            int grey = qGray(line[x]);
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    return QPixmap::fromImage(image);
}

}  // namespace fr
