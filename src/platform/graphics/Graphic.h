#pragma once
// One picture graphic: a bitmap, metafile, icon or JPEG image. A graphic keeps the bytes
// it was loaded from and writes exactly those back; what it draws is decoded from them
// when it loads, so a damaged graphic raises then and never draws half a picture.

#include <QImage>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/Stream.h"
#include "platform/gdi/Geometry.h"
#include "platform/graphics/GraphicKind.h"

namespace fr {

class Canvas;

class Graphic {
public:
    virtual ~Graphic() = default;
    Graphic(const Graphic&) = default;
    Graphic& operator=(const Graphic&) = delete;

    virtual GraphicKind kind() const = 0;
    virtual std::unique_ptr<Graphic> clone() const = 0;

    // Replaces the graphic by the next count bytes of stream; no bytes make it empty.
    // Damaged bytes raise InvalidGraphic, a short stream StreamReadError; on either the
    // graphic stays as it was. What it decodes to is charged to the stream's budget, before
    // decoding where the header tells: beyond the budget DecodeBudgetExceeded leaves it as
    // it was, or, found only once decoded, empty. The stream is left after the bytes taken.
    void loadFromStream(Stream& stream, std::int64_t count);
    // The same from bytes in memory.
    void loadFromBytes(std::vector<std::uint8_t> bytes);
    // Writes the bytes it was loaded from, unchanged (nothing for an empty graphic).
    void saveToStream(Stream& stream) const;
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    bool isEmpty() const { return bytes_.empty(); }
    // Size in pixels; 0 × 0 when empty.
    int width() const { return width_; }
    int height() const { return height_; }

    // Stretch-draws the graphic into dest (the canvas's logical units); nothing when empty.
    virtual void draw(Canvas& canvas, const Rect& dest) const = 0;
    // The printer's way: a metafile is drawn as on any canvas; any other graphic goes as its
    // 24-bit form through StretchDIBits with the stretch mode COLORONCOLOR, which stays set.
    void drawOnPrinter(Canvas& canvas, const Rect& dest) const;

    // The printer's form of the graphic: width × height at 24 bits per pixel, the graphic
    // drawn at (0, 0) over white. A null image when empty.
    virtual QImage toImage24() const = 0;

protected:
    Graphic() = default;
    // Decodes bytes (never empty) into the drawing state and sets the size; raises on damage
    // before it changes anything.
    virtual void decode(std::span<const std::uint8_t> bytes) = 0;
    // Drops the drawing state of an empty graphic.
    virtual void clearDecoded() = 0;
    // Memory the drawing state takes beyond the bytes kept.
    virtual std::int64_t decodedBytes() const { return 0; }
    // What decoding bytes will take, as far as their header tells; 0 when it does not.
    virtual std::int64_t plannedDecodedBytes(std::span<const std::uint8_t>) const { return 0; }
    void setSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

private:
    std::vector<std::uint8_t> bytes_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace fr
