/*
 * Turns a text record into glyph runs, a box and bounds in device pixels. The text is decoded into
 * characters that carry their advance array entries, AdvanceRule makes whole-pixel advances of
 * them in logical order, and layoutText places the glyphs in visual order by looking those
 * advances up. A transform then aligns and turns the result about the reference point. Measuring
 * alone goes through the same rule, so both entry points have to keep using it for their widths to
 * agree.
 */
#include "platform/gdi/TextLayout.h"

#include <QLineF>
#include <cmath>
#include <limits>

#include "platform/CodePage.h"
#include "platform/Rounding.h"
#include "platform/gdi/Bidi.h"
#include "platform/gdi/DeviceFont.h"
#include "platform/gdi/DeviceMapping.h"

namespace fr {
namespace {

// Marks a missing entry; a value this extreme leaves 0 and negative advances usable as real ones.
constexpr std::int64_t kNoAdvance = std::numeric_limits<std::int64_t>::min();

struct Unit {
    char32_t character = 0;
    std::int64_t dx = kNoAdvance;  // logical units, from the advance array
    std::int64_t dy = 0;
};

// The advance array entry for text unit i (x, or the x of an x/y pair).
std::int64_t dxAt(const record::Text& text, std::size_t i, bool pairs) {
    // With pairs, unit 3 has its x at index 6 and its y at index 7.
    std::size_t at = pairs ? 2 * i : i;
    // An array shorter than the text is allowed: units past its end take the font's own advance.
    return at < text.dx.size() ? text.dx[at] : kNoAdvance;
}
std::int64_t dyAt(const record::Text& text, std::size_t i, bool pairs) {
    std::size_t at = 2 * i + 1;
    return pairs && at < text.dx.size() ? text.dx[at] : 0;
}

// A character made of several text units gets the sum of their entries. The first real entry
// replaces the marker instead of being added to it, so 5 and 3 give 8.
void addAdvance(Unit& unit, std::int64_t dx, std::int64_t dy) {
    if (dx != kNoAdvance) unit.dx = (unit.dx == kNoAdvance ? 0 : unit.dx) + dx;
    unit.dy += dy;
}

// One unit per character: code-page characters (one or two bytes) or UTF-16 code points.
std::vector<Unit> decode(const record::Text& text) {
    const bool pairs = (text.options & TextOutOption::Pdy) != 0;
    std::vector<Unit> units;
    if (text.wide) {
        const std::u16string& s = text.units;
        units.reserve(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) {
            Unit unit;
            char32_t c = s[i];
            addAdvance(unit, dxAt(text, i, pairs), dyAt(text, i, pairs));
            // A surrogate pair becomes one unit holding both halves' entries; a surrogate without
            // its partner stays a unit of its own.
            if (QChar::isHighSurrogate(c) && i + 1 < s.size() && QChar::isLowSurrogate(s[i + 1])) {
                c = QChar::surrogateToUcs4(s[i], s[i + 1]);
                ++i;
                addAdvance(unit, dxAt(text, i, pairs), dyAt(text, i, pairs));
            }
            unit.character = c;
            units.push_back(unit);
        }
        return units;
    }
    const CodePage& codePage = text.codePage();
    const std::string& s = text.bytes;
    // Decoded whole when every character becomes one UTF-16 unit, else character by
    // character, so each unit keeps the bytes (and advance entries) it came from.
    QString whole = codePage.toUnicode(s);
    // Byte offset of each character: a one-byte, a two-byte and a one-byte character start at 0, 1
    // and 3.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < s.size(); i += codePage.charLength(s, i))
        starts.push_back(i);
    const bool oneToOne = static_cast<std::size_t>(whole.size()) == starts.size();
    units.reserve(starts.size());
    for (std::size_t k = 0; k < starts.size(); ++k) {
        std::size_t begin = starts[k];
        std::size_t end = k + 1 < starts.size() ? starts[k + 1] : s.size();
        Unit unit;
        if (oneToOne) {
            unit.character = whole[static_cast<qsizetype>(k)].unicode();
        } else {
            QString one = codePage.toUnicode(std::string_view(s).substr(begin, end - begin));
            // Bytes that decode to nothing still yield a unit, so their advance is kept. If
            // several code points come out, only the first is used.
            unit.character = one.isEmpty() ? U'\uFFFD' : one.toUcs4().value(0, U'\uFFFD');
        }
        // Advance entries are counted per byte, so a two-byte character with entries 6 and 6
        // advances by 12.
        for (std::size_t b = begin; b < end; ++b)
            addAdvance(unit, dxAt(text, b, pairs), dyAt(text, b, pairs));
        units.push_back(unit);
    }
    return units;
}

// Each value is rounded on its own, so a sum of advances can differ from the scaled sum: three
// advances of 3 at scale 0.8 give 2 each, 6 in all, where 9 * 0.8 would round to 7.
std::int64_t toDevice(std::int64_t logical, double scale) {
    return roundHalfEven64(static_cast<double>(logical) * scale);
}

// The advance of each character in turn, in device pixels: its own (or its advance array
// entry), the character extra, and the justification's share on every space.
class AdvanceRule {
public:
    AdvanceRule(const CanvasState& state, const DeviceFont& font)
        : font_(font), sx_(font.scaleX()), extra_(toDevice(state.characterExtra, sx_)) {
        if (state.breakCount > 0) {
            justified_ = true;
            // Division truncates and the remainder keeps the sign of the total. A total of 10 over
            // 3 spaces gives 3 each and 1 left over, so the spaces get 4, 3, 3; a total of -10
            // gives -4, -3, -3.
            std::int64_t total = toDevice(state.breakExtra, sx_);
            breakEach_ = total / state.breakCount;
            breakRest_ = total % state.breakCount;
        }
    }

