/*
 * Turns QImages into the bytes of BMP, JPEG and ICO files, so that a test can compare what a
 * reader makes of them with a known picture. BMP and ICO share dib, which writes header, colour
 * table and pixel rows; writeBmp puts a file header in front, and writeIco appends a transparency
 * mask to each bitmap and a directory before them all. JPEG goes through encodeJpeg, which asks a
 * callback for one row of samples at a time. No state outlives a call, and the results are
 * returned as byte vectors.
 */
#include "support/PictureWriters.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <algorithm>
#include <stdexcept>

#include "platform/LittleEndian.h"

namespace fr::test {
namespace {

// Low byte first, and bits above the sixteenth are dropped: 0x12345 appends 45 23.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Low half first, so the four bytes are little-endian whatever the host's order. A negative int
// cast to unsigned comes out in two's complement, which the top-down height in dib relies on.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A palette given in the options is returned as it stands, without the size check below. Otherwise
// the distinct colours are gathered row by row from the top, with alpha forced to opaque, so
// pixels that differ in alpha alone share an entry.
std::vector<QRgb> paletteOf(const QImage& image, const BmpOptions& options) {
    if (!options.palette.empty()) return options.palette;
    std::vector<QRgb> palette;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QRgb c = image.pixel(x, y) | 0xFF000000;
            if (std::find(palette.begin(), palette.end(), c) == palette.end()) palette.push_back(c);
        }
    }
    // An index must fit in bitCount bits: at 4 bits 16 colours pass and the 17th throws.
    if (palette.size() > (1u << options.bitCount)) throw std::invalid_argument("too many colours");
    return palette;
}

// The pixel's alpha is forced to opaque but the palette's entries are compared unchanged, so a
// caller's palette must hold opaque colours to match. A colour that is not found takes index 0.
std::uint32_t indexOf(const std::vector<QRgb>& palette, QRgb c) {
    auto found = std::find(palette.begin(), palette.end(), c | 0xFF000000);
    return found == palette.end() ? 0 : static_cast<std::uint32_t>(found - palette.begin());
}

