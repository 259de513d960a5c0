/*
 * Loads metafiles, works out their size in pixels and replays their records. Loading parses the
 * header and plays the records once onto a null device; only then is the parsed format kept. For
 * output, toImage24 goes through paint, paint through draw, and draw through play, which reads the
 * format together with the kept bytes, so the two must always belong to the same file.
 */
#include "platform/graphics/Metafile.h"

#include "platform/Exception.h"
#include "platform/Rounding.h"
#include "platform/gdi/PainterCanvas.h"
#include "platform/graphics/CanvasMetafileDevice.h"
#include "platform/graphics/Dib.h"
#include "platform/graphics/GraphicError.h"
#include "platform/graphics/MetafilePlayer.h"

namespace fr {

// Rounds by adding half the divisor to the magnitude and restoring the sign last: 5 × 1 / 2 gives
// (5 + 1) / 2 = 3, and -5 × 1 / 2 gives -3. Widening before negating keeps the lowest 32-bit value
// from overflowing.
std::int32_t mulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
    if (c == 0) return -1;
    std::int64_t product = std::int64_t{a} * b;
    std::int64_t half = (c < 0 ? -std::int64_t{c} : c) / 2;
    bool negative = (product < 0) != (c < 0);
    std::int64_t magnitude = (product < 0 ? -product : product) + half;
    std::int64_t quotient = magnitude / (c < 0 ? -std::int64_t{c} : c);
    return saturate32(negative ? -quotient : quotient);
}

void Metafile::decode(std::span<const std::uint8_t> bytes) {
    MetafileFormat format = metafile::parse(bytes);
    std::int32_t w = saturate32(std::int64_t{format.right} - format.left);
    std::int32_t h = saturate32(std::int64_t{format.bottom} - format.top);
    int width, height;
    if (format.kind == MetafileFormat::Kind::Enhanced) {
        // The frame in hundredths of a millimetre at the screen's resolution.
        width = mulDiv(w, kReferenceDpi, 2540);
        height = mulDiv(h, kReferenceDpi, 2540);
    } else {
        // The box in its own units per inch, as the platform reports a placeable metafile.
        width = mulDiv(mulDiv(w, 2540, format.inch), format.inch, 2540);
        height = mulDiv(mulDiv(h, 2540, format.inch), format.inch, 2540);
    }
    // An inverted frame has no size to draw at.
    width = std::max(width, 0);
    height = std::max(height, 0);
    // One play onto nothing finds damage inside the records before anything is drawn.
    NullMetafileDevice check;
    // Takes the bytes argument, since bytes() still returns the previous picture's until decode
    // has returned. A throw here leaves format_ and the size untouched.
    playMetafile(format, bytes, check, QRect(0, 0, 1000, 1000));
    format_ = std::move(format);
    setSize(width, height);
}

void Metafile::loadOwnLength(Stream& stream, std::int64_t limit) {
    std::int64_t start = stream.position();
    limit = std::min(limit, stream.remaining());
    try {
        std::vector<std::uint8_t> head(
            static_cast<std::size_t>(std::min<std::int64_t>(limit, metafile::kEmfHeaderMinimum)));
        stream.readExact(head.data(), head.size());
        std::uint64_t length = metafile::declaredLength(head);
        if (length > static_cast<std::uint64_t>(limit)) throw InvalidGraphic::metafile();
        std::vector<std::uint8_t> bytes = std::move(head);
        // The head read may run past a short metafile. If 40 bytes are declared and more were
        // read, the buffer is cut to 40, the stream goes back to start + 40 and nothing further is
        // read.
        std::size_t have = std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(length));
        bytes.resize(static_cast<std::size_t>(length));
        stream.setPosition(start + static_cast<std::int64_t>(have));
        stream.readExact(bytes.data() + have, bytes.size() - have);
        loadFromBytes(std::move(bytes));
    } catch (...) {
        stream.setPosition(start);
        throw;
    }
}

void Metafile::play(MetafileDevice& device, const QRect& dest) const {
    if (isEmpty()) return;
    playMetafile(format_, bytes(), device, dest);
}

void Metafile::paint(QPainter& painter, const QRect& dest) const {
    if (isEmpty() || dest.isEmpty()) return;
    PainterCanvas canvas(painter);
    // QRect::right() is left + width - 1, so the edges are computed from the width: left 10 and
    // width 100 give 110, not 109.
    draw(canvas,
         Rect{dest.left(), dest.top(), dest.left() + dest.width(), dest.top() + dest.height()});
}

void Metafile::draw(Canvas& canvas, const Rect& dest) const {
    if (isEmpty() || dest.isEmpty()) return;
    QRect target(dest.left, dest.top, dest.width(), dest.height());
    CanvasMetafileDevice device(canvas, target);
    play(device, target);
}

QImage Metafile::toImage24() const {
    // A frame whose size was clamped to 0 still loads but gives a null image here. The product is
    // taken in 64 bits so that it cannot overflow before the comparison.
    if (isEmpty() || width() <= 0 || height() <= 0 || width() > dib::kMaxSide ||
        height() > dib::kMaxSide || std::int64_t{width()} * height() > dib::kMaxPixels)
        return {};
    QImage image(width(), height(), QImage::Format_RGB32);
    if (image.isNull()) return {};
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is converted.
        QPainter painter(&image);
        paint(painter, image.rect());
    }
    return image.convertToFormat(QImage::Format_RGB888);
}

}  // namespace fr
