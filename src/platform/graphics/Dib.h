#pragma once
// Device-independent bitmaps: the header (core or info header of any version), bit masks
// and colour table, then rows of 1, 4, 8, 16, 24 or 32 bits per pixel, bottom-up or
// top-down. BMP files, icons and metafile bitmap records all carry them.

#include <QImage>
#include <QRgb>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace fr {

struct DibFormat {
    std::int32_t width = 0;
    std::int32_t height = 0;  // always positive; topDown tells the row order
    bool topDown = false;
    int bitCount = 0;
    std::array<std::uint32_t, 3> masks{};  // red, green, blue for 16 and 32 bits
    std::vector<QRgb> palette;             // for 1, 4 and 8 bits
    std::size_t headerBytes = 0;           // header, masks and colour table together

    std::uint64_t rowBytes() const;
    std::uint64_t imageBytes() const { return rowBytes() * static_cast<std::uint64_t>(height); }
};

namespace dib {

// Bounds for every decoded picture: no side beyond kMaxSide pixels, no more than kMaxPixels.
constexpr std::int32_t kMaxSide = 32767;
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;

// Reads the header, masks and colour table at the start of info. Compressed and unknown
// formats raise InvalidGraphic, as do dimensions beyond the bounds.
DibFormat readFormat(std::span<const std::uint8_t> info);
// Decodes rows of format from bits into an opaque RGB32 image; bits shorter than the rows
// raise before anything is allocated.
QImage decodePixels(const DibFormat& format, std::span<const std::uint8_t> bits);
// Header and table in info, rows in bits (the metafile records keep them apart).
QImage decode(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits);
// Header, table and rows in one block.
QImage decodePacked(std::span<const std::uint8_t> packed);

}  // namespace dib
}  // namespace fr
