#include "platform/graphics/Bitmap.h"

#include "platform/graphics/ByteReader.h"
#include "platform/graphics/Dib.h"

namespace fr {
namespace {

constexpr std::size_t kFileHeaderSize = 14;

}  // namespace

QImage Bitmap::decodeImage(std::span<const std::uint8_t> bytes) const {
    ByteReader in(bytes, InvalidGraphic::bitmap);
    in.require(in.u16(0) == 0x4D42);  // "BM"
    auto dib = in.from(kFileHeaderSize);
    DibFormat format = dib::readFormat(dib);
    // The rows start at the offset the file header gives; a writer that got it wrong is
    // read as if the rows followed the colour table.
    std::uint64_t rows = kFileHeaderSize + format.headerBytes;
    std::uint32_t offBits = in.u32(10);
    if (offBits >= rows && offBits <= bytes.size()) rows = offBits;
    return dib::decodePixels(format, in.from(rows));
}

std::int64_t Bitmap::plannedDecodedBytes(std::span<const std::uint8_t> bytes) const {
    try {
        ByteReader in(bytes, InvalidGraphic::bitmap);
        const DibFormat format = dib::readFormat(in.from(kFileHeaderSize));
        // Decoded to 32 bits a pixel.
        return std::int64_t{format.width} * format.height * 4;
    } catch (const InvalidGraphic&) {
        return 0;  // for the decoding to report
    }
}

}  // namespace fr
