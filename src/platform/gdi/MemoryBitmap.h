#pragma once
// A bitmap in memory with its canvas, as the platform's bitmap class has one: an image and a
// painting canvas on it for as long as the bitmap lives. The report library's MeasureBitmap
// is one; text is measured on its canvas at 96 pixels per inch.

#include <QImage>
#include <QPainter>
#include <memory>

#include "platform/gdi/Color.h"

namespace fr {

class Canvas;
class PainterCanvas;

class MemoryBitmap {
public:
    // width × height pixels (at least 1 × 1) at 96 pixels per inch, filled with fill.
    MemoryBitmap(int width, int height, Color fill = kWhite);
    ~MemoryBitmap();
    MemoryBitmap(const MemoryBitmap&) = delete;
    MemoryBitmap& operator=(const MemoryBitmap&) = delete;

    // The pixels as drawn so far.
    const QImage& image() const { return image_; }
    QSize size() const { return image_.size(); }
    // A memory-bitmap canvas; its state (font, pen, spacing, clip) stays between users, as
    // the platform's did, so each user sets what it relies on.
    Canvas& canvas();

private:
    QImage image_;
    QPainter painter_;
    std::unique_ptr<PainterCanvas> canvas_;
};

}  // namespace fr
