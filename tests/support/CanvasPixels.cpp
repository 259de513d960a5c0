/*
 * Paints through a PainterCanvas into a memory image and reduces the picture to something a test
 * can compare: characters, a bounding rectangle or a count. Sizes and areas given to paintImage
 * and pixelArt are logical pixels; inkBounds and differingPixels work on device pixels.
 */
#include "support/CanvasPixels.h"

#include <QPainter>
#include <algorithm>

#include "platform/gdi/PainterCanvas.h"

namespace fr::test {

QImage paintImage(int width, int height, const std::function<void(Canvas&)>& draw, qreal scale) {
    // A 10 x 5 picture at scale 2 gets 20 x 10 device pixels.
    QImage image(static_cast<int>(width * scale), static_cast<int>(height * scale),
                 QImage::Format_RGB32);
    // Set before the painter opens, so that drawing coordinates are logical pixels.
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        // The inner block destroys the canvas while the painter it draws with is still active.
        PainterCanvas canvas(painter);
        draw(canvas);
    }
    painter.end();
    return image;
}

namespace {

char symbol(QRgb pixel) {
    // The mask drops the alpha byte, leaving only the colour to compare.
    switch (pixel & 0xFFFFFF) {
        case 0x000000:
            return '#';
        case 0xFFFFFF:
            return '.';
        case 0xFF0000:
            return 'r';
        case 0x00FF00:
            return 'g';
        case 0x0000FF:
            return 'b';
        case 0xC0C0C0:
            return 's';
        default:
            return 'x';
    }
}

}  // namespace

std::string pixelArt(const QImage& image, const Rect& area) {
    // Expects a whole-number ratio, as each logical pixel is read as a scale x scale block.
    const int scale = static_cast<int>(image.devicePixelRatio());
    std::string art;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            QRgb first = image.pixel(x * scale, y * scale);
            bool uniform = true;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    uniform = uniform && image.pixel(x * scale + dx, y * scale + dy) == first;
            art += uniform ? symbol(first) : '?';
        }
        art += '\n';
    }
    return art;
}

Rect inkBounds(const QImage& image, int threshold) {
    // Starts inside out, so the first dark pixel sets all four sides. Right and bottom are
    // exclusive: one dark pixel at (4, 7) gives {4, 7, 5, 8}.
    Rect r{image.width(), image.height(), -1, -1};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) >= threshold) continue;
            r.left = std::min(r.left, x);
            r.top = std::min(r.top, y);
            r.right = std::max(r.right, x + 1);
            r.bottom = std::max(r.bottom, y + 1);
        }
    }
    return r.right < 0 ? Rect{} : r;
}

int differingPixels(const QImage& a, const QImage& b, int tolerance, int radius) {
    // Images of different sizes count every pixel of both, so they can't pass for a near match.
    if (a.size() != b.size()) return a.width() * a.height() + b.width() * b.height();
    auto close = [tolerance](QRgb p, QRgb q) {
        return std::abs(qRed(p) - qRed(q)) <= tolerance &&
               std::abs(qGreen(p) - qGreen(q)) <= tolerance &&
               std::abs(qBlue(p) - qBlue(q)) <= tolerance;
    };
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            bool matched = false;
            for (int dy = -radius; dy <= radius && !matched; ++dy)
                for (int dx = -radius; dx <= radius && !matched; ++dx)
                    matched =
                        b.valid(x + dx, y + dy) && close(a.pixel(x, y), b.pixel(x + dx, y + dy));
            if (!matched) ++count;
        }
    }
    return count;
}

}  // namespace fr::test