// Colour rows of image as the bitmap stores them, bottom-up unless topDown.
std::vector<std::uint8_t> rows(const QImage& image, int bits, bool topDown, bool bitfields565,
                               const std::vector<QRgb>& palette, bool alpha) {
    // Rows are padded to whole 32-bit units: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 * 4
    // = 16 bytes for 15 of data. The zero fill supplies the padding and the clear bits that the |=
    // for packed indexes needs.
    std::size_t stride = (static_cast<std::size_t>(image.width()) * bits + 31) / 32 * 4;
    std::vector<std::uint8_t> out(stride * image.height(), 0);
    for (int row = 0; row < image.height(); ++row) {
        int y = topDown ? row : image.height() - 1 - row;
        std::uint8_t* p = out.data() + row * stride;
        for (int x = 0; x < image.width(); ++x) {
            QRgb c = image.pixel(x, y);
            switch (bits) {
                case 1:
                case 4:
                case 8: {
                    std::uint32_t index = indexOf(palette, c);
                    int perByte = 8 / bits;
                    // The leftmost pixel sits in the highest bits of its byte. At 4 bits, x = 0
                    // gives shift 4 and x = 1 gives 0; at 1 bit, x = 0 gives 7.
                    int shift = 8 - bits * (x % perByte + 1);
                    p[x / perByte] |= static_cast<std::uint8_t>(index << shift);
                    break;
                }
                case 16: {
                    // Colours lose their low bits to fit: pure red is 31 << 11 = 0xF800 as 5-6-5,
                    // but 31 << 10 = 0x7C00 as 5-5-5, where the top bit stays 0.
                    std::uint32_t v =
                        bitfields565 ? (qRed(c) >> 3) << 11 | (qGreen(c) >> 2) << 5 | qBlue(c) >> 3
                                     : (qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | qBlue(c) >> 3;
                    le::put16(p + 2 * x, static_cast<std::uint16_t>(v));
                    break;
                }
                default: {
                    int n = bits / 8;
                    p[n * x] = static_cast<std::uint8_t>(qBlue(c));
                    p[n * x + 1] = static_cast<std::uint8_t>(qGreen(c));
                    p[n * x + 2] = static_cast<std::uint8_t>(qRed(c));
                    if (n == 4) p[n * x + 3] = alpha ? static_cast<std::uint8_t>(qAlpha(c)) : 0;
                }
            }
        }
    }
    return out;
}

// heightFactor changes the height in the header alone; the rows written are still those of the
// image. writeIco passes 2 because an icon's header counts the mask that follows the colour rows
// as well.
std::vector<std::uint8_t> dib(const QImage& image, const BmpOptions& options, int heightFactor,
                              bool alpha) {
    int bits = options.bitCount;
    std::vector<QRgb> palette = bits <= 8 ? paletteOf(image, options) : std::vector<QRgb>{};
    std::vector<std::uint8_t> out;
    int height = image.height() * heightFactor;
    if (options.coreHeader) {
        put32(out, 12);
        put16(out, static_cast<std::uint32_t>(image.width()));
        put16(out, static_cast<std::uint32_t>(height));
        put16(out, 1);
        put16(out, static_cast<std::uint32_t>(bits));
        // This header has no field for the number of colours, so the table must be full: at 4 bits
        // 16 entries of 3 bytes, the unused ones black.
        std::size_t entries = bits <= 8 ? (1u << bits) : 0;
        for (std::size_t i = 0; i < entries; ++i) {
            QRgb c = i < palette.size() ? palette[i] : 0;
            out.insert(out.end(),
                       {static_cast<std::uint8_t>(qBlue(c)), static_cast<std::uint8_t>(qGreen(c)),
                        static_cast<std::uint8_t>(qRed(c))});
        }
    } else {
        bool masks = bits == 16 && options.bitfields565;
        put32(out, 40);
        put32(out, static_cast<std::uint32_t>(image.width()));
        put32(out, static_cast<std::uint32_t>(options.topDown ? -height : height));
        put16(out, 1);
        put16(out, static_cast<std::uint32_t>(bits));
        // 3 announces that the colour masks follow the header; 0 means plain rows, which at 16
        // bits are read as 5-5-5.
        put32(out, masks ? 3 : 0);
        put32(out, 0);  // image size: may be 0 for uncompressed rows
        put32(out, 3780);
        put32(out, 3780);
        put32(out, static_cast<std::uint32_t>(palette.size()));
        put32(out, 0);
        // The masks must match the shifts in rows, and they stand between the header and the
        // pixels, where writeBmp counts them as part of the table.
        if (masks) {
            put32(out, 0xF800);
            put32(out, 0x07E0);
            put32(out, 0x001F);
        }
        // Alpha is cleared because the fourth byte of an entry is reserved; little-endian order
        // then gives blue, green, red, 0.
        for (QRgb c : palette)
            put32(out, c & 0xFFFFFF);
    }
    auto pixels = rows(image, bits, options.topDown, options.bitfields565, palette, alpha);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

}  // namespace

// With alpha false, the fourth byte of a 32-bit pixel is written as 0.
std::vector<std::uint8_t> writeDib(const QImage& image, const BmpOptions& options) {
    return dib(image, options, 1, false);
}

std::vector<std::uint8_t> writeBmp(const QImage& image, const BmpOptions& options) {
    std::vector<std::uint8_t> body = writeDib(image, options);
    // The bitmap starts with its own header size, 12 or 40. Taking that and the pixel rows from
    // the total leaves the masks and colour table, so the pixel offset is right for either header.
    // A 2 × 2 picture at 24 bits has a body of 40 + 16 bytes, no table and its pixels at 54.
    std::size_t headerBytes = le::get32(body.data());
    std::size_t tableBytes =
        body.size() - headerBytes -
        (static_cast<std::size_t>(image.width()) * options.bitCount + 31) / 32 * 4 * image.height();
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, static_cast<std::uint32_t>(14 + body.size()));
    put32(out, 0);
    put32(out, static_cast<std::uint32_t>(14 + headerBytes + tableBytes));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

namespace {

// A JPEG of width × height pixels whose rows row(y) gives.
template <typename Row>
std::vector<std::uint8_t> encodeJpeg(int width, int height, int quality, bool progressive,
                                     bool grayscale, Row row) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The standard handler exits the process on a fatal libjpeg error, so no error result comes
    // back from the calls below.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // A null buffer makes libjpeg allocate and grow the memory itself; it belongs to this
    // function, which frees it once the bytes are copied.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = grayscale ? 1 : 3;
    info.in_color_space = grayscale ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; quality and progression
    // come afterwards because the defaults would overwrite them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, which ends the loop and numbers the rows from
    // 0.
    while (info.next_scanline < info.image_height) {
        JSAMPROW samples = row(static_cast<int>(info.next_scanline));
        jpeg_write_scanlines(&info, &samples, 1);
    }
    // Finishing flushes the last data and stores the final buffer address and size, so neither may
    // be read before it.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<std::uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

}  // namespace

std::vector<std::uint8_t> writeJpeg(const QImage& image, int quality, bool progressive,
                                    bool grayscale) {
    // The format gives one byte per pixel, or three in the order red, green, blue, as encodeJpeg
    // declares its input. The converted copy must outlive the encoding, since the callback returns
    // pointers into it.
    QImage source =
        image.convertToFormat(grayscale ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    return encodeJpeg(image.width(), image.height(), quality, progressive, grayscale,
                      [&](int y) { return source.scanLine(y); });
}

std::vector<std::uint8_t> writeBlankJpeg(int width, int height) {
    // The same row serves for every scanline, so the input takes memory for the width alone.
    std::vector<JSAMPLE> grey(static_cast<std::size_t>(width), 128);
    return encodeJpeg(width, height, 50, false, true, [&](int) { return grey.data(); });
}

// The bodies are built first because the directory, which precedes them, states the size and
// offset of each.
std::vector<std::uint8_t> writeIco(const std::vector<IcoImage>& images) {
    std::vector<std::vector<std::uint8_t>> bodies;
    for (const IcoImage& entry : images) {
        BmpOptions options;
        options.bitCount = entry.bitCount;
        std::vector<std::uint8_t> body = dib(entry.image, options, 2, true);
        // The 1-bit mask: set where the pixel is transparent.
        std::size_t stride = (static_cast<std::size_t>(entry.image.width()) + 31) / 32 * 4;
        // Zero bits mean opaque. Mask rows are padded to 4 bytes too: 33 pixels take 8 bytes.
        std::vector<std::uint8_t> mask(stride * entry.image.height(), 0);
        for (int row = 0; row < entry.image.height(); ++row) {
            // Bottom-up like the colour rows, which have that order because topDown keeps its
            // default.
            int y = entry.image.height() - 1 - row;
            for (int x = 0; x < entry.image.width(); ++x) {
                if (qAlpha(entry.image.pixel(x, y)) == 0)
                    mask[row * stride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        body.insert(body.end(), mask.begin(), mask.end());
        bodies.push_back(std::move(body));
    }
    std::vector<std::uint8_t> out;
    put16(out, 0);
    put16(out, 1);
    put16(out, static_cast<std::uint32_t>(images.size()));
    // The first body follows the 6-byte header and 16 bytes per directory entry: with two images,
    // at 38.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const QImage& image = images[i].image;
        // The field is one byte, and 0 stands for 256; larger sizes are written as 0 as well.
        out.push_back(static_cast<std::uint8_t>(image.width() >= 256 ? 0 : image.width()));
        out.push_back(static_cast<std::uint8_t>(image.height() >= 256 ? 0 : image.height()));
        out.push_back(0);
        out.push_back(0);
        put16(out, 1);
        put16(out, static_cast<std::uint32_t>(images[i].bitCount));
        put32(out, static_cast<std::uint32_t>(bodies[i].size()));
        put32(out, offset);
        offset += static_cast<std::uint32_t>(bodies[i].size());
    }
    for (const auto& body : bodies)
        out.insert(out.end(), body.begin(), body.end());
    return out;
}

QImage quadrants(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // With an odd size the extra column or row goes to the right or bottom: of 5 columns,
            // 0 and 1 are left.
            bool right = x >= width / 2;
            bool bottom = y >= height / 2;
            QRgb c = !bottom ? (right ? qRgb(0, 255, 0) : qRgb(255, 0, 0))
                             : (right ? qRgb(255, 255, 255) : qRgb(0, 0, 255));
            image.setPixel(x, y, c);
        }
    }
    return image;
}

}  // namespace fr::test
