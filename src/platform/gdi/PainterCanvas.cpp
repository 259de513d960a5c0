/*
 * Turns canvas records into QPainter calls while keeping the platform's pixel rules. execute skips
 * state records, brings the painter's clip up to date and hands a drawing record to a helper,
 * which reads pen, brush, font and transform from state() and works out device pixels itself.
 * One-pixel outlines are mostly built from filled runs of pixels, wider ones go to Qt's stroker.
 * The composition mode is shared painter state: a helper that changes it puts SourceOver back,
 * since later calls rely on that default. The painter must outlive the canvas, whose destructor
 * restores it.
 */
#include "platform/gdi/PainterCanvas.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPaintEngine>
#include <cmath>

#include "platform/gdi/DeviceFont.h"
#include "platform/gdi/DeviceMapping.h"
#include "platform/gdi/Overloaded.h"
#include "platform/gdi/PixelLine.h"
#include "platform/gdi/TextLayout.h"

namespace fr {
namespace {

constexpr double kMaxPenPixels = 32767;  // the widest pen Qt takes

// Black and White share CopyPen's mode because beginPenMode swaps the colour itself. Nop gives no
// mode, which callers take as nothing to draw.
std::optional<QPainter::CompositionMode> compositionFor(PenMode mode) {
    switch (mode) {
        case PenMode::CopyPen:
        case PenMode::Black:
        case PenMode::White:
            return QPainter::CompositionMode_SourceOver;
        case PenMode::NotCopyPen:
            return QPainter::RasterOp_NotSource;
        case PenMode::XorPen:
            return QPainter::RasterOp_SourceXorDestination;
        case PenMode::NotXorPen:
            return QPainter::RasterOp_NotSourceXorDestination;
        case PenMode::MergePen:
            return QPainter::RasterOp_SourceOrDestination;
        case PenMode::MaskPen:
            return QPainter::RasterOp_SourceAndDestination;
        case PenMode::NotMergePen:
            return QPainter::RasterOp_NotSourceAndNotDestination;
        case PenMode::NotMaskPen:
            return QPainter::RasterOp_NotSourceOrNotDestination;
        case PenMode::MaskNotPen:
            return QPainter::RasterOp_NotSourceAndDestination;
        case PenMode::MaskPenNot:
            return QPainter::RasterOp_SourceAndNotDestination;
        case PenMode::MergeNotPen:
            return QPainter::RasterOp_NotSourceOrDestination;
        case PenMode::MergePenNot:
            return QPainter::RasterOp_SourceOrNotDestination;
        case PenMode::Not:
            return QPainter::RasterOp_NotDestination;
        case PenMode::Nop:
            return std::nullopt;
    }
    return QPainter::CompositionMode_SourceOver;
}

// Covers operations that combine the image with the destination, such as SrcAnd, which keeps the
// bits set in both. An empty result sends drawImage to drawPatBlt, which paints without the image.
std::optional<QPainter::CompositionMode> compositionFor(std::uint32_t rop) {
    switch (rop) {
        case RasterOp::SrcCopy:
            return QPainter::CompositionMode_Source;
        case RasterOp::SrcPaint:
            return QPainter::RasterOp_SourceOrDestination;
        case RasterOp::SrcAnd:
            return QPainter::RasterOp_SourceAndDestination;
        case RasterOp::SrcInvert:
            return QPainter::RasterOp_SourceXorDestination;
        case RasterOp::SrcErase:
            return QPainter::RasterOp_SourceAndNotDestination;
        case RasterOp::NotSrcCopy:
            return QPainter::RasterOp_NotSource;
        case RasterOp::NotSrcErase:
            return QPainter::RasterOp_NotSourceAndNotDestination;
        case RasterOp::MergePaint:
            return QPainter::RasterOp_NotSourceOrDestination;
        default:
            return std::nullopt;
    }
}

bool isDashed(PenStyle style) {
    return !PixelLine::dashPattern(style).empty();
}

}  // namespace

DeviceInfo PainterCanvas::deviceInfoFor(QPainter& painter) {
    DeviceInfo info;
    QPaintDevice* device = painter.device();
    QPaintEngine* engine = painter.paintEngine();
    if (!device) return info;
    info.widthPixels = device->width();
    info.heightPixels = device->height();
    int type = device->devType();
    QPaintEngine::Type engineType = engine ? engine->type() : QPaintEngine::Raster;
    // A PDF engine counts as a printer whatever its device type, so this test comes first.
    // Printers report the device's own resolution; the other kinds keep DeviceInfo's default
    // pixels per inch.
    if (type == QInternal::Printer || engineType == QPaintEngine::Pdf) {
        info.kind = DeviceKind::Printer;
        info.pixelsPerInchX = device->logicalDpiX();
        info.pixelsPerInchY = device->logicalDpiY();
    } else if (type == QInternal::Picture || engineType == QPaintEngine::Picture) {
        info.kind = DeviceKind::Metafile;
    } else if (type == QInternal::Widget) {
        info.kind = DeviceKind::Screen;
    } else {
        info.kind = DeviceKind::Memory;
    }
    return info;
}

PainterCanvas::PainterCanvas(QPainter& painter) : PainterCanvas(painter, deviceInfoFor(painter)) {}

PainterCanvas::PainterCanvas(QPainter& painter, const DeviceInfo& device)
    : Canvas(device), painter_(painter) {
    QPaintEngine* engine = painter_.paintEngine();
    raster_ = engine && engine->type() == QPaintEngine::Raster;
    // Pairs with restore() in the destructor, which undoes hints, brush origin and clip together.
    // Saves made later must be balanced before then.
    painter_.save();
    // Kept because drawText replaces the world transform and has to build on the caller's.
    // baseClip_ likewise is the limit that syncClip must not widen.
    base_ = painter_.worldTransform();
    if (painter_.hasClipping()) baseClip_ = painter_.clipRegion();
    if (engine && !engine->systemClip().isEmpty()) {
        // The system clip is in the device's pixels; a child widget paints into its
        // window's buffer at its offset, which only the device transform holds.
        QRegion system = engine->systemClip();
        bool invertible = false;
        // The inverse moves the clip from device pixels to the coordinates the canvas draws in.
        // For a widget at (30, 40) in its window's buffer, with no other transform, a system clip
        // starting at (30, 40) becomes one starting at (0, 0).
        QTransform inverse = painter_.deviceTransform().inverted(&invertible);
        if (invertible) system = inverse.map(system);
        systemClip_ = Region::fromQRegion(system);
    }
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setBrushOrigin(0, 0);
}

PainterCanvas::~PainterCanvas() {
    painter_.restore();
}

std::optional<Region> PainterCanvas::systemClip() const {
    return systemClip_;
}

// --- Helpers --------------------------------------------------------------------------

void PainterCanvas::syncClip() {
    const std::optional<Region>& clip = state().clip;
    // The flag is needed besides the comparison: before the first call appliedClip_ can equal an
    // absent clip although nothing has been set on the painter yet.
    if (clipApplied_ && appliedClip_ == clip) return;
    if (baseClip_) {
        // The caller's clip is set afresh and then narrowed. Intersecting with the clip left from
        // last time would let the area shrink but not grow again.
        painter_.setClipRegion(*baseClip_);
        if (clip) painter_.setClipRegion(clip->toQRegion(), Qt::IntersectClip);
    } else if (clip) {
        painter_.setClipRegion(clip->toQRegion());
    } else {
        painter_.setClipping(false);
    }
    appliedClip_ = clip;
    clipApplied_ = true;
}

// Spans and fills are cut to this box so that far-off parts cost nothing. It is the bounding box
// of the clip, so the painter's own clip still does the exact cutting; without a clip it spans the
// device coordinate limits.
Rect PainterCanvas::drawingBounds() const {
    std::optional<Region> area = effectiveClip();
    if (area) return area->boundingRect();
    return Rect{-kDeviceCoordinateLimit, -kDeviceCoordinateLimit, kDeviceCoordinateLimit,
                kDeviceCoordinateLimit};
}

// Sets the composition for the current pen mode and may replace color. On false nothing was
// changed and the caller returns without drawing; on true it must call endPenMode when done.
// Engines other than raster get plain SourceOver in place of the bitwise operations.
bool PainterCanvas::beginPenMode(QColor& color) {
    PenMode mode = state().penMode;
    std::optional<QPainter::CompositionMode> composition = compositionFor(mode);
    if (!composition) return false;
    if (mode == PenMode::Black) color = Qt::black;
    if (mode == PenMode::White) color = Qt::white;
    painter_.setCompositionMode(raster_ ? *composition : QPainter::CompositionMode_SourceOver);
    return true;
}

void PainterCanvas::endPenMode() {
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// True for rotation or shear, a quarter turn included (m11 is 0 there, m12 is not). Two mapped
// corners then no longer describe a rectangle in general, so callers map all four or transform a
// finished path.
bool PainterCanvas::transformTurns() const {
    const QTransform& t = state().transform;
    return t.m12() != 0 || t.m21() != 0;
}

double PainterCanvas::penWidthPixels() const {
    const Pen& pen = state().pen;
    if (pen.cosmetic || pen.width <= 0) return 1;
    const QTransform& t = state().transform;
    // The square root of the area factor gives one scale for both axes: a pen of width 3 under a
    // transform of 2 by 8 has determinant 16, scale 4 and 12 pixels.
    double scale = std::sqrt(std::abs(t.determinant()));
    // Wider than any device is as wide as Qt's pens go.
    double width = std::round(pen.width * scale);
    // A result such as 0.3, rounded to 0, still draws one pixel. Infinite and NaN widths take the
    // maximum without reaching clamp, which cannot order NaN.
    return std::isfinite(width) ? std::clamp(width, 1.0, double(kMaxPenPixels)) : kMaxPenPixels;
}

// The width is compared in device pixels, so the same pen may be Pixels at one scale and Stroke at
// another.
PainterCanvas::Outline PainterCanvas::outlineKind() const {
    if (state().pen.style == PenStyle::Clear) return Outline::None;
    return penWidthPixels() > 1 ? Outline::Stroke : Outline::Pixels;
}

// The colour set here is the pen's own; callers overwrite it with the one from beginPenMode, or
// the Black and White modes would be lost. Dashes are set on the hairline branch alone, so a wider
// pen strokes solid whatever its style.
QPen PainterCanvas::strokePen() const {
    const Pen& pen = state().pen;
    double width = penWidthPixels();
    QPen result(toQColor(pen.color));
    if (width <= 1) {
        // A hairline: one device pixel on every device (a width of 1 would cover two
        // pixels on renderers that paint every pixel a shape touches).
        result.setWidth(0);
        result.setCosmetic(true);
        std::span<const int> dashes = PixelLine::dashPattern(pen.style);
        if (!dashes.empty()) result.setDashPattern(QList<qreal>(dashes.begin(), dashes.end()));
        result.setCapStyle(Qt::FlatCap);
        return result;
    }
    result.setWidthF(width);
    result.setCapStyle(pen.cap == PenCap::Round    ? Qt::RoundCap
                       : pen.cap == PenCap::Square ? Qt::SquareCap
                                                   : Qt::FlatCap);
    result.setJoinStyle(pen.join == PenJoin::Round   ? Qt::RoundJoin
                        : pen.join == PenJoin::Bevel ? Qt::BevelJoin
                                                     : Qt::MiterJoin);
    return result;
}

QBrush PainterCanvas::fillBrush(const Brush& brush) const {
    QColor color = toQColor(brush.color);
    switch (brush.style) {
        case BrushStyle::Solid:
            return QBrush(color);
        case BrushStyle::Clear:
            return QBrush(Qt::NoBrush);
        case BrushStyle::Horizontal:
            return QBrush(color, Qt::HorPattern);
        case BrushStyle::Vertical:
            return QBrush(color, Qt::VerPattern);
        case BrushStyle::ForwardDiagonal:
            return QBrush(color, Qt::FDiagPattern);
        case BrushStyle::BackwardDiagonal:
            return QBrush(color, Qt::BDiagPattern);
        case BrushStyle::Cross:
            return QBrush(color, Qt::CrossPattern);
        case BrushStyle::DiagonalCross:
            return QBrush(color, Qt::DiagCrossPattern);
        case BrushStyle::Pattern:
            return brush.pattern.isNull() ? QBrush(color) : QBrush(brush.pattern);
    }
    return QBrush(color);
}

// Hatch gaps and dash gaps drawn by Qt take the background colour in opaque mode.
void PainterCanvas::prepareBackground() {
    bool opaque = state().backgroundMode == BackgroundMode::Opaque;
    painter_.setBackgroundMode(opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    painter_.setBackground(QBrush(toQColor(state().backgroundColor)));
}

QPoint PainterCanvas::toDevice(Point point) const {
    return mapToDevice(state().transform, point);
}

Rect PainterCanvas::toDevice(const Rect& rect) const {
    return mapToDevice(state().transform, rect);
}

// --- Lines ----------------------------------------------------------------------------

// One-pixel lines through the points, the last point not drawn (unless closed, where the
// figure ends where it began).
void PainterCanvas::drawSegments(std::span<const Point> points, bool closed) {
    if (points.size() < 2 && !closed) return;
    std::vector<QPoint> device;
    device.reserve(points.size() + 1);
    for (Point p : points)
        device.push_back(toDevice(p));
    // A segment leaves out its last pixel and the next one begins there, so the closed loop paints
    // a corner once. In XorPen mode a second painting would undo the first.
    if (closed && !device.empty()) device.push_back(device.front());
    drawDeviceSegments(device);
}

// One-pixel lines from point to point in device pixels, the last point not drawn.
void PainterCanvas::drawDeviceSegments(const std::vector<QPoint>& device) {
    QColor penColor = toQColor(state().pen.color);
    if (!beginPenMode(penColor)) return;
    const bool opaque = state().backgroundMode == BackgroundMode::Opaque;
    const QColor gapColor = toQColor(state().backgroundColor);
    const PenStyle style = state().pen.style;
    const Rect bounds = drawingBounds();

    if (!raster_ && !isDashed(style)) {
        // Vector devices: solid lines as shapes. Axis-parallel runs stay exact rectangles.
        painter_.setPen(Qt::NoPen);
        for (std::size_t i = 0; i + 1 < device.size(); ++i) {
            QPoint a = device[i], b = device[i + 1];
            // Also keeps steps below from being zero, which would divide by zero.
            if (a == b) continue;
            if (a.y() == b.y() || a.x() == b.x()) {
                // The end pixel is left out in either direction: from x 10 to 14 the run is 10 to
                // 13, from 14 to 10 it is 11 to 14. QRect takes both corners as inclusive, hence
                // the shifts by one.
                QRect run = a.y() == b.y() ? QRect(QPoint(std::min(a.x(), b.x() + 1), a.y()),
                                                   QPoint(std::max(a.x(), b.x() - 1), a.y()))
                                           : QRect(QPoint(a.x(), std::min(a.y(), b.y() + 1)),
                                                   QPoint(a.x(), std::max(a.y(), b.y() - 1)));
                painter_.fillRect(run, penColor);
            } else {
                // A hairline between the centres of the first and the last pixel the
                // platform sets: renderers draw it one device pixel wide at any scale.
                QPen hairline(penColor, 0);
                hairline.setCosmetic(true);
                painter_.setPen(hairline);
                QPointF d(b - a);
                // The longer axis gives the number of pixels, and the line stops one step short to
                // leave out the end. From (0, 0) to (4, 2) there are 4 steps, so it ends three
                // quarters along, at (3, 1.5) plus the half pixel.
                double steps = std::max(std::abs(d.x()), std::abs(d.y()));
                QPointF half(0.5, 0.5);
                painter_.drawLine(QPointF(a) + half, QPointF(a) + d * ((steps - 1) / steps) + half);
                painter_.setPen(Qt::NoPen);
            }
        }
        endPenMode();
        return;
    }

    // Raster devices, and dashed lines on other devices, are built from runs of pixels. A
    // horizontal span at x 5 with length 4 fills pixels 5 to 8 of its row. Gap spans are painted
    // in the background colour in opaque mode and skipped otherwise.
    PixelLine line(style);
    auto sink = [&](const LineSpan& span) {
        if (!span.on && !opaque) return;
        QRect r(span.x, span.y, span.horizontal ? span.length : 1,
                span.horizontal ? 1 : span.length);
        painter_.fillRect(r, span.on ? penColor : gapColor);
    };
    for (std::size_t i = 0; i + 1 < device.size(); ++i)
        line.draw(Point{device[i].x(), device[i].y()}, Point{device[i + 1].x(), device[i + 1].y()},
                  bounds, sink);
    endPenMode();
}

void PainterCanvas::drawPolyline(std::span<const Point> points, bool closed) {
    switch (outlineKind()) {
        case Outline::None:
            return;
        case Outline::Pixels:
            drawSegments(points, closed);
            return;
        case Outline::Stroke:
            break;
    }
    if (points.empty()) return;
    QColor color = toQColor(state().pen.color);
    if (!beginPenMode(color)) return;
    QPen pen = strokePen();
    pen.setColor(color);
    painter_.setPen(pen);
    // Without this, drawPolygon would also fill the closed figure with the brush set last.
    painter_.setBrush(Qt::NoBrush);
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    // Pixel centres lie at half coordinates, so the shift centres the stroke on the pixel the
    // point names.
    for (Point p : points)
        polygon.append(QPointF(toDevice(p)) + QPointF(0.5, 0.5));
    // A polyline needs two points, so a single one is doubled into a line of no length.
    if (polygon.size() == 1) polygon.append(polygon.front());
    if (closed)
        painter_.drawPolygon(polygon);
    else
        painter_.drawPolyline(polygon);
    endPenMode();
}

// Qt's own stroke for curves, at pixel centres: one-pixel pens cosmetic with the dashes.
// Curves: one-pixel pens on bitmaps follow the flattened curve with the line rule, so
// dashes and end points behave as on straight lines; otherwise Qt strokes the curve.
void PainterCanvas::strokePathPixels(const QPainterPath& path) {
    Outline outline = outlineKind();
    if (outline == Outline::None) return;
    // Dashed curves go this way on vector devices too. A path may hold several figures; they are
    // drawn one at a time so that no line joins them.
    if (outline == Outline::Pixels && (raster_ || isDashed(state().pen.style))) {
        for (const QPolygonF& figure : path.toSubpathPolygons()) {
            std::vector<QPoint> device;
            device.reserve(static_cast<std::size_t>(figure.size()));
            for (QPointF p : figure) {
                QPoint q(limitDeviceCoordinate(roundHalfEven64(p.x())),
                         limitDeviceCoordinate(roundHalfEven64(p.y())));
                // Flattened points can lie closer than a pixel: (4.2, 7.1) and (4.4, 7.3) both
                // round to (4, 7), and the repeat is dropped. A figure that shrinks to one pixel
                // this way is not drawn.
                if (device.empty() || device.back() != q) device.push_back(q);
            }
            if (device.size() >= 2) drawDeviceSegments(device);
        }
        return;
    }
    QColor color = toQColor(state().pen.color);
    if (!beginPenMode(color)) return;
    prepareBackground();
    QPen pen = strokePen();
    pen.setColor(color);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    // The half-pixel shift is applied here, so callers pass the path unshifted.
    painter_.drawPath(path.translated(0.5, 0.5));
    endPenMode();
}

// --- Areas ----------------------------------------------------------------------------

void PainterCanvas::fillPath(const QPainterPath& path, const Brush& brush, bool usePenMode) {
    if (brush.style == BrushStyle::Clear) return;
    // Fills take the pen mode's composition but not its colour: Black and White leave the brush as
    // it is. Nop suppresses the fill.
    QColor unused;
    if (usePenMode && !beginPenMode(unused)) return;
    prepareBackground();
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(fillBrush(brush));
    painter_.drawPath(path);
    painter_.setBrush(Qt::NoBrush);
    if (usePenMode) endPenMode();
}

void PainterCanvas::fillDeviceRect(const Rect& rect, const Brush& brush) {
    if (rect.isEmpty() || brush.style == BrushStyle::Clear) return;
    // Pen mode plays no part here: FillRect, FillRegion and the default pattern blit paint with
    // the default composition.
    Rect r = rect.intersected(drawingBounds());
    if (r.isEmpty()) return;
    prepareBackground();
    painter_.fillRect(toQRect(r), fillBrush(brush));
}

void PainterCanvas::drawRectangle(const Rect& logical) {
    if (transformTurns()) {
        Point corners[] = {{logical.left, logical.top},
                           {logical.right, logical.top},
                           {logical.right, logical.bottom},
                           {logical.left, logical.bottom}};
        QPainterPath path;
        QPolygonF polygon;
        for (Point p : corners)
            polygon.append(QPointF(toDevice(p)));
        path.addPolygon(polygon);
        path.closeSubpath();
        fillPath(path, state().brush, true);
        // drawPolyline maps its points itself, so it gets the logical corners, not the mapped ones
        // used for the fill.
        drawPolyline(corners, true);
        return;
    }
    Rect r = toDevice(logical);
    if (r.isEmpty()) return;
    Outline outline = outlineKind();
    // Without a pen the filled area is one pixel smaller each way, as on the platform.
    Rect interior = outline == Outline::None ? Rect{r.left, r.top, r.right - 1, r.bottom - 1} : r;
    double width = penWidthPixels();
    if (outline == Outline::Stroke && state().pen.style == PenStyle::InsideFrame) {
        // Half the pen width moves the frame inward so that the stroke stays inside the box. For a
        // box from 0 to 20 and a 5-pixel pen the inset is 2, giving 2 to 18; the stroke runs along
        // 2.5 and 17.5 and covers 0 to 20. The fill shrinks with it.
        std::int32_t inset = static_cast<std::int32_t>(width) / 2;
        r = Rect{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
        interior = r;
        if (r.isEmpty()) return;
    }
    if (!interior.isEmpty() && state().brush.style != BrushStyle::Clear) {
        QPainterPath area;
        area.addRect(toQRect(interior.intersected(drawingBounds())));
        fillPath(area, state().brush, true);
    }
    Point corners[] = {
        {r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
    // The corners are device pixels already: the outline runs through them.
    if (outline == Outline::Pixels) {
        // All four corners coincide here and the loop would have no length. One step to the right,
        // whose end pixel is left out, sets exactly the one pixel.
        if (r.width() == 1 && r.height() == 1) {
            drawDeviceSegments({QPoint(r.left, r.top), QPoint(r.left + 1, r.top)});
            return;
        }
        std::vector<QPoint> loop;
        for (Point p : corners)
            loop.emplace_back(p.x, p.y);
        loop.push_back(loop.front());
        drawDeviceSegments(loop);
    } else if (outline == Outline::Stroke) {
        QColor color = toQColor(state().pen.color);
        if (!beginPenMode(color)) return;
        QPen pen = strokePen();
        pen.setColor(color);
        painter_.setPen(pen);
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(
            QRectF(QPointF(r.left + 0.5, r.top + 0.5), QPointF(r.right - 0.5, r.bottom - 0.5)));
        endPenMode();
    }
}

// Ellipses, arcs, pies, chords and rounded rectangles: the box runs through the centres of
// the outline's pixels, so the right and bottom edges are excluded.
QPainterPath PainterCanvas::shapePath(const record::Arc* arc, const Rect& logical,
                                      std::optional<Size> corner) const {
    QRectF box;
    QTransform extra;
    // A turned box cannot be held in a QRectF, so the path is then built in logical units and
    // extra maps it at the end. Otherwise the box is mapped first and extra stays the identity,
    // which lets both cases share the code below.
    if (transformTurns()) {
        Rect n = logical.normalized();
        box = QRectF(QPointF(n.left, n.top), QPointF(n.right, n.bottom));
        extra = state().transform;
    } else {
        Rect r = toDevice(logical);
        box = QRectF(QPointF(r.left, r.top), QPointF(r.right - 1, r.bottom - 1));
    }
    QPainterPath path;
    // A device box one pixel wide has width 0 here and passes; an empty one has width -1 and gives
    // an empty path.
    if (box.width() < 0 || box.height() < 0) return path;
    if (corner) {
        // corner holds the full width and height of the corner ellipse, hence the halving. A cx of
        // 20 at scale 2 gives a radius of 20 pixels, limited to 15 in a box 30 wide. The absolute
        // value covers a mirrored axis, where the scale is negative.
        double cx = std::abs(corner->cx * (transformTurns() ? 1.0 : state().transform.m11())) / 2;
        double cy = std::abs(corner->cy * (transformTurns() ? 1.0 : state().transform.m22())) / 2;
        path.addRoundedRect(box, std::min(cx, box.width() / 2), std::min(cy, box.height() / 2));
        return extra.map(path);
    }
    if (!arc) {
        path.addEllipse(box);
        return extra.map(path);
    }
    // Angles of the rays through the two points, turned into the ellipse's parameter
    // (Qt measures along the ellipse, the platform along the ray).
    auto rayPoint = [&](Point p) {
        // The points must be in the same units as box: logical when extra maps the path later,
        // device pixels otherwise.
        if (transformTurns()) return QPointF(p.x, p.y);
        return QPointF(toDevice(p));
    };
    QPointF centre = box.center();
    double rx = box.width() / 2;
    double ry = box.height() / 2;
    auto parameter = [&](QPointF p) {
        double dx = p.x() - centre.x();
        double dy = centre.y() - p.y();
        // Weighting by the opposite radius turns the ray's angle into the ellipse's parameter.
        // With rx 20, ry 10 and a point 10 right and 10 up, the ray stands at 45 degrees, but
        // atan2(200, 100) gives about 63.4.
        double angle = std::atan2(dy * rx, dx * ry);
        return angle * 180.0 / M_PI;
    };
    double start = parameter(rayPoint(arc->start));
    double end = parameter(rayPoint(arc->end));
    double sweep = end - start;
    // The sweep must carry the sign of the direction. From 90 to 0 degrees the difference is -90,
    // kept for clockwise and raised to 270 for counter-clockwise. Equal angles give a full turn
    // instead of nothing.
    bool clockwise = state().arcDirection == ArcDirection::Clockwise;
    if (!clockwise) {
        while (sweep <= 0)
            sweep += 360;
    } else {
        while (sweep >= 0)
            sweep -= 360;
    }
    switch (arc->kind) {
        case record::ArcKind::Arc:
            path.arcMoveTo(box, start);
            path.arcTo(box, start, sweep);
            break;
        case record::ArcKind::ArcTo: {
            QPointF from = transformTurns() ? QPointF(state().position.x, state().position.y)
                                            : QPointF(toDevice(state().position));
            path.moveTo(from);
            // A separate path finds the arc's start point, since arcMoveTo on path itself would
            // begin a new figure and lose the line from the current position.
            QPainterPath arcPath;
            arcPath.arcMoveTo(box, start);
            path.lineTo(arcPath.currentPosition());
            path.arcTo(box, start, sweep);
            break;
        }
        case record::ArcKind::Pie:
            // Starting at the centre, arcTo adds the first radius and closeSubpath the second. A
            // chord starts on the arc, so closing it adds one straight edge.
            path.moveTo(centre);
            path.arcTo(box, start, sweep);
            path.closeSubpath();
            break;
        case record::ArcKind::Chord:
            path.arcMoveTo(box, start);
            path.arcTo(box, start, sweep);
            path.closeSubpath();
            break;
    }
    return extra.map(path);
}

// fill is false for open arcs. The stroke gets the path unshifted because strokePathPixels adds
// the half pixel itself; shifting it here would offset it twice.
void PainterCanvas::drawShape(const QPainterPath& path, bool fill) {
    if (fill) {
        // The interior up to the outline's pixel centres, the outline drawn over it.
        fillPath(path.translated(0.5, 0.5), state().brush, true);
    }
    strokePathPixels(path);
}

// --- Images ---------------------------------------------------------------------------

void PainterCanvas::drawImage(const record::StretchDIBits& r) {
    if (r.image.isNull()) return;
    QPoint a = toDevice(Point{r.dest.left, r.dest.top});
    QPoint b = toDevice(Point{r.dest.right, r.dest.bottom});
    Rect source = r.source.normalized().intersected(Rect{0, 0, r.image.width(), r.image.height()});
    if (source.isEmpty() || a.x() == b.x() || a.y() == b.y()) return;
    std::optional<QPainter::CompositionMode> composition = compositionFor(r.rop);
    if (!composition) {
        drawPatBlt(record::PatBlt{r.dest, r.rop});
        return;
    }
    // Reversed edges ask for mirroring, and two reversals cancel out. A destination from 100 to 50
    // with a source from 0 to 20 is mirrored; with a source from 20 to 0 it is not.
    bool mirrorX = (b.x() < a.x()) != (r.source.right < r.source.left);
    bool mirrorY = (b.y() < a.y()) != (r.source.bottom < r.source.top);
    QImage part = r.image.copy(toQRect(source));
    // The platform copies colours, not alpha.
    if (part.hasAlphaChannel()) part = part.convertToFormat(QImage::Format_RGB32);
    if (mirrorX || mirrorY) part = part.mirrored(mirrorX, mirrorY);
    // The far edge is exclusive while QRect's second corner is inclusive: edges 10 and 30 give
    // pixels 10 to 29, 20 wide.
    QRect target(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
    painter_.setRenderHint(QPainter::SmoothPixmapTransform,
                           state().stretchMode == StretchMode::Halftone);
    painter_.setCompositionMode(raster_ ? *composition : QPainter::CompositionMode_SourceOver);
    // Vector renderers paint every pixel an image touches: a hair inside the target edges
    // keeps it on the same pixels as on bitmaps.
    QRectF area(target);
    if (!raster_) area.adjust(0, 0, -0.01, -0.01);
    painter_.drawImage(area, part);
    endPenMode();
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

// Blackness and Whiteness ignore the brush. The two inverting operations depend on the pixels
// already there and draw nothing on engines other than raster. Any other code fills with the
// current brush.
void PainterCanvas::drawPatBlt(const record::PatBlt& r) {
    Rect rect = toDevice(r.rect).intersected(drawingBounds());
    if (rect.isEmpty()) return;
    QRect q = toQRect(rect);
    switch (r.rop) {
        case RasterOp::Blackness:
            painter_.fillRect(q, Qt::black);
            break;
        case RasterOp::Whiteness:
            painter_.fillRect(q, Qt::white);
            break;
        case RasterOp::DstInvert:
            if (!raster_) break;
            painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
            painter_.fillRect(q, Qt::black);
            endPenMode();
            break;
        case RasterOp::PatInvert:
            if (!raster_) break;
            painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            prepareBackground();
            painter_.fillRect(q, fillBrush(state().brush));
            endPenMode();
            break;
        default:
            fillDeviceRect(rect, state().brush);
            break;
    }
}

// --- Text -----------------------------------------------------------------------------

void PainterCanvas::drawText(const record::Text& r) {
    std::optional<TextLayout> own;
    // A layout already in play is used as it is; otherwise one is made here, and own keeps it
    // alive for the reference below.
    if (!textLayoutInPlay()) own = layoutText(r);
    const TextLayout& layout = own ? *own : *textLayoutInPlay();
    const DeviceFont& font = deviceFont();
    QColor background = toQColor(state().backgroundColor);
    // Painted before the text clip is set, so the rectangle appears even when that clip is empty
    // and no glyph is drawn.
    if (layout.opaqueRect) {
        Rect fill = layout.opaqueRect->intersected(drawingBounds());
        if (!fill.isEmpty()) painter_.fillRect(toQRect(fill), background);
    }
    // Clip, transform, pen and brush set from here on are undone by restore(), on the early return
    // too. syncClip depends on this, since appliedClip_ does not record the text clip.
    painter_.save();
    if (layout.clipRect) {
        if (layout.clipRect->isEmpty()) {
            painter_.restore();
            return;
        }
        painter_.setClipRect(toQRect(*layout.clipRect), Qt::IntersectClip);
    }
    // The box is in device pixels, so it has to be painted before the text frame replaces the
    // transform below.
    if (state().backgroundMode == BackgroundMode::Opaque && layout.width > 0) {
        QPainterPath box;
        box.addPolygon(layout.box);
        box.closeSubpath();
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(background);
        painter_.drawPath(box);
    }
    QColor color = toQColor(state().textColor);
    // The box is filled above; Qt's own opaque mode would fill its glyph boxes again.
    painter_.setBackgroundMode(Qt::TransparentMode);
    // The factors apply from left to right: text coordinates go through the layout's frame, then
    // through the transform the painter came with.
    painter_.setWorldTransform(layout.frame * base_);
    // The stretch acts on glyph shapes and positions alike: at 0.8 a glyph at x 100 lands at 80.
    if (font.stretch() != 1.0) painter_.scale(font.stretch(), 1.0);
    painter_.setPen(color);
    for (const TextLayout::Run& run : layout.runs) {
        QGlyphRun glyphs;
        glyphs.setRawFont(run.font);
        glyphs.setGlyphIndexes(run.glyphs);
        glyphs.setPositions(run.positions);
        painter_.drawGlyphRun(QPointF(0, 0), glyphs);
    }
    // Sets the frame again without the stretch, which would otherwise scale layout.width and make
    // the bars longer or shorter than that width.
    painter_.setWorldTransform(layout.frame * base_);
    auto line = [&](double offset, double thickness) {
        // Whole numbers keep the bar on pixel rows in unturned text: offset 2.4 and thickness 1.2
        // become 2 and 1. Drawn in the text's frame, the bar turns with it.
        QRectF bar(0, std::round(offset), static_cast<double>(layout.width), std::round(thickness));
        painter_.fillRect(bar, color);
    };
    if (state().font.underline) line(font.underlineOffset(), font.underlineThickness());
    if (state().font.strikeOut) line(font.strikeOutOffset(), font.strikeOutThickness());
    painter_.restore();
}

// --- Records --------------------------------------------------------------------------

void PainterCanvas::execute(const CanvasRecord& record) {
    // State records paint nothing here; later drawing reads their effect from state(). The clip is
    // applied that late too, so a series of clip changes costs one painter update.
    if (isStateRecord(record)) return;
    syncClip();
    std::visit(
        Overloaded{
            [&](const record::LineTo& r) {
                // The line starts at the position in state(), so this has to run while that still
                // holds the point before the line.
                Point points[] = {state().position, r.point};
                drawPolyline(points, false);
            },
            [&](const record::Polyline& r) { drawPolyline(r.points, false); },
            [&](const record::PolylineTo& r) {
                std::vector<Point> points{state().position};
                points.insert(points.end(), r.points.begin(), r.points.end());
                drawPolyline(points, false);
            },
            [&](const record::PolyPolyline& r) {
                std::size_t at = 0;
                for (std::int32_t count : r.counts) {
                    std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
                    // at stays within the number of points, so the subtraction cannot wrap. With 5
                    // points and counts 3 and 4, the first three are drawn, then 4 exceeds the 2
                    // left and the loop ends. A negative count is taken as 0.
                    if (n > r.points.size() - at) break;
                    drawPolyline(std::span(r.points).subspan(at, n), false);
                    at += n;
                }
            },
            [&](const record::Polygon& r) {
                record::PolyPolygon all{r.points, {static_cast<std::int32_t>(r.points.size())}};
                execute(all);
            },
            [&](const record::PolyPolygon& r) {
                // The figures go into one path so that the fill rule sees them together: with
                // odd-even filling, a figure inside another cuts a hole, which filling them one by
                // one would cover.
                QPainterPath area;
                area.setFillRule(state().polyFillMode == PolyFillMode::Winding ? Qt::WindingFill
                                                                               : Qt::OddEvenFill);
                std::size_t at = 0;
                std::vector<std::pair<std::size_t, std::size_t>> figures;
                for (std::int32_t count : r.counts) {
                    std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
                    if (n > r.points.size() - at) break;
                    QPolygonF polygon;
                    for (std::size_t i = at; i < at + n; ++i)
                        polygon.append(QPointF(toDevice(r.points[i])));
                    area.addPolygon(polygon);
                    area.closeSubpath();
                    figures.emplace_back(at, n);
                    at += n;
                }
                // Pixels whose centres lie inside are filled: left and top edges in, right
                // and bottom edges out; the outline then runs through the points.
                fillPath(area, state().brush, true);
                // Outlines follow the whole fill, so a later figure's interior cannot cover an
                // earlier outline.
                for (auto [first, n] : figures)
                    if (n >= 2) drawPolyline(std::span(r.points).subspan(first, n), true);
            },
            [&](const record::PolyBezier& r) {
                if (r.points.size() < 4) return;
                QPainterPath path(QPointF(toDevice(r.points[0])));
                // A curve takes three points after its start. With 6 points the first curve uses 1
                // to 3, and points 4 and 5 are ignored because a third is lacking.
                for (std::size_t i = 1; i + 2 < r.points.size(); i += 3)
                    path.cubicTo(QPointF(toDevice(r.points[i])), QPointF(toDevice(r.points[i + 1])),
                                 QPointF(toDevice(r.points[i + 2])));
                strokePathPixels(path);
            },
            [&](const record::PolyBezierTo& r) {
                if (r.points.size() < 3) return;
                // The current position stands in for the first point, so three points are enough
                // and counting starts at 0.
                QPainterPath path(QPointF(toDevice(state().position)));
                for (std::size_t i = 0; i + 2 < r.points.size(); i += 3)
                    path.cubicTo(QPointF(toDevice(r.points[i])), QPointF(toDevice(r.points[i + 1])),
                                 QPointF(toDevice(r.points[i + 2])));
                strokePathPixels(path);
            },
            [&](const record::Rectangle& r) { drawRectangle(r.rect); },
            [&](const record::RoundRect& r) {
                drawShape(shapePath(nullptr, r.rect, r.corner), true);
            },
            [&](const record::Ellipse& r) {
                drawShape(shapePath(nullptr, r.rect, std::nullopt), true);
            },
            [&](const record::Arc& r) {
                bool closed = r.kind == record::ArcKind::Pie || r.kind == record::ArcKind::Chord;
                drawShape(shapePath(&r, r.rect, std::nullopt), closed);
            },
            [&](const record::FillRect& r) {
                if (transformTurns()) {
                    Point corners[] = {{r.rect.left, r.rect.top},
                                       {r.rect.right, r.rect.top},
                                       {r.rect.right, r.rect.bottom},
                                       {r.rect.left, r.rect.bottom}};
                    QPolygonF polygon;
                    for (Point p : corners)
                        polygon.append(QPointF(toDevice(p)));
                    QPainterPath path;
                    path.addPolygon(polygon);
                    // Pen mode is off, as in fillDeviceRect, so a turned rectangle is combined
                    // with the destination like an upright one.
                    fillPath(path, r.brush, false);
                    return;
                }
                fillDeviceRect(toDevice(r.rect), r.brush);
            },
            [&](const record::FillRegion& r) {
                // The region's rectangles are taken as device pixels, so the transform is not
                // applied to them.
                for (const Rect& part : r.region.rects())
                    fillDeviceRect(part, r.brush);
            },
            [&](const record::DrawPath& r) {
                // The path is mapped without rounding to whole pixels, unlike the point lists
                // above. The fill rule comes from the canvas state and replaces the one stored in
                // the record's path.
                QPainterPath path = state().transform.map(r.path);
                path.setFillRule(state().polyFillMode == PolyFillMode::Winding ? Qt::WindingFill
                                                                               : Qt::OddEvenFill);
                if (r.fill) fillPath(path, state().brush, true);
                if (r.stroke) strokePathPixels(path);
            },
            [&](const record::SetPixel& r) {
                QPoint p = toDevice(r.point);
                // This test spares a call for pixels outside the box; the painter's clip decides
                // within it. Pen mode has no effect on a single pixel.
                if (!drawingBounds().contains(Point{p.x(), p.y()})) return;
                painter_.fillRect(QRect(p, QSize(1, 1)), toQColor(r.color));
            },
            [&](const record::PatBlt& r) { drawPatBlt(r); },
            [&](const record::StretchDIBits& r) { drawImage(r); },
            [&](const record::Text& r) { drawText(r); },
            [](const auto&) {},
        },
        record);
}

}  // namespace fr
