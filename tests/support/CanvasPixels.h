#pragma once
// Pixel tests of canvas drawing: paint on a white image through a PainterCanvas, then read
// the pixels back as characters, so a test shows the picture it expects.

#include <QImage>
#include <functional>
#include <string>

#include "platform/gdi/Canvas.h"

namespace fr::test {

// A white image of width × height logical pixels at the given device pixel ratio, drawn on
// by draw through a PainterCanvas (a memory bitmap).
QImage paintImage(int width, int height, const std::function<void(Canvas&)>& draw, qreal scale = 1);

// The logical pixels of area, a line per row: '#' black, '.' white, 'r' red, 'g' green,
// 'b' blue, 's' silver, 'x' any other colour; '?' where the device pixels of one logical
// pixel differ (at scale 2 each logical pixel must be a uniform 2 × 2 block).
std::string pixelArt(const QImage& image, const Rect& area);

// The smallest device-pixel rectangle holding every pixel darker than threshold (0-255
// grey); empty when there is none.
Rect inkBounds(const QImage& image, int threshold = 160);

// Pixels of a whose colour differs by more than tolerance in some channel from every pixel
// of b within radius (0: the same pixel only), so renderers that put an edge one pixel
// apart still agree.
int differingPixels(const QImage& a, const QImage& b, int tolerance, int radius = 0);

}  // namespace fr::test
