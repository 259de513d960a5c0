/*
 * Turns drawing and state calls into records and sends them through play(), the one place that
 * keeps the state in step with them. State records change state_ before execute() sees them, while
 * drawing records run first and move the current position afterwards. Text takes a third path,
 * which lays it out in between. Queries such as clipBox() and textExtent() read the same state_
 * and record nothing. The device font is found on demand and forgotten whenever the font or the
 * transform may have changed.
 */
#include "platform/gdi/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/CodePage.h"
#include "platform/gdi/DeviceFont.h"
#include "platform/gdi/DeviceMapping.h"
#include "platform/gdi/Overloaded.h"
#include "platform/gdi/TextLayout.h"

namespace fr {
namespace {

// The area an unbounded device (a recording) stands for when a clip needs a whole.
constexpr std::int32_t kUnbounded = 1 << 28;

// Copies the points, so a record does not depend on the caller's array.
std::vector<Point> toVector(std::span<const Point> points) {
    return {points.begin(), points.end()};
}

// Counts that fit the points: negative counts are 0, figures beyond the points dropped.
std::vector<std::int32_t> fittedCounts(std::span<const std::int32_t> counts, std::size_t points) {
    std::vector<std::int32_t> result;
    std::size_t used = 0;
    for (std::int32_t count : counts) {
        std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
        // Stops at the first count that asks for too much: with 5 points, the counts 2, -1, 2, 3
        // give 2, 0, 2. As used never exceeds points, the subtraction cannot wrap.
        if (n > points - used) break;
        result.push_back(static_cast<std::int32_t>(n));
        used += n;
    }
    return result;
}

}  // namespace

// Densities are at least 1. A width or height of 0, which negative figures also become, means that
// the device sets no bounds of its own for clipping.
Canvas::Canvas(const DeviceInfo& device) : device_(device) {
    device_.pixelsPerInchX = std::max(device_.pixelsPerInchX, 1);
    device_.pixelsPerInchY = std::max(device_.pixelsPerInchY, 1);
    device_.widthPixels = std::max(device_.widthPixels, 0);
    device_.heightPixels = std::max(device_.heightPixels, 0);
}

Canvas::~Canvas() = default;

// --- State ----------------------------------------------------------------------------

void Canvas::setPen(const Pen& pen) {
    play(record::SetPen{pen});
}
void Canvas::setBrush(const Brush& brush) {
    play(record::SetBrush{brush});
}
void Canvas::setFont(const LogFont& font) {
    play(record::SetFont{font});
}
void Canvas::setFont(const Font& font) {
    // Sends two records, since a Font carries a colour and a LogFont is selected without one. The
    // size is converted with the vertical density.
    setFont(LogFont::fromFont(font, device_.pixelsPerInchY));
    setTextColor(font.color);
}
void Canvas::setTextColor(Color color) {
    play(record::SetTextColor{color});
}
void Canvas::setBackgroundMode(BackgroundMode mode) {
    play(record::SetBackgroundMode{mode});
}
void Canvas::setBackgroundColor(Color color) {
    play(record::SetBackgroundColor{color});
}
void Canvas::setTextAlign(std::uint32_t align) {
    play(record::SetTextAlign{align});
}
void Canvas::setTextCharacterExtra(std::int32_t extra) {
    play(record::SetTextCharacterExtra{extra});
}
void Canvas::setTextJustification(std::int32_t breakExtra, std::int32_t breakCount) {
    play(record::SetTextJustification{breakExtra, breakCount});
}
void Canvas::setPenMode(PenMode mode) {
    play(record::SetPenMode{mode});
}
void Canvas::setPolyFillMode(PolyFillMode mode) {
    play(record::SetPolyFillMode{mode});
}
void Canvas::setStretchMode(StretchMode mode) {
    play(record::SetStretchMode{mode});
}
void Canvas::setArcDirection(ArcDirection direction) {
    play(record::SetArcDirection{direction});
}
void Canvas::setTransform(const QTransform& transform) {
    play(record::SetTransform{transform});
}

std::int32_t Canvas::saveDC() {
    // Tested before play(), so a refused save is neither carried out nor counted. Otherwise the
    // result is the new depth, which restoreDC() accepts as a level.
    if (saved_.size() >= static_cast<std::size_t>(kMaxSaveDepth)) return 0;
    play(record::SaveDC{});
    return static_cast<std::int32_t>(saved_.size());
}

bool Canvas::restoreDC(std::int32_t level) {
    std::int64_t depth = static_cast<std::int64_t>(saved_.size());
    // Positive levels count from 1 at the bottom, negative ones back from the top. At depth 3,
    // level -1 gives index 2 and level 2 gives index 1, while 0, 4 and -4 are refused without a
    // record. The RestoreDC case in applyState() uses the same formula, so change both together.
    std::int64_t target = level < 0 ? depth + level : std::int64_t{level} - 1;
    if (level == 0 || target < 0 || target >= depth) return false;
    play(record::RestoreDC{level});
    return true;
}

// --- Clipping -------------------------------------------------------------------------

void Canvas::intersectClipRect(const Rect& rect) {
    play(record::IntersectClipRect{rect});
}
void Canvas::excludeClipRect(const Rect& rect) {
    play(record::ExcludeClipRect{rect});
}
void Canvas::selectClipRegion(const std::optional<Region>& region, RegionMode mode) {
    play(record::SelectClipRegion{region, mode});
}
void Canvas::offsetClipRegion(std::int32_t dx, std::int32_t dy) {
    play(record::OffsetClipRegion{dx, dy});
}

// The clip set by the caller alone, in device coordinates; nullopt means that none is set. The
// device area and systemClip() are added only by effectiveClip().
std::optional<Region> Canvas::clipRegion() const {
    return state_.clip;
}

// Intersects up to three limits: the device area, the caller's clip and the system clip. One that
// is absent does not restrict anything, and nullopt comes back only if all three are absent. That
// differs from an empty region, which lets nothing through.
std::optional<Region> Canvas::effectiveClip() const {
    std::optional<Region> area;
    if (device_.widthPixels > 0 && device_.heightPixels > 0)
        area = Region(Rect{0, 0, device_.widthPixels, device_.heightPixels});
    if (state_.clip) area = area ? area->combined(*state_.clip, RegionMode::And) : *state_.clip;
    if (std::optional<Region> system = systemClip())
        area = area ? area->combined(*system, RegionMode::And) : *system;
    return area;
}

Rect Canvas::clipBox() const {
    std::optional<Region> area = effectiveClip();
    Rect box = area ? area->boundingRect() : Rect{-kUnbounded, -kUnbounded, kUnbounded, kUnbounded};
    bool invertible = false;
    QTransform inverse = state_.transform.inverted(&invertible);
    // A transform that cannot be inverted has no logical box to offer, so the device box is
    // returned as it is.
    if (!invertible || inverse.isIdentity()) return box;
    // Under a rotation this is the upright box around the turned area, so it can be larger than
    // the clip itself.
    QRectF r = inverse.mapRect(QRectF(QPointF(box.left, box.top), QPointF(box.right, box.bottom)));
    return Rect{roundHalfEven(r.left()), roundHalfEven(r.top()), roundHalfEven(r.right()),
                roundHalfEven(r.bottom())};
}

bool Canvas::rectVisible(const Rect& rect) const {
    Rect r = toDeviceRect(rect);
    // A rectangle that maps to nothing is invisible even where no clip applies.
    if (r.isEmpty()) return false;
    std::optional<Region> area = effectiveClip();
    // Tested against the region and not its bounding box, so a rectangle lying wholly in a hole
    // counts as hidden.
    return !area || area->intersects(r);
}

bool Canvas::ptVisible(Point point) const {
    QPoint p = mapToDevice(state_.transform, point);
    Point d{p.x(), p.y()};
    std::optional<Region> area = effectiveClip();
    return !area || area->contains(d);
}

Rect Canvas::toDeviceRect(const Rect& rect) const {
    return mapToDevice(state_.transform, rect);
}

// --- Drawing --------------------------------------------------------------------------

void Canvas::moveTo(std::int32_t x, std::int32_t y) {
    play(record::MoveTo{{x, y}});
}
void Canvas::lineTo(std::int32_t x, std::int32_t y) {
    play(record::LineTo{{x, y}});
}
void Canvas::polyline(std::span<const Point> points) {
    play(record::Polyline{toVector(points)});
}
void Canvas::polylineTo(std::span<const Point> points) {
    play(record::PolylineTo{toVector(points)});
}
void Canvas::polyPolyline(std::span<const Point> points, std::span<const std::int32_t> counts) {
    play(record::PolyPolyline{toVector(points), fittedCounts(counts, points.size())});
}
void Canvas::polygon(std::span<const Point> points) {
    play(record::Polygon{toVector(points)});
}
void Canvas::polyPolygon(std::span<const Point> points, std::span<const std::int32_t> counts) {
    play(record::PolyPolygon{toVector(points), fittedCounts(counts, points.size())});
}
void Canvas::polyBezier(std::span<const Point> points) {
    play(record::PolyBezier{toVector(points)});
}
void Canvas::polyBezierTo(std::span<const Point> points) {
    play(record::PolyBezierTo{toVector(points)});
}
void Canvas::rectangle(const Rect& rect) {
    play(record::Rectangle{rect});
}
void Canvas::roundRect(const Rect& rect, Size corner) {
    play(record::RoundRect{rect, corner});
}
void Canvas::ellipse(const Rect& rect) {
    play(record::Ellipse{rect});
}
void Canvas::arc(const Rect& rect, Point start, Point end) {
    play(record::Arc{record::ArcKind::Arc, rect, start, end});
}
void Canvas::arcTo(const Rect& rect, Point start, Point end) {
    // Of the four arc kinds only this one moves the current position, in advancePosition().
    play(record::Arc{record::ArcKind::ArcTo, rect, start, end});
}
void Canvas::pie(const Rect& rect, Point start, Point end) {
    play(record::Arc{record::ArcKind::Pie, rect, start, end});
}
void Canvas::chord(const Rect& rect, Point start, Point end) {
    play(record::Arc{record::ArcKind::Chord, rect, start, end});
}
void Canvas::fillRect(const Rect& rect) {
    // The current brush is looked up here, so both overloads produce the same kind of record with
    // its brush named in it.
    play(record::FillRect{rect, state_.brush});
}
void Canvas::fillRect(const Rect& rect, const Brush& brush) {
    play(record::FillRect{rect, brush});
}
void Canvas::fillRegion(const Region& region, const Brush& brush) {
    play(record::FillRegion{region, brush});
}
void Canvas::fillPath(const QPainterPath& path) {
    // The two flags say whether to fill and whether to stroke, in that order.
    play(record::DrawPath{path, true, false});
}
void Canvas::strokePath(const QPainterPath& path) {
    play(record::DrawPath{path, false, true});
}
void Canvas::strokeAndFillPath(const QPainterPath& path) {
    play(record::DrawPath{path, true, true});
}
void Canvas::setPixel(std::int32_t x, std::int32_t y, Color color) {
    play(record::SetPixel{{x, y}, color});
}

void Canvas::stretchDIBits(const Rect& dest, const QImage& image, const Rect& source,
                           std::uint32_t rop) {
    play(record::StretchDIBits{dest, image, source, rop});
}
void Canvas::stretchDraw(const Rect& dest, const QImage& image) {
    stretchDIBits(dest, image, Rect{0, 0, image.width(), image.height()});
}
void Canvas::draw(std::int32_t x, std::int32_t y, const QImage& image) {
    // The sums are formed in 64 bits, because x + width can exceed 32 bits when x is close to the
    // limit.
    stretchDraw(Rect{x, y, saturate32(std::int64_t{x} + image.width()),
                     saturate32(std::int64_t{y} + image.height())},
                image);
}
void Canvas::patBlt(const Rect& rect, std::uint32_t rop) {
    play(record::PatBlt{rect, rop});
}

// --- Text -----------------------------------------------------------------------------

void Canvas::textOut(std::int32_t x, std::int32_t y, std::string_view bytes) {
    extTextOut(x, y, 0, std::nullopt, bytes);
}

void Canvas::extTextOut(std::int32_t x, std::int32_t y, std::uint32_t options,
                        const std::optional<Rect>& rect, std::string_view bytes,
                        std::span<const std::int32_t> dx) {
    // Charset and bounds are left open here; playText() fills them in from the state and the
    // layout.
    record::Text text;
    text.position = {x, y};
    text.options = options;
    text.rect = rect;
    text.bytes = std::string(bytes);
    text.dx.assign(dx.begin(), dx.end());
    play(text);
}

void Canvas::extTextOutW(std::int32_t x, std::int32_t y, std::uint32_t options,
                         const std::optional<Rect>& rect, std::u16string_view units,
                         std::span<const std::int32_t> dx) {
    record::Text text;
    text.position = {x, y};
    text.options = options;
    text.rect = rect;
    // Marks units, not bytes, as the field that holds the text.
    text.wide = true;
    text.units = std::u16string(units);
    text.dx.assign(dx.begin(), dx.end());
    play(text);
}

// Finds the font in three steps: the one in use, then the recent ones, then a newly made one. The
// state changes that affect it only reset deviceFont_, so a series of changes without any text
// costs no font. Do not hold the reference across such a change, since the font may then leave the
// cache.
const DeviceFont& Canvas::deviceFont() const {
    if (deviceFont_) return *deviceFont_;
    const QTransform& t = state_.transform;
    // The length of each transformed axis gives the scale apart from any rotation: a quarter turn
    // at double size has m11 = 0 and m12 = 2, which gives 2.
    double scaleX = std::hypot(t.m11(), t.m12());
    double scaleY = std::hypot(t.m21(), t.m22());
    for (const auto& font : recentFonts_) {
        // Exact comparison of the scales is enough: a tiny difference merely makes another font.
        if (font->logFont() == state_.font && font->requestedScaleX() == scaleX &&
            font->requestedScaleY() == scaleY) {
            deviceFont_ = font;
            return *deviceFont_;
        }
    }
    constexpr std::size_t kRecentFonts = 16;
    // Drops the font that was added first; a hit does not move a font to the back. Shared
    // ownership keeps a dropped font alive while the byte width cache still refers to it.
    if (recentFonts_.size() >= kRecentFonts) recentFonts_.erase(recentFonts_.begin());
    deviceFont_ = std::make_shared<const DeviceFont>(state_.font, scaleX, scaleY);
    recentFonts_.push_back(deviceFont_);
    return *deviceFont_;
}

TextLayout Canvas::layoutText(const record::Text& text) const {
    return fr::layoutText(text, state_, deviceFont());
}

Size Canvas::textExtent(std::string_view bytes) const {
    record::Text text;
    text.bytes = std::string(bytes);
    // Set by hand, because measuring does not pass through playText().
    text.charset = state_.font.charset;
    const DeviceFont& font = deviceFont();
    std::int64_t width = textWidthPixels(text, state_, font);
    // The width is measured in device pixels and divided back into logical units: 30 pixels at a
    // scale of 2 are 15 units. The height comes from the font alone, so empty text has one too.
    return {saturate32(roundHalfEven64(static_cast<double>(width) / font.scaleX())),
            roundHalfEven(font.metrics().height / font.scaleY())};
}

std::int32_t Canvas::byteWidth(std::uint8_t byte) const {
    return byteWidths()(byte);
}

Canvas::ByteWidthTable Canvas::byteWidths() const {
    // Called for its effect: it makes sure that deviceFont_ is set before the comparison below.
    deviceFont();
    ByteWidths& known = byteWidths_;
    // The process's code page may change under a font of the default charset.
    const int codePage = CodePage::forCharset(state_.font.charset).number();
    // The widths hold for exactly these five values, so anything else that comes to influence a
    // width must be added both here and to the assignments. Holding on to the font also keeps its
    // address from being reused, which makes comparing pointers reliable.
    if (known.font != deviceFont_ || known.codePage != codePage ||
        known.characterExtra != state_.characterExtra || known.breakExtra != state_.breakExtra ||
        known.breakCount != state_.breakCount) {
        known.font = deviceFont_;
        known.codePage = codePage;
        known.characterExtra = state_.characterExtra;
        known.breakExtra = state_.breakExtra;
        known.breakCount = state_.breakCount;
        // Clears only the marks. The old figures stay in widths, and each is valid again only once
        // measure() has set its mark.
        known.measured.reset();
    }
    // The comparison above is made only when a table is fetched, so fetch a new one after changing
    // the font, spacing or justification.
    return ByteWidthTable(*this, known);
}

void Canvas::ByteWidthTable::measure(std::uint8_t byte) const {
    const char character = static_cast<char>(byte);
    // The explicit length of 1 makes a zero byte count as a character and needs no terminator.
    known_.widths[byte] = canvas_.textWidth(std::string_view(&character, 1));
    known_.measured.set(byte);
}

Size Canvas::textExtentW(std::u16string_view units) const {
    record::Text text;
    text.wide = true;
    text.units = std::u16string(units);
    const DeviceFont& font = deviceFont();
    std::int64_t width = textWidthPixels(text, state_, font);
    return {saturate32(roundHalfEven64(static_cast<double>(width) / font.scaleX())),
            roundHalfEven(font.metrics().height / font.scaleY())};
}

TextMetrics Canvas::textMetrics() const {
    const DeviceFont& font = deviceFont();
    TextMetrics m = font.metrics();
    double sx = font.scaleX();
    double sy = font.scaleY();
    if (sx == 1.0 && sy == 1.0) return m;
    auto y = [sy](std::int32_t v) { return roundHalfEven(v / sy); };
    auto x = [sx](std::int32_t v) { return roundHalfEven(v / sx); };
    m.ascent = y(m.ascent);
    m.descent = y(m.descent);
    // Added up from the rounded parts, so that ascent and descent always make up the height. At a
    // scale of 2, an ascent of 11 and a descent of 3 become 6 and 2, hence 8, whereas 14 / 2 would
    // give 7.
    m.height = m.ascent + m.descent;
    m.internalLeading = y(m.internalLeading);
    m.externalLeading = y(m.externalLeading);
    m.aveCharWidth = x(m.aveCharWidth);
    m.maxCharWidth = x(m.maxCharWidth);
    return m;
}

QString Canvas::resolvedFaceName() const {
    return deviceFont().faceName();
}

// --- Records --------------------------------------------------------------------------

void Canvas::play(const CanvasRecord& record) {
    if (const auto* text = std::get_if<record::Text>(&record)) {
        playText(*text);
        return;
    }
    if (isStateRecord(record)) {
        // Applied first, so execute() already finds the new state.
        applyState(record);
        execute(record);
        return;
    }
    // Drawing starts from the old current position, as for a line to a point, so the position may
    // move only after execute().
    execute(record);
    advancePosition(record);
}

// Takes a copy because the position, charset and bounds are filled in here, whatever the record
// held before.
void Canvas::playText(record::Text text) {
    // With UpdateCP the text starts at the current position and the coordinates passed by the
    // caller are ignored.
    if (state_.textAlign & TextAlign::UpdateCP) text.position = state_.position;
    text.charset = state_.font.charset;
    TextLayout layout = layoutText(text);
    text.bounds = layout.bounds;
    // Lends the finished layout to execute() so that it need not be computed twice. It is a local
    // object, so the pointer must not be kept beyond that call.
    textLayoutInPlay_ = &layout;
    execute(text);
    textLayoutInPlay_ = nullptr;
    // Only x moves on, by the layout's advance in logical units, so the next text continues where
    // this one ended.
    if (state_.textAlign & TextAlign::UpdateCP)
        state_.position.x = saturate32(std::int64_t{state_.position.x} + layout.advanceLogical);
}

void Canvas::applyState(const CanvasRecord& record) {
    // Made only for the clip records that need it: fonts and colours change very often.
    std::optional<Region> wholeArea;
    auto whole = [&]() -> const Region& {
        if (!wholeArea) {
            wholeArea = device_.widthPixels > 0 && device_.heightPixels > 0
                            ? Region(Rect{0, 0, device_.widthPixels, device_.heightPixels})
                            : Region(Rect{-kUnbounded, -kUnbounded, kUnbounded, kUnbounded});
        }
        return *wholeArea;
    };
    std::visit(Overloaded{
                   [&](const record::SetPen& r) { state_.pen = r.pen; },
                   [&](const record::SetBrush& r) { state_.brush = r.brush; },
                   [&](const record::SetFont& r) {
                       state_.font = r.font;
                       // The next use of deviceFont() looks the font up again, possibly among the
                       // recent ones.
                       deviceFont_.reset();
                   },
                   [&](const record::SetTextColor& r) { state_.textColor = r.color; },
                   [&](const record::SetBackgroundMode& r) { state_.backgroundMode = r.mode; },
                   [&](const record::SetBackgroundColor& r) { state_.backgroundColor = r.color; },
                   [&](const record::SetTextAlign& r) { state_.textAlign = r.align; },
                   [&](const record::SetTextCharacterExtra& r) { state_.characterExtra = r.extra; },
                   [&](const record::SetTextJustification& r) {
                       // A count of 0 or less switches justification off altogether, so an extra
                       // never remains without breaks to spread it over.
                       state_.breakExtra = r.breakCount > 0 ? r.breakExtra : 0;
                       state_.breakCount = std::max(r.breakCount, 0);
                   },
                   [&](const record::SetPenMode& r) { state_.penMode = r.mode; },
                   [&](const record::SetPolyFillMode& r) { state_.polyFillMode = r.mode; },
                   [&](const record::SetStretchMode& r) { state_.stretchMode = r.mode; },
                   [&](const record::SetArcDirection& r) { state_.arcDirection = r.direction; },
                   [&](const record::SetTransform& r) {
                       state_.transform = r.transform;
                       // The scale of the device font is taken from the transform, so the font
                       // must be looked up again.
                       deviceFont_.reset();
                   },
                   [&](const record::SaveDC&) {
                       // The same limit as in saveDC(), kept here too so that the stack stays
                       // bounded for a record that did not come through that method.
                       if (saved_.size() < static_cast<std::size_t>(kMaxSaveDepth))
                           saved_.push_back(state_);
                   },
                   [&](const record::RestoreDC& r) {
                       std::int64_t depth = static_cast<std::int64_t>(saved_.size());
                       std::int64_t target =
                           r.level < 0 ? depth + r.level : std::int64_t{r.level} - 1;
                       if (r.level == 0 || target < 0 || target >= depth) return;
                       // The state is copied out before the resize destroys it. Restoring level 2
                       // at depth 3 takes index 1 and leaves one entry, so the restored level and
                       // those above it are gone. The current position, being part of the state,
                       // comes back as well.
                       state_ = saved_[static_cast<std::size_t>(target)];
                       saved_.resize(static_cast<std::size_t>(target));
                       deviceFont_.reset();
                   },
                   [&](const record::IntersectClipRect& r) {
                       // Mapped with the transform in force now; a later change of transform does
                       // not move the clip.
                       Region rect(toDeviceRect(r.rect));
                       state_.clip =
                           (state_.clip ? *state_.clip : whole()).combined(rect, RegionMode::And);
                   },
                   [&](const record::ExcludeClipRect& r) {
                       Region rect(toDeviceRect(r.rect));
                       state_.clip =
                           (state_.clip ? *state_.clip : whole()).combined(rect, RegionMode::Diff);
                   },
                   [&](const record::SelectClipRegion& r) {
                       if (r.mode == RegionMode::Copy) {
                           // Copying nullopt removes the clip. In the other modes a missing region
                           // changes nothing.
                           state_.clip = r.region;
                       } else if (r.region) {
                           // The region is combined as it is, without the transform, so it has to
                           // be in device coordinates already.
                           state_.clip =
                               (state_.clip ? *state_.clip : whole()).combined(*r.region, r.mode);
                       }
                   },
                   [&](const record::OffsetClipRegion& r) {
                       // Without a clip there is nothing to shift, and the unbounded state is
                       // kept.
                       if (!state_.clip) return;
                       const QTransform& t = state_.transform;
                       // An offset is a distance, so the translation of the transform plays no
                       // part: a dx of 3 with m11 = 2 shifts the clip by 6 pixels.
                       state_.clip = state_.clip->translated(roundHalfEven(r.dx * t.m11()),
                                                             roundHalfEven(r.dy * t.m22()));
                   },
                   [&](const record::MoveTo& r) { state_.position = r.point; },
                   [](const auto&) {},
               },
               record);
}

// Moves the current position to where the drawing ended. The shapes not named here leave it alone.
void Canvas::advancePosition(const CanvasRecord& record) {
    std::visit(Overloaded{
                   [&](const record::LineTo& r) { state_.position = r.point; },
                   [&](const record::PolylineTo& r) {
                       if (!r.points.empty()) state_.position = r.points.back();
                   },
                   [&](const record::PolyBezierTo& r) {
                       // A curve takes three points, so leftovers do not count: of 7 points 6 are
                       // usable and the sixth becomes the position. Fewer than 3 leave it
                       // unchanged.
                       std::size_t usable = r.points.size() / 3 * 3;
                       if (usable > 0) state_.position = r.points[usable - 1];
                   },
                   [&](const record::Arc& r) {
                       if (r.kind != record::ArcKind::ArcTo) return;
                       // The end of the arc: where the end ray meets the ellipse.
                       Rect b = r.rect.normalized();
                       // Converted before adding, so large coordinates cannot overflow.
                       double cx = (double(b.left) + b.right) / 2;
                       double cy = (double(b.top) + b.bottom) / 2;
                       double rx = b.width() / 2.0;
                       double ry = b.height() / 2.0;
                       double dx = r.end.x - cx;
                       double dy = r.end.y - cy;
                       // Dividing by the radii turns the ellipse into a unit circle, where 1 /
                       // length brings the end point onto the curve. For the box 0, 0, 200, 100
                       // and the end point (300, 50), dx is 200, length is 2 and k is 0.5, which
                       // gives (200, 50). A radius of 0 is left out to avoid the division.
                       double length = std::hypot(rx > 0 ? dx / rx : 0, ry > 0 ? dy / ry : 0);
                       // An end point at the centre gives no direction; k is then 0 and the
                       // position becomes the centre.
                       double k = length > 0 ? 1 / length : 0;
                       state_.position = {roundHalfEven(cx + k * dx), roundHalfEven(cy + k * dy)};
                   },
                   [](const auto&) {},
               },
               record);
}

}  // namespace fr
