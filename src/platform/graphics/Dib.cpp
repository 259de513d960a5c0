/*
 * Decodes device-independent bitmaps in two steps. The first reads the header, masks and colour
 * table into a format description and rejects sizes and depths it does not handle; the second uses
 * that description to turn packed rows into a 32-bit image. The second step relies on the limits
 * the first has checked, so a format should come from there. The remaining functions join the two
 * steps for rows stored apart from the header or directly behind it.
 */
#include "platform/graphics/Dib.h"

#include <bit>

#include "platform/graphics/ByteReader.h"
#include "platform/graphics/GraphicError.h"

namespace fr {
namespace {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;

// One colour channel of a 16- or 32-bit pixel, scaled to 0..255.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;

    explicit Channel(std::uint32_t m) : mask(m) {
        // A channel without a mask keeps max at 0 and reads as 0. Returning here also avoids a
        // shift by 32, which countr_zero would give for 0.
        if (mask == 0) return;
        shift = std::countr_zero(mask);
        max = mask >> shift;
    }
    // Scales the field to 0..255, rounding down. With mask 0x7C00 the shift is 10 and max is 31,
    // so a field of 16 gives 16 * 255 / 31 = 131. The product needs 64 bits because a mask may
    // span the whole pixel.
    int value(std::uint32_t pixel) const {
        if (max == 0) return 0;
        std::uint64_t v = (pixel & mask) >> shift;
        return static_cast<int>(v * 255 / max);
    }
};

}  // namespace

std::uint64_t DibFormat::rowBytes() const {
    // Rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
    // words, 12 bytes.
    return (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bitCount) + 31) / 32 * 4;
}

