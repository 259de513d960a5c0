#pragma once
// A BMP file: file header, then a device-independent bitmap (Dib.h).

#include "platform/graphics/RasterGraphic.h"

namespace fr {

class Bitmap : public RasterGraphic {
public:
    Bitmap() = default;
    GraphicKind kind() const override { return GraphicKind::Bitmap; }
    std::unique_ptr<Graphic> clone() const override { return std::make_unique<Bitmap>(*this); }

private:
    QImage decodeImage(std::span<const std::uint8_t> bytes) const override;
    std::int64_t plannedDecodedBytes(std::span<const std::uint8_t> bytes) const override;
};

}  // namespace fr
