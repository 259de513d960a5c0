#pragma once
// A graphic that decodes to one image of pixels: bitmap, icon and JPEG image.

#include <QImage>

#include "platform/graphics/Graphic.h"

namespace fr {

class RasterGraphic : public Graphic {
public:
    // The decoded pixels (RGB32, or ARGB32 for an icon with transparency); null when empty.
    const QImage& image() const { return image_; }
    QImage toImage24() const override;
    void draw(Canvas& canvas, const Rect& dest) const override;

protected:
    RasterGraphic() = default;
    RasterGraphic(const RasterGraphic&) = default;
    // The pixels of bytes, or InvalidGraphic.
    virtual QImage decodeImage(std::span<const std::uint8_t> bytes) const = 0;

private:
    void decode(std::span<const std::uint8_t> bytes) override;
    void clearDecoded() override { image_ = QImage(); }
    std::int64_t decodedBytes() const override { return image_.sizeInBytes(); }

    QImage image_;
};

}  // namespace fr
