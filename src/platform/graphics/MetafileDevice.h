#pragma once
// What the metafile player draws on: device pixels of the destination, with every pen,
// brush and font already mapped from the metafile's logical units. The player keeps the
// device context (mapping, objects, saved states, clip); a device only draws. The canvas
// device draws on a Canvas; the null device draws nothing, so a load can play a metafile
// through once to find damage before anything is shown.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/gdi/Color.h"
#include "platform/gdi/LogFont.h"

namespace fr {

struct MetafilePen {
    std::uint32_t style =
        0;          // PS_SOLID 0, DASH 1, DOT 2, DASHDOT 3, DASHDOTDOT 4, NULL 5, INSIDEFRAME 6
    int width = 0;  // pixels; 0 is the one-pixel cosmetic pen
    Color color = kBlack;
    bool isNull() const { return style == 5; }
};

struct MetafileBrush {
    std::uint32_t style = 0;  // BS_SOLID 0, BS_NULL 1, BS_HATCHED 2
    Color color = kWhite;
    std::uint32_t hatch = 0;  // HS_HORIZONTAL 0 … HS_DIAGCROSS 5
    bool isNull() const { return style == 1; }
};

struct MetafileText {
    QPoint reference;  // where the text's alignment point lies
    QString text;
    std::vector<int> advances;  // pixels per character; empty: the font's own
    std::uint32_t align = 0;  // TA_* bits: left 0, right 2, centre 6; top 0, bottom 8, baseline 24
    std::uint32_t options = 0;  // ETO_OPAQUE 2, ETO_CLIPPED 4
    QRect rect;                 // for ETO_OPAQUE and ETO_CLIPPED
    Color color = kBlack;
    bool opaqueBackground = false;  // background mode OPAQUE
    Color background = kWhite;
};

class MetafileDevice {
public:
    virtual ~MetafileDevice() = default;

    // The clip of the metafile, in device pixels, always within the destination; null: the
    // destination alone.
    virtual void setClip(const QRegion* region) = 0;
    virtual void polyline(const std::vector<QPoint>& points, const MetafilePen& pen) = 0;
    // One or more closed outlines filled together; winding false is the alternate rule.
    virtual void polygons(const std::vector<std::vector<QPoint>>& outlines, const MetafilePen& pen,
                          const MetafileBrush& brush, bool winding) = 0;
    // GDI's rectangle: right and bottom edges excluded.
    virtual void rectangle(const QRect& r, const MetafilePen& pen, const MetafileBrush& brush) = 0;
    virtual void ellipse(const QRect& r, const MetafilePen& pen, const MetafileBrush& brush) = 0;
    virtual void roundRect(const QRect& r, QSize corner, const MetafilePen& pen,
                           const MetafileBrush& brush) = 0;
    virtual void fillRect(const QRect& r, Color color) = 0;
    virtual void text(const MetafileText& text, const LogFont& font) = 0;
    // source (in image pixels) stretched onto target.
    virtual void image(const QRect& target, const QImage& image, const QRect& source) = 0;
};

// Draws nothing: the player's check run at load.
class NullMetafileDevice final : public MetafileDevice {
public:
    void setClip(const QRegion*) override {}
    void polyline(const std::vector<QPoint>&, const MetafilePen&) override {}
    void polygons(const std::vector<std::vector<QPoint>>&, const MetafilePen&, const MetafileBrush&,
                  bool) override {}
    void rectangle(const QRect&, const MetafilePen&, const MetafileBrush&) override {}
    void ellipse(const QRect&, const MetafilePen&, const MetafileBrush&) override {}
    void roundRect(const QRect&, QSize, const MetafilePen&, const MetafileBrush&) override {}
    void fillRect(const QRect&, Color) override {}
    void text(const MetafileText&, const LogFont&) override {}
    void image(const QRect&, const QImage&, const QRect&) override {}
};

}  // namespace fr
