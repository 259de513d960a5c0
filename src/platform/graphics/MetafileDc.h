#pragma once
// The device context a metafile plays in: mapping mode, window and viewport, the frame
// mapped onto the destination, pen, brush and font, text settings, current position, clip,
// and the stack of saved states. The two record readers (EMF and WMF) call it in logical
// units; it maps to device pixels and draws on a MetafileDevice.

#include <QRegion>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "platform/graphics/MetafileDevice.h"

namespace fr {

struct LogicalPen {
    std::uint32_t style = 0;
    double width = 0;  // logical units
    Color color = kBlack;
};
// An object the records create; Other stands for palettes, regions and pattern brushes,
// which take a slot but change nothing when selected.
struct OtherObject {};
using GdiObject = std::variant<LogicalPen, MetafileBrush, LogFont, OtherObject>;

class MetafileDc {
public:
    enum MapMode {
        MmText = 1,
        MmLoMetric,
        MmHiMetric,
        MmLoEnglish,
        MmHiEnglish,
        MmTwips,
        MmIsotropic,
        MmAnisotropic
    };

    struct Axis {
        double scale = 1;
        double offset = 0;
        double map(double v) const { return v * scale + offset; }
    };

    // dest: the destination rectangle in device pixels.
    MetafileDc(MetafileDevice& device, const QRect& dest);

    // EMF: reference-device pixels onto the destination, and reference pixels per logical
    // millimetre for the metric mapping modes.
    void setReferenceMapping(Axis x, Axis y, double pixelsPerMmX, double pixelsPerMmY);
    // WMF: the viewport is the destination, fixed; the window starts as the box.
    void setPlaceableMapping(const QRect& box);

    // Mapping.
    void setMapMode(int mode);
    void setWindowOrg(double x, double y);
    void setWindowExt(double cx, double cy);
    void setViewportOrg(double x, double y);
    void setViewportExt(double cx, double cy);
    void offsetWindowOrg(double dx, double dy);
    void offsetViewportOrg(double dx, double dy);
    void scaleWindowExt(double xNum, double xDenom, double yNum, double yDenom);
    void scaleViewportExt(double xNum, double xDenom, double yNum, double yDenom);

    QPoint toDevice(double x, double y) const;
    // A logical rectangle as device pixels, normalised.
    QRect toDevice(double left, double top, double right, double bottom) const;
    // A reference-device point (EMF clip regions) as device pixels.
    QPoint referenceToDevice(double x, double y) const;
    int widthToDevice(double w) const;
    int heightToDevice(double h) const;

    // States.
    void save();
    // relative < 0: that many states back; > 0: the state of that number. Others do nothing.
    void restore(int relative);

    // Objects and settings.
    void setPen(const LogicalPen& pen) { state_.pen = pen; }
    void setBrush(const MetafileBrush& brush) { state_.brush = brush; }
    void setFont(const LogFont& font) { state_.font = font; }
    void select(const GdiObject& object);
    void setTextColor(Color c) { state_.textColor = c; }
    void setBkColor(Color c) { state_.bkColor = c; }
    void setBkMode(int mode) { state_.bkOpaque = mode == 2; }
    void setTextAlign(std::uint32_t align) { state_.textAlign = align; }
    void setPolyFillMode(int mode) { state_.winding = mode == 2; }
    const MetafileBrush& brush() const { return state_.brush; }

    // Clipping, in logical units, or device regions.
    void intersectClip(double left, double top, double right, double bottom);
    void excludeClip(double left, double top, double right, double bottom);
    // mode: RGN_AND 1, OR 2, XOR 3, DIFF 4, COPY 5; a null region with COPY resets the clip.
    void selectClip(const QRegion* region, int mode);
    void offsetClip(double dx, double dy);

    // Drawing, in logical units.
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    double currentX() const { return state_.currentX; }
    double currentY() const { return state_.currentY; }
    void polyline(const std::vector<QPointF>& points);
    void polygons(const std::vector<std::vector<QPointF>>& outlines);
    void rectangle(double left, double top, double right, double bottom);
    void ellipse(double left, double top, double right, double bottom);
    void roundRect(double left, double top, double right, double bottom, double cx, double cy);
    // A device region filled with brush.
    void fillRegion(const QRegion& region, const MetafileBrush& brush);
    // PatBlt and the source-less blits: rop PATCOPY, BLACKNESS or WHITENESS.
    void patBlt(double x, double y, double cx, double cy, std::uint32_t rop);
    // x, y: the reference point; advances in logical units; rect logical (ETO options).
    void text(double x, double y, const QString& text, const std::vector<double>& advances,
              std::uint32_t options, std::optional<QRectF> rect);
    // The source part of image (in its pixels, top-left origin) onto a logical rectangle;
    // negative extents mirror.
    void image(double x, double y, double cx, double cy, const QImage& image, const QRect& source);

    // A bitmap's source rectangle from record fields, kept within the coordinate limit.
    static QRect sourceRect(double x, double y, double width, double height);

    static constexpr int kMaxSavedStates = 4096;
    // Device coordinates and sizes are kept within these so no drawing code meets overflow.
    static constexpr int kCoordinateLimit = 1 << 22;
    static constexpr int kFontLimit = 4096;

private:
    struct State {
        int mapMode = MmText;
        double windowOrgX = 0, windowOrgY = 0, windowExtX = 1, windowExtY = 1;
        double viewportOrgX = 0, viewportOrgY = 0, viewportExtX = 1, viewportExtY = 1;
        LogicalPen pen;
        MetafileBrush brush;
        LogFont font;
        Color textColor = kBlack;
        Color bkColor = kWhite;
        bool bkOpaque = true;
        std::uint32_t textAlign = 0;
        bool winding = false;
        double currentX = 0, currentY = 0;
        std::optional<QRegion> clip;
    };

    Axis logicalAxisX() const;
    Axis logicalAxisY() const;
    MetafilePen devicePen() const;
    QRegion clipOrDestination() const { return state_.clip ? *state_.clip : QRegion(dest_); }
    void applyClip();

    MetafileDevice& device_;
    QRect dest_;
    Axis frameX_, frameY_;
    double pixelsPerMmX_ = 96 / 25.4, pixelsPerMmY_ = 96 / 25.4;
    bool viewportFixed_ = false;
    State state_;
    std::vector<State> saved_;
};

}  // namespace fr
