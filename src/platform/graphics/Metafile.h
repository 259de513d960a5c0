#pragma once
// A metafile picture: an enhanced metafile (EMF) or a placeable Windows metafile (WMF).
// Loading checks every record; drawing plays the records onto a canvas through our own
// player (MetafilePlayer), mapped from the picture frame onto the destination.

#include <QPainter>

#include "platform/graphics/Graphic.h"
#include "platform/graphics/MetafileDevice.h"
#include "platform/graphics/MetafileFormat.h"

namespace fr {

class Metafile : public Graphic {
public:
    Metafile() = default;
    GraphicKind kind() const override { return GraphicKind::Metafile; }
    std::unique_ptr<Graphic> clone() const override { return std::make_unique<Metafile>(*this); }

    // Reads one metafile whose length its own header gives, at most limit bytes, and
    // leaves the stream after it (the old prepared-file layout stores pages so). On an error
    // the stream is back where it was.
    void loadOwnLength(Stream& stream, std::int64_t limit);

    bool isEnhanced() const { return format_.kind == MetafileFormat::Kind::Enhanced; }
    const MetafileFormat& format() const { return format_; }

    // Plays the records onto device, the frame (or box) mapped onto dest.
    void play(MetafileDevice& device, const QRect& dest) const;
    // Plays onto an open painter, leaving its state as it was.
    void paint(QPainter& painter, const QRect& dest) const;
    // Null when empty or larger than a decoded bitmap may be (Dib.h).
    QImage toImage24() const override;
    void draw(Canvas& canvas, const Rect& dest) const override;

    // The reference resolution of the size in pixels: the screen's logical resolution.
    static constexpr int kReferenceDpi = 96;

private:
    void decode(std::span<const std::uint8_t> bytes) override;
    void clearDecoded() override { format_ = {}; }

    MetafileFormat format_;
};

// Windows' MulDiv: a × b / c in 64 bits, rounded half away from zero, saturated; -1 when
// c is 0.
std::int32_t mulDiv(std::int32_t a, std::int32_t b, std::int32_t c);

}  // namespace fr
