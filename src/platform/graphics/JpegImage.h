#pragma once
// A JPEG file, decoded with libjpeg. libjpeg's errors and its warnings about damaged data
// raise JpegError instead of ending the process or drawing a grey remainder.

#include <string>

#include "platform/graphics/GraphicError.h"
#include "platform/graphics/RasterGraphic.h"

namespace fr {

// "JPEG error #n", n being libjpeg's message code; detail() holds libjpeg's own text.
class JpegError : public InvalidGraphic {
public:
    JpegError(int code, std::string detail);
    int code() const { return code_; }
    const std::string& detail() const { return detail_; }

private:
    int code_;
    std::string detail_;
};

class JpegImage : public RasterGraphic {
public:
    JpegImage() = default;
    GraphicKind kind() const override { return GraphicKind::Jpeg; }
    std::unique_ptr<Graphic> clone() const override { return std::make_unique<JpegImage>(*this); }

    // Bounds of what libjpeg may allocate for one image (progressive coefficients and
    // buffers) and how many scans one image may have.
    static constexpr long kMaxDecoderMemory = 256L * 1024 * 1024;
    static constexpr int kMaxScans = 1000;

private:
    QImage decodeImage(std::span<const std::uint8_t> bytes) const override;
    std::int64_t plannedDecodedBytes(std::span<const std::uint8_t> bytes) const override;
};

}  // namespace fr
