/*
 * Builds an image, a painter on it and a canvas over that painter, so that drawing through
 * canvas() lands in the image's pixels.
 */
#include "platform/gdi/MemoryBitmap.h"

#include <algorithm>

#include "platform/gdi/PainterCanvas.h"

namespace fr {

namespace {

// 96 pixels per inch, in the image's units.
constexpr int kDotsPerMeter96 = 3780;

}  // namespace

MemoryBitmap::MemoryBitmap(int width, int height, Color fill)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32) {
    image_.fill(toQColor(fill));
    image_.setDotsPerMeterX(kDotsPerMeter96);
    image_.setDotsPerMeterY(kDotsPerMeter96);
    painter_.begin(&image_);
    canvas_ = std::make_unique<PainterCanvas>(
        painter_, DeviceInfo{DeviceKind::Memory, 96, 96, image_.width(), image_.height()});
}

MemoryBitmap::~MemoryBitmap() {
    // The canvas restores the painter's saved state when it is destroyed, so it has to go before
    // end().
    canvas_.reset();
    painter_.end();
}

Canvas& MemoryBitmap::canvas() {
    return *canvas_;
}

}  // namespace fr
