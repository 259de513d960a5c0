/*
 * Loads a picture from a stream or from memory, keeps its encoded bytes for saving, and sends it
 * to a printer. Stream loading ends in loadFromBytes, which hands the bytes to the kind's own
 * decode. The budget is charged on both sides of that step: the planned size first, any excess
 * afterwards.
 */
#include "platform/graphics/Graphic.h"

#include "platform/DecodeBudget.h"
#include "platform/Exception.h"
#include "platform/gdi/Canvas.h"

namespace fr {

void Graphic::loadFromStream(Stream& stream, std::int64_t count) {
    if (count < 0 || count > stream.remaining()) throw StreamReadError();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    stream.readExact(bytes.data(), bytes.size());
    DecodeBudget* budget = stream.budget();
    std::int64_t charged = 0;
    if (budget && !bytes.empty()) {
        // Refused before a byte of pixels is allocated.
        charged = plannedDecodedBytes(bytes);
        budget->chargePictureBytes(charged);
    }
    loadFromBytes(std::move(bytes));
    // With a plan of 0 and 3000 bytes decoded, all 3000 are charged here. The old picture is
    // already gone, so a refusal can only leave the graphic empty.
    if (budget && decodedBytes() > charged) {
        try {
            budget->chargePictureBytes(decodedBytes() - charged);
        } catch (...) {
            loadFromBytes({});
            throw;
        }
    }
}

void Graphic::loadFromBytes(std::vector<std::uint8_t> bytes) {
    if (bytes.empty()) {
        clearDecoded();
        setSize(0, 0);
    } else {
        decode(bytes);
    }
    // Stored last: a decode that throws leaves the old bytes beside the old drawing state.
    bytes_ = std::move(bytes);
}

void Graphic::saveToStream(Stream& stream) const {
    if (!bytes_.empty()) stream.write(bytes_.data(), bytes_.size());
}

void Graphic::drawOnPrinter(Canvas& canvas, const Rect& dest) const {
    if (isEmpty()) return;
    if (kind() == GraphicKind::Metafile) {
        draw(canvas, dest);
        return;
    }
    QImage image = toImage24();
    if (image.isNull()) return;
    canvas.setStretchMode(StretchMode::ColorOnColor);
    canvas.stretchDIBits(dest, image, Rect{0, 0, image.width(), image.height()}, RasterOp::SrcCopy);
}

}  // namespace fr
