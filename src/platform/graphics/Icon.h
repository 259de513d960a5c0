#pragma once
// An icon file (ICO): a directory of images, each a device-independent bitmap of double
// height (colour rows, then a 1-bit transparency mask). The icon shows one of them: the
// image nearest the platform's standard icon size of 32 × 32, of the most colours.

#include "platform/graphics/RasterGraphic.h"

namespace fr {

class Icon : public RasterGraphic {
public:
    Icon() = default;
    GraphicKind kind() const override { return GraphicKind::Icon; }
    std::unique_ptr<Graphic> clone() const override { return std::make_unique<Icon>(*this); }
    // As the platform draws icons: the transparency mask ANDed onto what is there, then the
    // colours XORed on, so transparent pixels keep what lies beneath (pixels of alpha below
    // 128 count as transparent). A printer takes the image over white.
    void draw(Canvas& canvas, const Rect& dest) const override;

    static constexpr int kStandardSize = 32;

private:
    QImage decodeImage(std::span<const std::uint8_t> bytes) const override;
};

}  // namespace fr
