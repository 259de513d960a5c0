/*
 * Turns icon file bytes into one ARGB image and draws it. decodeImage ranks the directory entries
 * and passes the winner's bytes to decodeEntry, which merges colours with either their own alpha
 * or the 1-bit mask. Transparency therefore reaches draw only as alpha, and draw splits it into a
 * mask and a colour image again for canvases that support raster operations.
 */
#include "platform/graphics/Icon.h"

#include <cstdlib>

#include "platform/gdi/Canvas.h"
#include "platform/graphics/ByteReader.h"
#include "platform/graphics/Dib.h"

namespace fr {
namespace {

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;

struct Entry {
    std::uint32_t size;
    std::uint32_t offset;
};

// The colour image and its mask from one directory entry's packed bitmap.
QImage decodeEntry(std::span<const std::uint8_t> data) {
    DibFormat format = dib::readFormat(data);
    // The header counts the colour rows and the mask rows together.
    format.height /= 2;
    // A stored height of 1 halves to 0 and is refused here.
    if (format.height == 0) throw InvalidGraphic::icon();
    auto rows = data.subspan(format.headerBytes);
    QImage colour = dib::decodePixels(format, rows);

    DibFormat mask = format;
    mask.bitCount = 1;
    // The mask follows the colour rows directly. The offset is capped at the data's end, so short
    // data gives an empty span and hasMask false instead of a subspan out of range.
    auto maskRows = rows.subspan(std::min<std::size_t>(rows.size(), format.imageBytes()));
    bool hasMask = maskRows.size() >= mask.imageBytes();

    // 32-bit images carry their own alpha; all-zero alpha means the mask decides.
    bool useAlpha = false;
    if (format.bitCount == 32) {
        for (std::int32_t row = 0; row < format.height && !useAlpha; ++row) {
            const std::uint8_t* src = rows.data() + row * format.rowBytes();
            for (std::int32_t x = 0; x < format.width; ++x) {
                if (src[4 * x + 3] != 0) {
                    useAlpha = true;
                    break;
                }
            }
        }
    }
    // A 32-bit image with some alpha may lack its mask; any other image needs it.
    if (!useAlpha && !hasMask) throw InvalidGraphic::icon();

    QImage image = colour.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) throw InvalidGraphic::icon();
    for (std::int32_t row = 0; row < format.height; ++row) {
        // Stored rows usually run bottom-up: of 32 rows, row 0 lands on y = 31. The mask rows
        // follow the same order as the colour rows.
        int y = format.topDown ? row : format.height - 1 - row;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (useAlpha) {
            const std::uint8_t* src = rows.data() + row * format.rowBytes();
            for (std::int32_t x = 0; x < format.width; ++x)
                out[x] = qRgba(qRed(out[x]), qGreen(out[x]), qBlue(out[x]), src[4 * x + 3]);
        } else {
            const std::uint8_t* src = maskRows.data() + row * mask.rowBytes();
            for (std::int32_t x = 0; x < format.width; ++x) {
                // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
                // A set bit makes the pixel transparent.
                if ((src[x >> 3] >> (7 - (x & 7))) & 1) out[x] = qRgba(0, 0, 0, 0);
            }
        }
    }
    return image;
}

}  // namespace

QImage Icon::decodeImage(std::span<const std::uint8_t> bytes) const {
    ByteReader in(bytes, InvalidGraphic::icon);
    in.require(in.u16(0) == 0 && in.u16(2) == 1);
    std::uint16_t count = in.u16(4);
    in.require(count > 0);
    // Called for its bounds check alone, so that the loop below reads entries from a directory
    // known to be complete.
    in.sub(kDirectorySize, std::size_t{count} * kEntrySize);

    // Nearest the standard size first, then the most bits per pixel.
    int best = -1;
    int bestDistance = 0;
    int bestBits = 0;
    for (int i = 0; i < count; ++i) {
        std::size_t at = kDirectorySize + static_cast<std::size_t>(i) * kEntrySize;
        // One byte cannot hold 256, so the format stores that side as 0.
        int width = in.u8(at) == 0 ? 256 : in.u8(at);
        int height = in.u8(at + 1) == 0 ? 256 : in.u8(at + 1);
        int bits = in.u16(at + 6);
        int distance = std::abs(width - kStandardSize) + std::abs(height - kStandardSize);
        // A 16 × 16 entry and a 48 × 48 entry are both at distance 32, so the deeper one wins; on
        // a full tie the earlier entry stays.
        if (best < 0 || distance < bestDistance || (distance == bestDistance && bits > bestBits)) {
            best = i;
            bestDistance = distance;
            bestBits = bits;
        }
    }
    std::size_t at = kDirectorySize + static_cast<std::size_t>(best) * kEntrySize;
    Entry entry{in.u32(at + 8), in.u32(at + 12)};
    auto data = in.sub(entry.offset, entry.size);
    // The bitmap helpers may raise InvalidGraphic with another kind's message; it leaves here with
    // the icon's.
    try {
        return decodeEntry(data);
    } catch (const InvalidGraphic&) {
        throw InvalidGraphic::icon();
    }
}

void Icon::draw(Canvas& canvas, const Rect& dest) const {
    const QImage& pixels = image();
    if (pixels.isNull()) return;
    if (!pixels.hasAlphaChannel()) {
        canvas.stretchDraw(dest, pixels);
        return;
    }
    const Rect source{0, 0, pixels.width(), pixels.height()};
    // Vector devices know no raster operations.
    if (canvas.isPrinter()) {
        canvas.stretchDIBits(dest, toImage24(), source, RasterOp::SrcCopy);
        return;
    }
    QImage mask(pixels.size(), QImage::Format_RGB32);
    QImage colours(pixels.size(), QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb pixel = pixels.pixel(x, y);
            const bool opaque = qAlpha(pixel) >= 128;
            // White in the mask keeps the canvas under AND and black clears it. The colour image
            // is black where transparent, because XOR with 0 changes nothing.
            mask.setPixel(x, y, opaque ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            colours.setPixel(x, y, opaque ? (pixel | 0xFF000000u) : qRgb(0, 0, 0));
        }
    }
    // The AND must come first: it zeroes the opaque pixels, so the XOR then yields exactly the
    // icon's colour there.
    canvas.stretchDIBits(dest, mask, source, RasterOp::SrcAnd);
    canvas.stretchDIBits(dest, colours, source, RasterOp::SrcInvert);
}

}  // namespace fr
