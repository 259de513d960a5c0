#pragma once
// A logical font realized at device size: the installed faces it draws with (the resolved
// face first, then fallbacks for characters it lacks), its metrics and its glyph advances,
// worked out from the faces' own tables as the platform works them out. Advances are whole
// device pixels, the linear advance rounded, so measuring and drawing always agree.

#include <QRawFont>
#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/gdi/LogFont.h"

namespace fr {

class DeviceFont {
public:
    // Em sizes are clamped to this many device pixels: larger heights from a damaged file
    // draw at this size instead of overflowing or stalling the rasterizer.
    static constexpr std::int32_t kMaxEmPixels = 16384;

    // scaleX, scaleY: device pixels per logical unit along x and y.
    DeviceFont(const LogFont& font, double scaleX, double scaleY);

    struct Glyph {
        std::uint8_t face = 0;
        bool visible = true;  // control characters draw nothing and take no room
        quint32 index = 0;
        std::int32_t advance = 0;  // device pixels
    };

    const LogFont& logFont() const { return logFont_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    // The scales as asked for (before unusable ones became 1).
    double requestedScaleX() const { return requestedScaleX_; }
    double requestedScaleY() const { return requestedScaleY_; }
    // Device pixels.
    const TextMetrics& metrics() const { return metrics_; }
    std::int32_t emPixels() const { return em_; }
    QString faceName() const { return faces_.front().raw.familyName(); }
    const Glyph& glyph(char32_t character) const;
    // A face at the device em size.
    const QRawFont& face(std::uint8_t index) const { return faces_[index].raw; }
    // Horizontal glyph scale from the logical font's width (1 without one).
    double stretch() const { return stretch_; }
    // Device pixels below the baseline (negative: above) and thickness.
    double underlineOffset() const { return underlineOffset_; }
    double underlineThickness() const { return underlineThickness_; }
    double strikeOutOffset() const { return strikeOutOffset_; }
    double strikeOutThickness() const { return strikeOutThickness_; }

private:
    struct Face {
        QRawFont raw;     // at the device em size
        QRawFont design;  // at one pixel per font unit: advances in font units
        double unitsPerEm = 2048;
        // Bold asked of a face that has none: Qt emboldens its glyphs, and each advance
        // grows by a pixel as with the platform's simulated bold.
        bool emboldened = false;
    };
    QRawFont rawFont(const QString& family, int pixelSize) const;
    Face loadFace(const QString& family) const;

    LogFont logFont_;
    double requestedScaleX_;
    double requestedScaleY_;
    double scaleX_;
    double scaleY_;
    std::int32_t em_ = 1;
    double stretch_ = 1.0;
    double underlineOffset_ = 0;
    double underlineThickness_ = 1;
    double strikeOutOffset_ = 0;
    double strikeOutThickness_ = 1;
    TextMetrics metrics_;
    mutable std::vector<Face> faces_;  // the resolved face, then fallbacks once needed
    mutable bool fallbacksLoaded_ = false;
    mutable std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace fr
