/*
 * Turns drawing calls in logical units into device-pixel calls, applying the current state on the
 * way. A coordinate passes through the window and viewport mapping, then the frame mapping, then
 * rounding and clamping, before a shape reaches the device with its pen and brush. The mapping is
 * worked out from the state at each call, so a change affects later drawing and nothing already
 * drawn. The clip is held in the state and also given to the device, so code that changes it must
 * follow with applyClip(). The frame axes and the fixed-viewport flag lie outside the saved
 * states, so restore() leaves them alone.
 */
#include "platform/graphics/MetafileDc.h"

#include <algorithm>
#include <cmath>

#include "platform/Rounding.h"

namespace fr {
namespace {

constexpr std::uint32_t kTaUpdateCp = 1;
constexpr std::uint32_t kPatCopy = 0x00F00021;
constexpr std::uint32_t kBlackness = 0x00000042;
constexpr std::uint32_t kWhiteness = 0x00FF0062;

int clampTo(double value, int limit) {
    return std::clamp(roundHalfEven(value), -limit, limit);
}

// Millimetres per logical unit of the metric mapping modes.
double millimetresPerUnit(int mode) {
    switch (mode) {
        case MetafileDc::MmLoMetric:
            return 0.1;
        case MetafileDc::MmHiMetric:
            return 0.01;
        case MetafileDc::MmLoEnglish:
            return 0.254;
        case MetafileDc::MmHiEnglish:
            return 0.0254;
        case MetafileDc::MmTwips:
            return 25.4 / 1440;
        // Zero marks a mode without a physical unit; the axis code then uses the extents or a
        // scale of 1.
        default:
            return 0;
    }
}

// A zero denominator gives 0 instead of infinity. The extent setters refuse that 0, so such a
// scaling call leaves both extents as they were.
double ratio(double num, double denom) {
    return denom == 0 ? 0 : num / denom;
}

}  // namespace

MetafileDc::MetafileDc(MetafileDevice& device, const QRect& dest) : device_(device), dest_(dest) {}

QRect MetafileDc::sourceRect(double x, double y, double width, double height) {
    return QRect(clampTo(x, kCoordinateLimit), clampTo(y, kCoordinateLimit),
                 clampTo(width, kCoordinateLimit), clampTo(height, kCoordinateLimit));
}

void MetafileDc::setReferenceMapping(Axis x, Axis y, double pixelsPerMmX, double pixelsPerMmY) {
    frameX_ = x;
    frameY_ = y;
    pixelsPerMmX_ = pixelsPerMmX;
    pixelsPerMmY_ = pixelsPerMmY;
}

void MetafileDc::setPlaceableMapping(const QRect& box) {
    // From here on the mapping mode and viewport setters do nothing, while the window can still be
    // moved and scaled.
    viewportFixed_ = true;
    state_.mapMode = MmAnisotropic;
    state_.viewportOrgX = dest_.left();
    state_.viewportOrgY = dest_.top();
    state_.viewportExtX = dest_.width();
    state_.viewportExtY = dest_.height();
    state_.windowOrgX = box.left();
    state_.windowOrgY = box.top();
    state_.windowExtX = box.width();
    state_.windowExtY = box.height();
}

void MetafileDc::setMapMode(int mode) {
    if (!viewportFixed_ && mode >= MmText && mode <= MmAnisotropic) state_.mapMode = mode;
}
void MetafileDc::setWindowOrg(double x, double y) {
    state_.windowOrgX = x;
    state_.windowOrgY = y;
}
void MetafileDc::setWindowExt(double cx, double cy) {
    if (cx == 0 || cy == 0) return;  // GDI refuses a zero extent
    state_.windowExtX = cx;
    state_.windowExtY = cy;
}
void MetafileDc::setViewportOrg(double x, double y) {
    if (viewportFixed_) return;
    state_.viewportOrgX = x;
    state_.viewportOrgY = y;
}
void MetafileDc::setViewportExt(double cx, double cy) {
    if (viewportFixed_ || cx == 0 || cy == 0) return;
    state_.viewportExtX = cx;
    state_.viewportExtY = cy;
}
void MetafileDc::offsetWindowOrg(double dx, double dy) {
    state_.windowOrgX += dx;
    state_.windowOrgY += dy;
}
void MetafileDc::offsetViewportOrg(double dx, double dy) {
    if (viewportFixed_) return;
    state_.viewportOrgX += dx;
    state_.viewportOrgY += dy;
}
void MetafileDc::scaleWindowExt(double xNum, double xDenom, double yNum, double yDenom) {
    setWindowExt(ratio(state_.windowExtX * xNum, xDenom), ratio(state_.windowExtY * yNum, yDenom));
}
void MetafileDc::scaleViewportExt(double xNum, double xDenom, double yNum, double yDenom) {
    setViewportExt(ratio(state_.viewportExtX * xNum, xDenom),
                   ratio(state_.viewportExtY * yNum, yDenom));
}

// Folds both mappings into one scale and offset. With window origin 100 and extent 1000, viewport
// origin 10 and extent 200, the scale is 0.2 and the offset 10 - 100 * 0.2 = -10, so x = 600 maps
// to 110 before the frame is applied.
MetafileDc::Axis MetafileDc::logicalAxisX() const {
    const State& s = state_;
    double scale = 1;
    if (double mm = millimetresPerUnit(s.mapMode); mm != 0) {
        scale = pixelsPerMmX_ * mm;
    } else if (s.mapMode == MmAnisotropic || s.mapMode == MmIsotropic) {
        scale = ratio(s.viewportExtX, s.windowExtX);
        if (s.mapMode == MmIsotropic) {
            // Isotropic mode gives both axes the smaller magnitude, and each keeps its own sign:
            // scales of 2 and -0.5 become 0.5 and -0.5.
            double other = std::abs(ratio(s.viewportExtY, s.windowExtY));
            scale = std::copysign(std::min(std::abs(scale), other), scale);
        }
    }
    return {scale * frameX_.scale,
            (s.viewportOrgX - s.windowOrgX * scale) * frameX_.scale + frameX_.offset};
}

// Works like logicalAxisX() apart from the metric sign. At 96 pixels per 25.4 mm, MmLoMetric gives
// about -0.378 pixels per unit, so with default origins and frame y = 100 lands at -38.
MetafileDc::Axis MetafileDc::logicalAxisY() const {
    const State& s = state_;
    double scale = 1;
    if (double mm = millimetresPerUnit(s.mapMode); mm != 0) {
        scale = -pixelsPerMmY_ * mm;  // the metric modes count upwards
    } else if (s.mapMode == MmAnisotropic || s.mapMode == MmIsotropic) {
        scale = ratio(s.viewportExtY, s.windowExtY);
        if (s.mapMode == MmIsotropic) {
            double other = std::abs(ratio(s.viewportExtX, s.windowExtX));
            scale = std::copysign(std::min(std::abs(scale), other), scale);
        }
    }
    return {scale * frameY_.scale,
            (s.viewportOrgY - s.windowOrgY * scale) * frameY_.scale + frameY_.offset};
}

QPoint MetafileDc::toDevice(double x, double y) const {
    return {clampTo(logicalAxisX().map(x), kCoordinateLimit),
            clampTo(logicalAxisY().map(y), kCoordinateLimit)};
}

QRect MetafileDc::toDevice(double left, double top, double right, double bottom) const {
    QPoint a = toDevice(left, top);
    QPoint b = toDevice(right, bottom);
    // QRect's corner constructor includes its second point, hence the - 1: edges 0 and 10 give
    // pixels 0 to 9, width 10. Sorting first lets flipped axes and swapped edges through, and
    // equal edges give an empty rectangle.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
}

// Skips the window and viewport, because the point is already in reference-device pixels.
QPoint MetafileDc::referenceToDevice(double x, double y) const {
    return {clampTo(frameX_.map(x), kCoordinateLimit), clampTo(frameY_.map(y), kCoordinateLimit)};
}

int MetafileDc::widthToDevice(double w) const {
    return clampTo(std::abs(w * logicalAxisX().scale), kCoordinateLimit);
}

// Keeps the sign of h, unlike widthToDevice(), because a font height's sign carries meaning in
// GDI. Callers that need a plain size take the absolute value.
int MetafileDc::heightToDevice(double h) const {
    return clampTo(h * std::abs(logicalAxisY().scale), kCoordinateLimit);
}

void MetafileDc::save() {
    // Beyond kMaxSavedStates the call does nothing, which bounds the memory a metafile can claim.
    if (saved_.size() < kMaxSavedStates) saved_.push_back(state_);
}

// With three states saved, -1 brings back the third and leaves two on the stack, while 2 brings
// back the second and leaves one. The restored state and those above it are dropped; zero or a
// number beyond the depth changes nothing.
void MetafileDc::restore(int relative) {
    std::size_t depth = saved_.size();
    std::size_t keep;
    // Widened to 64 bits before negating, since the lowest int has no positive counterpart.
    if (relative < 0 && static_cast<std::size_t>(-static_cast<std::int64_t>(relative)) <= depth) {
        keep = depth - static_cast<std::size_t>(-static_cast<std::int64_t>(relative));
    } else if (relative > 0 && static_cast<std::size_t>(relative) <= depth) {
        keep = static_cast<std::size_t>(relative) - 1;
    } else {
        return;
    }
    state_ = std::move(saved_[keep]);
    saved_.resize(keep);
    // The device still holds the clip of the state just replaced.
    applyClip();
}

// The object is copied into the state, so save() and restore() carry it. OtherObject matches no
// branch.
void MetafileDc::select(const GdiObject& object) {
    if (auto* pen = std::get_if<LogicalPen>(&object)) state_.pen = *pen;
    if (auto* brush = std::get_if<MetafileBrush>(&object)) state_.brush = *brush;
    if (auto* font = std::get_if<LogFont>(&object)) state_.font = *font;
}

void MetafileDc::applyClip() {
    device_.setClip(state_.clip ? &*state_.clip : nullptr);
}

void MetafileDc::intersectClip(double left, double top, double right, double bottom) {
    // Starting from the destination when no clip is set keeps the result inside it.
    state_.clip = clipOrDestination() & QRegion(toDevice(left, top, right, bottom));
    applyClip();
}

void MetafileDc::excludeClip(double left, double top, double right, double bottom) {
    state_.clip = clipOrDestination() - QRegion(toDevice(left, top, right, bottom));
    applyClip();
}

void MetafileDc::selectClip(const QRegion* region, int mode) {
    if (!region) {
        if (mode == 5) {
            state_.clip.reset();
            applyClip();
        }
        return;
    }
    // Cut to the destination first, so that even OR, XOR and COPY cannot take the clip outside it.
    QRegion within = *region & QRegion(dest_);
    switch (mode) {
        case 1:
            state_.clip = clipOrDestination() & within;
            break;
        case 2:
            state_.clip = clipOrDestination() | within;
            break;
        case 3:
            state_.clip = clipOrDestination() ^ within;
            break;
        case 4:
            state_.clip = clipOrDestination() - within;
            break;
        case 5:
            state_.clip = within;
            break;
        default:
            return;
    }
    applyClip();
}

void MetafileDc::offsetClip(double dx, double dy) {
    if (!state_.clip) return;
    // A displacement uses the scale without the offset. The scale keeps its sign, so a positive dy
    // moves the clip up in the metric modes.
    state_.clip->translate(clampTo(dx * logicalAxisX().scale, kCoordinateLimit),
                           clampTo(dy * logicalAxisY().scale, kCoordinateLimit));
    *state_.clip &= QRegion(dest_);
    applyClip();
}

MetafilePen MetafileDc::devicePen() const {
    MetafilePen pen;
    pen.style = state_.pen.style;
    pen.color = state_.pen.color;
    int width = widthToDevice(state_.pen.width);
    // Widths of 0 and 1 pixel both become 0, the cosmetic pen, so thin lines stay visible at small
    // scales.
    pen.width = width <= 1 ? 0 : std::min(width, kFontLimit);
    return pen;
}

void MetafileDc::moveTo(double x, double y) {
    state_.currentX = x;
    state_.currentY = y;
}

void MetafileDc::lineTo(double x, double y) {
    // Drawn before moveTo(), which overwrites the starting point. The position moves even when a
    // null pen draws nothing.
    polyline({QPointF(state_.currentX, state_.currentY), QPointF(x, y)});
    moveTo(x, y);
}

void MetafileDc::polyline(const std::vector<QPointF>& points) {
    MetafilePen pen = devicePen();
    if (pen.isNull() || points.size() < 2) return;
    std::vector<QPoint> device;
    device.reserve(points.size());
    for (QPointF p : points)
        device.push_back(toDevice(p.x(), p.y()));
    device_.polyline(device, pen);
}

void MetafileDc::polygons(const std::vector<std::vector<QPointF>>& outlines) {
    std::vector<std::vector<QPoint>> device;
    for (const auto& outline : outlines) {
        // Outlines of fewer than two points are dropped, and the device is not called if none
        // remain. A null pen is no reason to stop here, as the brush may still fill.
        if (outline.size() < 2) continue;
        auto& out = device.emplace_back();
        out.reserve(outline.size());
        for (QPointF p : outline)
            out.push_back(toDevice(p.x(), p.y()));
    }
    if (!device.empty()) device_.polygons(device, devicePen(), state_.brush, state_.winding);
}

void MetafileDc::rectangle(double left, double top, double right, double bottom) {
    device_.rectangle(toDevice(left, top, right, bottom), devicePen(), state_.brush);
}

void MetafileDc::ellipse(double left, double top, double right, double bottom) {
    device_.ellipse(toDevice(left, top, right, bottom), devicePen(), state_.brush);
}

void MetafileDc::roundRect(double left, double top, double right, double bottom, double cx,
                           double cy) {
    // heightToDevice() can return a negative value, which a corner size must not have.
    QSize corner(widthToDevice(cx), std::abs(heightToDevice(cy)));
    device_.roundRect(toDevice(left, top, right, bottom), corner, devicePen(), state_.brush);
}

void MetafileDc::fillRegion(const QRegion& region, const MetafileBrush& brush) {
    if (brush.isNull()) return;
    // The region is in device pixels already, so it is cut to the destination but not mapped.
    for (const QRect& r : region& QRegion(dest_))
        device_.fillRect(r, brush.color);
}

void MetafileDc::patBlt(double x, double y, double cx, double cy, std::uint32_t rop) {
    // Negative extents are fine, as toDevice() sorts the edges. Raster operations other than the
    // three below draw nothing.
    QRect r = toDevice(x, y, x + cx, y + cy);
    if (rop == kPatCopy) {
        if (!state_.brush.isNull()) device_.fillRect(r, state_.brush.color);
    } else if (rop == kBlackness) {
        device_.fillRect(r, kBlack);
    } else if (rop == kWhiteness) {
        device_.fillRect(r, kWhite);
    }
}

void MetafileDc::text(double x, double y, const QString& text, const std::vector<double>& advances,
                      std::uint32_t options, std::optional<QRectF> rect) {
    bool updateCp = (state_.textAlign & kTaUpdateCp) != 0;
    // With this flag the text starts at the current position and the x and y passed in are
    // ignored. The flag is then removed from the alignment given to the device.
    if (updateCp) {
        x = state_.currentX;
        y = state_.currentY;
    }
    MetafileText out;
    out.reference = toDevice(x, y);
    out.text = text;
    out.align = state_.textAlign & ~kTaUpdateCp;
    out.options = options;
    if (rect) out.rect = toDevice(rect->left(), rect->top(), rect->right(), rect->bottom());
    out.color = state_.textColor;
    out.opaqueBackground = state_.bkOpaque;
    out.background = state_.bkColor;
    // Positions from the running sum, so rounding does not drift along the line.
    double scale = std::abs(logicalAxisX().scale);
    double sum = 0;
    int previous = 0;
    for (double advance : advances) {
        sum += advance;
        // Three advances of 1.4 at scale 1 reach 1.4, 2.8 and 4.2, rounded to 1, 3 and 4, so the
        // device gets 1, 2 and 1. Rounding each alone would give 3 in total instead of 4.
        int position = clampTo(sum * scale, kCoordinateLimit);
        out.advances.push_back(position - previous);
        previous = position;
    }
    // Uses the unrounded logical sum, so text that follows on does not inherit pixel rounding.
    if (updateCp) state_.currentX = x + sum;

    // The logical font at device size.
    LogFont font = state_.font;
    // The height needs a limit on both sides because it may be negative; the width below cannot
    // be.
    font.height = std::clamp(heightToDevice(state_.font.height), -kFontLimit, kFontLimit);
    font.width = std::min(widthToDevice(state_.font.width), kFontLimit);
    font.orientation = font.escapement;
    device_.text(out, font);
}

void MetafileDc::image(double x, double y, double cx, double cy, const QImage& picture,
                       const QRect& source) {
    QRect part = source.normalized() & picture.rect();
    if (part.isEmpty()) return;
    QPoint a = toDevice(x, y);
    QPoint b = toDevice(x + cx, y + cy);
    // Judged on the mapped points, so a negative extent and a reversed axis both count, and the
    // two together cancel out.
    bool mirrorX = b.x() < a.x();
    bool mirrorY = b.y() < a.y();
    QRect target(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
    if (target.isEmpty()) return;
    if (mirrorX || mirrorY) {
        // The copy holds just the selected part, so its source rectangle starts again at 0, 0.
        device_.image(target, picture.copy(part).mirrored(mirrorX, mirrorY),
                      QRect(QPoint(0, 0), part.size()));
    } else {
        device_.image(target, picture, part);
    }
}

}  // namespace fr