    // Uses up the justification remainder as it goes, so it must be called once per character, in
    // logical order, on a fresh rule for each text.
    std::int64_t next(char32_t character, std::int64_t dx) {
        std::int64_t advance =
            dx != kNoAdvance ? toDevice(dx, sx_) : font_.glyph(character).advance;
        advance += extra_;
        if (character == U' ' && justified_) {
            advance += breakEach_;
            if (breakRest_ > 0) {
                ++advance;
                --breakRest_;
            } else if (breakRest_ < 0) {
                --advance;
                ++breakRest_;
            }
        }
        return advance;
    }

private:
    const DeviceFont& font_;
    // Must stay declared before extra_, whose initializer reads it.
    double sx_;
    std::int64_t extra_;
    bool justified_ = false;
    std::int64_t breakEach_ = 0;
    std::int64_t breakRest_ = 0;
};

// Advances of each unit in device pixels, in logical order.
std::vector<std::int64_t> advances(const std::vector<Unit>& units, const CanvasState& state,
                                   const DeviceFont& font) {
    AdvanceRule rule(state, font);
    std::vector<std::int64_t> result;
    result.reserve(units.size());
    for (const Unit& unit : units)
        result.push_back(rule.next(unit.character, unit.dx));
    return result;
}

// Saturates after each addition, so a very long text stops at the 32-bit limit instead of
// wrapping.
std::int64_t sum(const std::vector<std::int64_t>& values) {
    std::int64_t total = 0;
    for (std::int64_t v : values)
        total = saturate32(total + v);
    return total;
}

// Rounds outward so that partly covered pixels count. The clamp comes before the casts because
// converting a double beyond the integer's range is undefined.
Rect enclosing(const QRectF& r) {
    return {saturate32(static_cast<std::int64_t>(std::floor(std::clamp(r.left(), -2e9, 2e9)))),
            saturate32(static_cast<std::int64_t>(std::floor(std::clamp(r.top(), -2e9, 2e9)))),
            saturate32(static_cast<std::int64_t>(std::ceil(std::clamp(r.right(), -2e9, 2e9)))),
            saturate32(static_cast<std::int64_t>(std::ceil(std::clamp(r.bottom(), -2e9, 2e9))))};
}

// An empty rectangle is ignored, so its position cannot stretch the result.
Rect united(const Rect& a, const Rect& b) {
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

}  // namespace

std::int64_t textWidthPixels(const record::Text& text, const CanvasState& state,
                             const DeviceFont& font) {
    // Layouts measure short runs very often: bytes that are characters of their own are
    // measured as they stand.
    const CodePage* codePage = !text.wide && text.dx.empty() ? &text.codePage() : nullptr;
    // Skips building the unit list. Wide text and text with an advance array have a null codePage
    // here and take the full decode below.
    if (codePage && codePage->decodesByteByByte()) {
        AdvanceRule rule(state, font);
        std::int64_t total = 0;
        for (const char byte : text.bytes) {
            // The cast keeps bytes above 127 from turning negative where char is signed.
            const char16_t unit = codePage->byteUnit(static_cast<std::uint8_t>(byte));
            total = saturate32(total + rule.next(unit, kNoAdvance));
        }
        return total;
    }
    return sum(advances(decode(text), state, font));
}

TextLayout layoutText(const record::Text& text, const CanvasState& state, const DeviceFont& font) {
    TextLayout layout;
    std::vector<Unit> units = decode(text);
    // Computed before reordering, because the leftover justification pixels belong to the first
    // spaces in logical order.
    std::vector<std::int64_t> advance = advances(units, state, font);
    layout.width = sum(advance);
    layout.ascent = font.metrics().ascent;
    layout.descent = font.metrics().descent;

    // Visual order: right-to-left runs reversed.
    std::vector<char32_t> characters;
    characters.reserve(units.size());
    for (const Unit& unit : units)
        characters.push_back(unit.character);
    // Either the record's own option or the canvas's text alignment can ask for right-to-left
    // reading.
    bool rtl = (text.options & TextOutOption::RtlReading) != 0 ||
               (state.textAlign & TextAlign::RtlReading) != 0;
    VisualOrder visual = visualOrder(characters, rtl);

    // Glyph positions along the baseline; an advance array's y entries move the baseline.
    double x = 0;
    double y = 0;
    for (std::size_t i = 0; i < visual.order.size(); ++i) {
        // The glyph comes from the visual character, but its advance and y entry come from the
        // logical unit it stands for.
        std::uint32_t logical = visual.order[i];
        const DeviceFont::Glyph& glyph = font.glyph(visual.characters[i]);
        // A glyph that is invisible or too far out is left out of the runs, yet x still moves on
        // below, so the glyphs after it keep their places.
        if (glyph.visible && std::abs(x) < 1e9) {
            const QRawFont& face = font.face(glyph.face);
            // A new run starts whenever the face changes, so one run holds glyphs of a single
            // font.
            if (layout.runs.empty() || layout.runs.back().font != face)
                layout.runs.push_back({face, {}, {}});
            layout.runs.back().glyphs.append(glyph.index);
            // Stored so that multiplying by the stretch gives device pixels again: 30 at a stretch
            // of 1.5 is kept as 20.
            layout.runs.back().positions.append(QPointF(x / font.stretch(), y));
        }
        x += static_cast<double>(advance[logical]);
        // Device y grows downward, so a positive entry raises the glyphs that follow.
        y -= static_cast<double>(toDevice(units[logical].dy, font.scaleY()));
    }

    // The reference point under the alignment, in the turned frame.
    const QTransform& t = state.transform;
    QPointF mapped = t.map(QPointF(text.position.x, text.position.y));
    QPointF origin(roundHalfEven(mapped.x()), roundHalfEven(mapped.y()));
    // Escapement is in tenths of a degree, counter-clockwise: 900 makes the text run upward.
    double angle = font.logFont().escapement / 10.0;
    // Applied only when the transform turns or shears. A plain mirroring has a negative m11, for
    // which atan2 would give 180 degrees and turn the text upside down.
    if (t.m12() != 0 || t.m21() != 0) angle -= std::atan2(t.m12(), t.m11()) * 180.0 / M_PI;
    double startX = 0;
    switch (state.textAlign & TextAlign::HorizontalMask) {
        case TextAlign::Right:
            startX = -static_cast<double>(layout.width);
            break;
        case TextAlign::Center:
            // Whole-pixel halving: a width of 7 shifts the start by 3.
            startX = -static_cast<double>(layout.width / 2);
            break;
        default:
            break;
    }
    double baseline = 0;
    switch (state.textAlign & TextAlign::VerticalMask) {
        case TextAlign::Baseline:
            baseline = 0;
            break;
        case TextAlign::Bottom:
            baseline = -layout.descent;
            break;
        default:
            // Top alignment: the baseline lies one ascent below the reference point.
            baseline = layout.ascent;
            break;
    }
    // QTransform applies the last call first: points are shifted for alignment, then turned, then
    // moved to the reference point. The alignment therefore follows the turned baseline, and
    // reordering these calls would break it.
    layout.frame = QTransform::fromTranslate(origin.x(), origin.y());
    layout.frame.rotate(-angle);
    layout.frame.translate(startX, baseline);
    layout.box = layout.frame.map(QPolygonF(QRectF(
        0, -layout.ascent, static_cast<double>(layout.width), layout.ascent + layout.descent)));

    // The rectangle goes through the canvas transform only, not the frame, so escapement does not
    // turn it.
    if (text.rect) {
        Rect r = mapToDevice(t, *text.rect);
        if (text.options & TextOutOption::Opaque) layout.opaqueRect = r;
        if (text.options & TextOutOption::Clipped) layout.clipRect = r;
    }
    // Clipping comes before the union because the clip limits the text while the opaque rectangle
    // counts in full.
    Rect covered = enclosing(layout.box.boundingRect());
    if (layout.clipRect) covered = covered.intersected(*layout.clipRect);
    if (layout.opaqueRect) covered = united(covered, *layout.opaqueRect);
    layout.bounds = covered;

    // Converts the pixel width back to logical units: 150 pixels at a scale of 1.5 are 100. The
    // sign follows the alignment, negative for right-aligned text.
    std::int64_t logicalWidth = roundHalfEven64(static_cast<double>(layout.width) / font.scaleX());
    switch (state.textAlign & TextAlign::HorizontalMask) {
        case TextAlign::Right:
            layout.advanceLogical = saturate32(-logicalWidth);
            break;
        case TextAlign::Center:
            layout.advanceLogical = 0;
            break;
        default:
            layout.advanceLogical = saturate32(logicalWidth);
            break;
    }
    return layout;
}

}  // namespace fr
