#include "SampleJpeg.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace fr::sample {
namespace {

// A landscape: sky, sun, two hills and a path; soft edges show JPEG's handling of gradients.
QImage drawPhoto() {
    QImage image(320, 200, QImage::Format_RGB888);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 130);
    sky.setColorAt(0, QColor(70, 130, 200));
    sky.setColorAt(1, QColor(200, 225, 245));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 210, 80));
    painter.drawEllipse(QPointF(240, 50), 24, 24);
    painter.setBrush(QColor(90, 150, 70));
    painter.drawEllipse(QRectF(-80, 110, 300, 200));
    painter.setBrush(QColor(60, 120, 50));
    painter.drawEllipse(QRectF(120, 125, 320, 200));
    painter.setBrush(QColor(190, 160, 110));
    painter.drawPolygon(QPolygonF({{150, 200}, {190, 200}, {172, 140}, {166, 140}}));
    return image;
}

}  // namespace

std::vector<std::uint8_t> samplePhotoJpeg() {
    const QImage image = drawPhoto();
    // libjpeg's own error handler ends the tool with its message, which fails the build.
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg only reads the row.
        auto* row = const_cast<JSAMPLE*>(image.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

}  // namespace fr::sample