namespace dib {

DibFormat readFormat(std::span<const std::uint8_t> info) {
    ByteReader in(info, InvalidGraphic::bitmap);
    DibFormat format;
    std::uint32_t headerSize = in.u32(0);
    std::uint32_t compression = kBiRgb;
    std::uint32_t colorsUsed = 0;
    std::int64_t height;
    std::size_t entrySize = 4;
    if (headerSize == kCoreHeaderSize) {
        // The core header holds unsigned 16-bit sizes, so it cannot express a top-down bitmap, and
        // its colour entries have no fourth byte.
        format.width = in.u16(4);
        height = in.u16(6);
        format.bitCount = in.u16(10);
        entrySize = 3;
    } else {
        // 40 (info), 52 and 56 (with masks), 64 (OS/2), 108 (version 4), 124 (version 5).
        in.require(headerSize >= kInfoHeaderSize && headerSize <= 4096);
        // Raises unless the whole declared header is present, not just the fields read below.
        in.sub(0, headerSize);
        format.width = in.i32(4);
        height = in.i32(8);
        format.bitCount = in.u16(14);
        compression = in.u32(16);
        colorsUsed = in.u32(32);
    }
    in.require(format.width > 0 && height != 0);
    // A negative height marks rows stored from the top. Height is held in 64 bits so that even the
    // lowest 32-bit value can be negated.
    if (height < 0) {
        format.topDown = true;
        height = -height;
    }
    // The sides are tested before the product, which is computed in 64 bits. 8192 by 8192 is
    // exactly kMaxPixels and passes; 16384 by 8192 does not.
    in.require(format.width <= kMaxSide && height <= kMaxSide &&
               format.width * height <= kMaxPixels);
    format.height = static_cast<std::int32_t>(height);

    int bits = format.bitCount;
    in.require(bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32);
    std::size_t offset = headerSize;
    if (compression == kBiBitfields) {
        in.require(bits == 16 || bits == 32);
        // Masks follow a plain info header; later versions hold them inside the header.
        std::size_t maskAt = kInfoHeaderSize;
        // The masks start at byte 40 either way. After a 40-byte header they are extra data and
        // move the colour table to 52; a 56-byte header already contains them, so the table stays
        // at 56.
        if (headerSize == kInfoHeaderSize) offset += 12;
        for (std::size_t i = 0; i < 3; ++i)
            format.masks[i] = in.u32(maskAt + 4 * i);
    } else {
        in.require(compression == kBiRgb);
        // Without explicit masks, 16-bit pixels hold five bits a channel and the top bit is
        // unused.
        if (bits == 16) format.masks = {0x7C00, 0x03E0, 0x001F};
        if (bits == 32) format.masks = {0xFF0000, 0x00FF00, 0x0000FF};
    }

    // The colour table: its length is colorsUsed or, for 8 bits and fewer, the full range.
    std::uint64_t entries = colorsUsed;
    // Zero means a full table, and a count above the range of the index is cut to it: 4 bits give
    // at most 16 entries.
    if (bits <= 8 && (entries == 0 || entries > (1u << bits))) entries = 1u << bits;
    // Deeper bitmaps may carry a table too. It is not stored, but its bytes are counted so that
    // the rows are looked for behind it.
    auto table = in.sub(offset, entries * entrySize);
    if (bits <= 8) {
        format.palette.reserve(static_cast<std::size_t>(entries));
        for (std::size_t i = 0; i < entries; ++i) {
            const std::uint8_t* e = table.data() + i * entrySize;
            // Entries are stored blue, green, red; a fourth byte is ignored.
            format.palette.push_back(qRgb(e[2], e[1], e[0]));
        }
    }
    format.headerBytes = offset + table.size();
    return format;
}

QImage decodePixels(const DibFormat& format, std::span<const std::uint8_t> bits) {
    std::uint64_t rowBytes = format.rowBytes();
    if (bits.size() < format.imageBytes()) throw InvalidGraphic::bitmap();
    QImage image(format.width, format.height, QImage::Format_RGB32);
    if (image.isNull()) throw InvalidGraphic::bitmap();

    const int n = format.bitCount;
    const auto& palette = format.palette;
    // A table may be shorter than the index range: with 2 entries in a 4-bit bitmap, index 5
    // becomes black instead of reading past the palette.
    auto color = [&](std::uint32_t index) {
        return index < palette.size() ? palette[index] : qRgb(0, 0, 0);
    };
    Channel red(format.masks[0]), green(format.masks[1]), blue(format.masks[2]);
    for (std::int32_t row = 0; row < format.height; ++row) {
        const std::uint8_t* src = bits.data() + static_cast<std::size_t>(row) * rowBytes;
        // Bottom-up bitmaps store the last line first: with height 10, row 0 goes to y 9.
        int y = format.topDown ? row : format.height - 1 - row;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (std::int32_t x = 0; x < format.width; ++x) {
            switch (n) {
                case 1:
                    // The leftmost pixel is the highest bit: x 10 is in byte 1, shifted down by 5.
                    out[x] = color((src[x >> 3] >> (7 - (x & 7))) & 1);
                    break;
                case 4:
                    // The even pixel of each pair is in the high half of the byte.
                    out[x] = color((src[x >> 1] >> (x & 1 ? 0 : 4)) & 0xF);
                    break;
                case 8:
                    out[x] = color(src[x]);
                    break;
                case 24:
                    out[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
                    break;
                // Only 16 and 32 bits arrive here, as readFormat admits no other depths.
                default: {
                    std::uint32_t pixel = n == 16 ? le::get16(src + 2 * x) : le::get32(src + 4 * x);
                    out[x] = qRgb(red.value(pixel), green.value(pixel), blue.value(pixel));
                    break;
                }
            }
        }
    }
    return image;
}

QImage decode(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits) {
    return decodePixels(readFormat(info), bits);
}

QImage decodePacked(std::span<const std::uint8_t> packed) {
    DibFormat format = readFormat(packed);
    // headerBytes cannot exceed the block, because readFormat has already read that far through
    // its checked reader.
    return decodePixels(format, packed.subspan(format.headerBytes));
}

}  // namespace dib
}  // namespace fr
