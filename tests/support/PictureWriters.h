#pragma once
// Writers of picture files for fixtures: BMP (every depth, both row orders), JPEG (through
// libjpeg), ICO. They work from a QImage so a test says what the picture shows.

#include <QImage>
#include <QRgb>
#include <cstdint>
#include <vector>

namespace fr::test {

struct BmpOptions {
    int bitCount = 24;          // 1, 4, 8, 16, 24 or 32
    bool topDown = false;       // negative height, rows from the top
    bool coreHeader = false;    // the 12-byte header with 3-byte colour entries
    bool bitfields565 = false;  // 16 bits as 5-6-5 with explicit masks
    // For 8 bits and fewer; empty: the image's own colours in order of appearance.
    std::vector<QRgb> palette;
};

// A device-independent bitmap: header, masks, colour table and rows (no file header).
std::vector<std::uint8_t> writeDib(const QImage& image, const BmpOptions& options = {});
// A BMP file: file header and the bitmap.
std::vector<std::uint8_t> writeBmp(const QImage& image, const BmpOptions& options = {});

std::vector<std::uint8_t> writeJpeg(const QImage& image, int quality = 95, bool progressive = false,
                                    bool grayscale = false);
// A grey JPEG of width × height pixels, written from one row: a picture that decodes to
// hundreds of megabytes costs a few hundred kilobytes here.
std::vector<std::uint8_t> writeBlankJpeg(int width, int height);

struct IcoImage {
    QImage image;       // alpha 0 is transparent in the mask
    int bitCount = 32;  // 32 keeps the alpha channel; fewer bits rely on the mask
};
std::vector<std::uint8_t> writeIco(const std::vector<IcoImage>& images);

// A picture of w × h pixels: four quadrants red, green, blue and white (top left first),
// so row order and colour channels both show.
QImage quadrants(int width, int height);

}  // namespace fr::test
