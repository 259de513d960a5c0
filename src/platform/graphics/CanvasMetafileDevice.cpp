/*
 * Draws what the metafile player asks for by translating its calls into calls on a canvas. The
 * shape calls go through one helper that loads the pen and brush into the canvas, then pass on
 * their points or rectangles in the canvas's own types; text loads its font, colours and alignment
 * in the same way. These settings stay on the canvas from one call to the next and are undone
 * together when the device is destroyed. Clipping is rebuilt on each change from the region held
 * when the device was made, so that region must be captured before the canvas is narrowed to the
 * destination.
 */
#include "platform/graphics/CanvasMetafileDevice.h"

namespace fr {
namespace {

Rect toRect(const QRect& r) {
    // The far edges are origin plus size, because QRect::right() is one less: x 10 with width 5
    // gives 15 here, where right() gives 14. The sum is made in 64 bits so that a large origin
    // saturates instead of overflowing.
    return {r.x(), r.y(), saturate32(std::int64_t{r.x()} + r.width()),
            saturate32(std::int64_t{r.y()} + r.height())};
}

std::vector<Point> toPoints(const std::vector<QPoint>& points) {
    std::vector<Point> out;
    out.reserve(points.size());
    for (QPoint p : points)
        out.push_back({p.x(), p.y()});
    return out;
}

BrushStyle hatchStyle(std::uint32_t hatch) {
    switch (hatch) {
        case 0:
            return BrushStyle::Horizontal;
        case 1:
            return BrushStyle::Vertical;
        case 2:
            return BrushStyle::ForwardDiagonal;
        case 3:
            return BrushStyle::BackwardDiagonal;
        case 4:
            return BrushStyle::Cross;
        // Takes hatch 5 and also every number beyond the known range, so a brush from a damaged
        // record still gets a hatch.
        default:
            return BrushStyle::DiagonalCross;
    }
}

}  // namespace

CanvasMetafileDevice::CanvasMetafileDevice(Canvas& canvas, const QRect& dest)
    : canvas_(canvas), dest_(toRect(dest)) {
    // The order matters: the save comes first so the restore also undoes the clip, and the base
    // region is read before the destination cuts it.
    canvas_.saveDC();
    base_ = canvas_.clipRegion();
    canvas_.intersectClipRect(dest_);
}

CanvasMetafileDevice::~CanvasMetafileDevice() {
    // -1 names the most recent save, so any other saveDC made on the canvas during the device's
    // life must have been restored by now.
    canvas_.restoreDC(-1);
}

void CanvasMetafileDevice::setClip(const QRegion* region) {
    // Starts again from the base clip, since the steps below can only shrink it. Without the
    // reset, a metafile that widens its clip would stay cut by the previous, smaller one. A null
    // region leaves the destination as the only further limit.
    canvas_.selectClipRegion(base_, RegionMode::Copy);
    canvas_.intersectClipRect(dest_);
    if (region) {
        // The player's region is in logical units; the canvas keeps regions in device pixels.
        QRegion device = canvas_.state().transform.map(*region);
        canvas_.selectClipRegion(Region::fromQRegion(device), RegionMode::And);
    }
}

void CanvasMetafileDevice::use(const MetafilePen& pen, const MetafileBrush& brush) {
    Pen p;
    // Pen styles above 6 fall back to 0, so the cast cannot produce a value from outside that
    // range.
    p.style = static_cast<PenStyle>(pen.style <= 6 ? pen.style : 0);
    p.width = pen.width;
    p.color = pen.color;
    p.cosmetic = pen.width <= 1;
    canvas_.setPen(p);
    Brush b;
    // The null test comes first, so a null brush clears whatever its other fields hold. Only style
    // 2 reads the hatch number; the remaining styles fill with the plain colour.
    b.style = brush.isNull()     ? BrushStyle::Clear
              : brush.style == 2 ? hatchStyle(brush.hatch)
                                 : BrushStyle::Solid;
    b.color = brush.color;
    canvas_.setBrush(b);
}

void CanvasMetafileDevice::polyline(const std::vector<QPoint>& points, const MetafilePen& pen) {
    // Brush style 1 fills nothing, so an open line does not pick up the brush of the shape drawn
    // before it.
    use(pen, MetafileBrush{1, kBlack, 0});
    auto p = toPoints(points);
    canvas_.polyline(p);
}

void CanvasMetafileDevice::polygons(const std::vector<std::vector<QPoint>>& outlines,
                                    const MetafilePen& pen, const MetafileBrush& brush,
                                    bool winding) {
    use(pen, brush);
    canvas_.setPolyFillMode(winding ? PolyFillMode::Winding : PolyFillMode::Alternate);
    // All outlines go out in one call so that the fill mode works across them and an inner outline
    // can cut a hole. Outlines of 4 and 3 points become one list of 7 points with counts 4 and 3.
    std::vector<Point> points;
    std::vector<std::int32_t> counts;
    for (const auto& outline : outlines) {
        auto p = toPoints(outline);
        points.insert(points.end(), p.begin(), p.end());
        counts.push_back(static_cast<std::int32_t>(p.size()));
    }
    canvas_.polyPolygon(points, counts);
}

void CanvasMetafileDevice::rectangle(const QRect& r, const MetafilePen& pen,
                                     const MetafileBrush& brush) {
    use(pen, brush);
    canvas_.rectangle(toRect(r));
}

void CanvasMetafileDevice::ellipse(const QRect& r, const MetafilePen& pen,
                                   const MetafileBrush& brush) {
    use(pen, brush);
    canvas_.ellipse(toRect(r));
}

void CanvasMetafileDevice::roundRect(const QRect& r, QSize corner, const MetafilePen& pen,
                                     const MetafileBrush& brush) {
    use(pen, brush);
    canvas_.roundRect(toRect(r), Size{corner.width(), corner.height()});
}

void CanvasMetafileDevice::fillRect(const QRect& r, Color color) {
    canvas_.fillRect(toRect(r), Brush{BrushStyle::Solid, color, {}});
}

void CanvasMetafileDevice::text(const MetafileText& text, const LogFont& font) {
    canvas_.setFont(font);
    canvas_.setTextColor(text.color);
    canvas_.setBackgroundMode(text.opaqueBackground ? BackgroundMode::Opaque
                                                    : BackgroundMode::Transparent);
    canvas_.setBackgroundColor(text.background);
    canvas_.setTextAlign(text.align);
    std::optional<Rect> rect;
    // The rectangle is passed only when an option uses it; otherwise the canvas receives an empty
    // optional.
    if (text.options & (TextOutOption::Opaque | TextOutOption::Clipped)) rect = toRect(text.rect);
    // The length counts UTF-16 code units, so a surrogate pair takes two places.
    std::u16string units(reinterpret_cast<const char16_t*>(text.text.utf16()),
                         static_cast<std::size_t>(text.text.size()));
    std::vector<std::int32_t> dx(text.advances.begin(), text.advances.end());
    // Only these three option bits are let through; other bits of the metafile's options are
    // dropped here.
    canvas_.extTextOutW(
        text.reference.x(), text.reference.y(),
        text.options & (TextOutOption::Opaque | TextOutOption::Clipped | TextOutOption::RtlReading),
        rect, units, dx);
}

void CanvasMetafileDevice::image(const QRect& target, const QImage& image, const QRect& source) {
    canvas_.stretchDIBits(toRect(target), image, toRect(source), RasterOp::SrcCopy);
}

}  // namespace fr
