/*
 * Keeps one decoded image, which the subclass's decodeImage produces, and draws it or converts it
 * to 24-bit pixels.
 */
#include "platform/graphics/RasterGraphic.h"

#include <QPainter>

#include "platform/gdi/Canvas.h"

namespace fr {

void RasterGraphic::decode(std::span<const std::uint8_t> bytes) {
    // Decoding into a local first means that an exception leaves the old image and size in place.
    QImage decoded = decodeImage(bytes);
    image_ = std::move(decoded);
    setSize(image_.width(), image_.height());
}

QImage RasterGraphic::toImage24() const {
    if (image_.isNull()) return {};
    if (!image_.hasAlphaChannel()) return image_.convertToFormat(QImage::Format_RGB888);
    QImage out(image_.size(), QImage::Format_RGB888);
    // RGB888 has no alpha, so transparent parts are blended onto white.
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(0, 0, image_);
    return out;
}

void RasterGraphic::draw(Canvas& canvas, const Rect& dest) const {
    if (!image_.isNull()) canvas.stretchDraw(dest, image_);
}

}  // namespace fr
