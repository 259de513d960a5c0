/*
 * Realizes a logical font at device size from the numbers in its font tables, then answers glyph
 * lookups from a cache. The constructor resolves the family, probes it at 16 pixels to settle the
 * em, loads the primary face at that em, and derives metrics, stretch and line positions. Later,
 * glyph() picks a face for a character, scales its advance and remembers the result. It grows
 * faces_ and glyphs_ although it is const, so threads sharing one instance must lock around it.
 */
#include "platform/gdi/DeviceFont.h"

#include <QFont>
#include <algorithm>
#include <cmath>

#include "platform/Rounding.h"
#include "platform/gdi/FontSubstitutes.h"

namespace fr {
namespace {

// Big-endian fields of a font table; 0 past its end.
int u16(const QByteArray& table, int offset) {
    // An absent table is an empty array, so its fields read as 0 and the callers' fallbacks take
    // over.
    if (offset + 2 > table.size()) return 0;
    return (static_cast<unsigned char>(table[offset]) << 8) |
           static_cast<unsigned char>(table[offset + 1]);
}
int s16(const QByteArray& table, int offset) {
    // Narrowing to 16 bits first makes the top bit a sign: 0xFF38 becomes -200, not 65336.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(u16(table, offset)));
}

// The platform scales font units to pixels rounding halves up.
std::int32_t scaleUnits(double units, double pixelsPerUnit) {
    return saturate32(static_cast<std::int64_t>(std::floor(units * pixelsPerUnit + 0.5)));
}

QFont::Weight qtWeight(std::int32_t weight) {
    if (weight <= 0) return QFont::Normal;
    // Weights from files can be anything; clamped first, so the rounding cannot overflow.
    const std::int32_t bounded = std::min(weight, 900);
    // Rounds to the nearest hundred: 650 gives 700, 649 gives 600, and 30 gives 0, which the clamp
    // lifts to 100.
    return static_cast<QFont::Weight>(std::clamp((bounded + 50) / 100 * 100, 100, 900));
}

}  // namespace

// Faces come through QFont, so Qt's font cache shares them, with their glyph caches,
// between canvases: a window repaints without rasterizing its glyphs again.
QRawFont DeviceFont::rawFont(const QString& family, int pixelSize) const {
    QFont font(family);
    // Without merging, Qt does not borrow glyphs from other families, so supportsCharacter answers
    // for this face alone and glyph() can choose the fallback.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
    font.setWeight(qtWeight(logFont_.weight));
    font.setItalic(logFont_.italic);
    font.setPixelSize(std::max(pixelSize, 1));
    return QRawFont::fromFont(font);
}

DeviceFont::Face DeviceFont::loadFace(const QString& family) const {
    Face face;
    face.raw = rawFont(family, em_);
    face.unitsPerEm =
        face.raw.isValid() && face.raw.unitsPerEm() > 0 ? face.raw.unitsPerEm() : 2048;
    // At this size one pixel equals one font unit, so advances come back unscaled.
    face.design = rawFont(family, static_cast<int>(face.unitsPerEm));
    // The weight class the face really has; 0 when the table is missing, which rules out
    // emboldening. Bold 700 asked of a face of weight 400 sets the flag.
    int faceWeight = u16(face.raw.fontTable("OS/2"), 4);
    face.emboldened = logFont_.weight >= 600 && faceWeight > 0 && faceWeight < 600;
    return face;
}

DeviceFont::DeviceFont(const LogFont& font, double scaleX, double scaleY)
    : logFont_(font),
      requestedScaleX_(scaleX),
      requestedScaleY_(scaleY),
      scaleX_(std::isfinite(scaleX) && scaleX > 0 ? scaleX : 1.0),
      scaleY_(std::isfinite(scaleY) && scaleY > 0 ? scaleY : 1.0) {
    QString family = FontSubstitutes::resolve(font.faceName, font.charset);
    // The em is settled from the primary face's tables before the faces are sized.
    QRawFont tables = rawFont(family, 16);
    QByteArray os2 = tables.fontTable("OS/2");
    QByteArray hhea = tables.fontTable("hhea");
    QByteArray head = tables.fontTable("head");
    QByteArray post = tables.fontTable("post");
    double upem = tables.isValid() && tables.unitsPerEm() > 0 ? tables.unitsPerEm() : 2048;
    double winAscent = u16(os2, 74);
    double winDescent = u16(os2, 76);
    if (winAscent + winDescent <= 0) {
        // The hhea descender is negative below the baseline, hence the sign change.
        winAscent = s16(hhea, 4);
        winDescent = -s16(hhea, 6);
    }
    if (winAscent + winDescent <= 0) {
        // The last resort also keeps the divisor of the em calculation above zero.
        winAscent = upem * 0.8;
        winDescent = upem * 0.2;
    }

    // Negative heights are the em, positive ones the cell (ascent + descent), 0 a default
    // cell of 16 pixels.
    double height = std::clamp(double(font.height) * scaleY_, -1e9, 1e9);
    // With 2048 units per em and a cell of 2288 units, height 16 gives 16 * 2048 / 2288 = 14.3, an
    // em of 14; height -14 gives the same em directly.
    double em = height < 0 ? std::round(-height)
                           : std::floor((height == 0 ? 16.0 : std::round(height)) * upem /
                                            (winAscent + winDescent) +
                                        0.5);
    em_ = static_cast<std::int32_t>(std::clamp(em, 1.0, double(kMaxEmPixels)));

    // Must follow the assignment of em_, which loadFace uses as the pixel size.
    faces_.push_back(loadFace(family));

    double pixelsPerUnit = em_ / upem;
    metrics_.ascent = scaleUnits(winAscent, pixelsPerUnit);
    metrics_.descent = scaleUnits(winDescent, pixelsPerUnit);
    // Adds the rounded parts instead of rounding the sum, so ascent and descent always fill the
    // height exactly. At em 14 of 2048, 1854 and 434 units give 13 + 3 = 16, leaving 2 of internal
    // leading.
    metrics_.height = metrics_.ascent + metrics_.descent;
    metrics_.internalLeading = std::max(0, metrics_.height - em_);
    double lineGap = s16(hhea, 8);
    double hheaHeight = s16(hhea, 4) - s16(hhea, 6);
    // Only the part of the line gap that the cell does not already cover counts: a gap of 100 with
    // a cell 100 units taller than the hhea height leaves 0.
    metrics_.externalLeading =
        std::max(0, scaleUnits(lineGap - ((winAscent + winDescent) - hheaHeight), pixelsPerUnit));
    int averageUnits = s16(os2, 2);
    if (averageUnits <= 0) averageUnits = static_cast<int>(upem / 2);
    double naturalAverage = averageUnits * pixelsPerUnit;
    if (font.width != 0 && naturalAverage > 0) {
        // The sign of the width is ignored. A wanted average of 12 pixels against a natural 8
        // stretches glyphs by 1.5.
        double wanted = std::abs(double(font.width) * scaleX_);
        stretch_ = std::clamp(wanted / naturalAverage, 1.0 / 64, 64.0);
    }
    metrics_.aveCharWidth = scaleUnits(averageUnits * stretch_, pixelsPerUnit);
    // Width of the box enclosing the face's glyphs, xMax less xMin from the head table.
    metrics_.maxCharWidth = scaleUnits((s16(head, 40) - s16(head, 36)) * stretch_, pixelsPerUnit);
    metrics_.weight = font.weight > 0 ? font.weight : kFontWeightNormal;
    metrics_.italic = font.italic;
    metrics_.underline = font.underline;
    metrics_.strikeOut = font.strikeOut;
    metrics_.charset = font.charset;

    // Underline and strike-out from the post and OS/2 tables, at least one pixel thick.
    double underlinePosition = post.size() >= 12 ? s16(post, 8) : -upem / 10;
    double underlineSize = post.size() >= 12 ? s16(post, 10) : upem / 20;
    underlineThickness_ = std::max(1, scaleUnits(underlineSize, pixelsPerUnit));
    // Font tables count upwards and the offsets downwards, so the sign flips: -217 units at em 32
    // of 2048 become 3 pixels below the baseline.
    underlineOffset_ = std::max(1, scaleUnits(-underlinePosition, pixelsPerUnit));
    double strikePosition = os2.size() >= 30 ? s16(os2, 28) : upem / 4;
    double strikeSize = os2.size() >= 30 ? s16(os2, 26) : upem / 20;
    strikeOutThickness_ = std::max(1, scaleUnits(strikeSize, pixelsPerUnit));
    strikeOutOffset_ = -scaleUnits(strikePosition, pixelsPerUnit);
}

// The returned reference survives later calls, because an unordered_map does not move its elements
// when it grows. A reference from face() does not: loading fallbacks here can reallocate faces_.
const DeviceFont::Glyph& DeviceFont::glyph(char32_t character) const {
    auto found = glyphs_.find(character);
    if (found != glyphs_.end()) return found->second;
    Glyph glyph;
    if (character < 0x20 || character == 0x7F) {
        glyph.visible = false;
        return glyphs_.emplace(character, glyph).first->second;
    }
    // The fallback faces are loaded when a character first needs them.
    const auto supports = [character](const Face& face) {
        return face.raw.supportsCharacter(static_cast<uint>(character));
    };
    if (!supports(faces_.front()) && !fallbacksLoaded_) {
        QString family = faces_.front().raw.familyName();
        for (const QString& fallback : FontSubstitutes::fallbackFaces())
            if (fallback != family) faces_.push_back(loadFace(fallback));
        fallbacksLoaded_ = true;
    }
    // Stays 0 when no face has the character, so the primary face supplies whatever glyph it has
    // for it.
    std::uint8_t chosen = 0;
    for (std::uint8_t i = 0; i < faces_.size(); ++i) {
        if (supports(faces_[i])) {
            chosen = i;
            break;
        }
    }
    // Taken only after the fallbacks are loaded, since push_back could leave an earlier reference
    // dangling.
    const Face& face = faces_[chosen];
    char32_t units[1] = {character};
    QList<quint32> indexes = face.raw.glyphIndexesForString(QString::fromUcs4(units, 1));
    glyph.face = chosen;
    glyph.index = indexes.isEmpty() ? 0 : indexes.front();
    QList<QPointF> advances = face.design.advancesForGlyphIndexes(QList<quint32>{glyph.index},
                                                                  QRawFont::UseDesignMetrics);
    double advanceUnits = advances.isEmpty() ? 0 : advances.front().x();
    // Uses the chosen face's own units, as a fallback may differ from the primary: 556 of 1000
    // units at em 20 is 11.12, so 11 pixels.
    glyph.advance = scaleUnits(advanceUnits * stretch_, em_ / face.unitsPerEm);
    if (face.emboldened) glyph.advance += 1;
    return glyphs_.emplace(character, glyph).first->second;
}

}  // namespace fr
