#pragma once
// A canvas that renders on a QPainter: a window (screen), a QImage or QPixmap (memory
// bitmap), a QPrinter or QPdfWriter (printer). The platform's pixel rules are kept on
// raster devices pixel for pixel; on printers and PDF writers the same geometry is drawn as
// vector shapes.

#include <QPainter>
#include <QPainterPath>
#include <optional>
#include <span>
#include <vector>

#include "platform/gdi/Canvas.h"

namespace fr {

class PainterCanvas : public Canvas {
public:
    // painter must be active and stay so while the canvas lives. Its transform at this
    // point (an integer translation, or none) and its clip stay under everything drawn;
    // the canvas leaves the painter's state as it found it when it ends. Kind and
    // resolution come from the painter's device: a window is the screen at 96 pixels per
    // inch, an image or pixmap a memory bitmap at 96, a printer or PDF writer a printer at
    // its resolution.
    explicit PainterCanvas(QPainter& painter);
    PainterCanvas(QPainter& painter, const DeviceInfo& device);
    ~PainterCanvas() override;

    // What the canvas would take the painter's device for.
    static DeviceInfo deviceInfoFor(QPainter& painter);
    // The painter drawn on: a print job's canvas is the one on its printer's painter.
    const QPainter& painter() const { return painter_; }

protected:
    void execute(const CanvasRecord& record) override;
    std::optional<Region> systemClip() const override;

private:
    enum class Outline { None, Pixels, Stroke };

    void syncClip();
    Rect drawingBounds() const;
    // Sets the pen mode's composition for the next primitive; false when it draws nothing.
    bool beginPenMode(QColor& color);
    void endPenMode();
    Outline outlineKind() const;
    double penWidthPixels() const;
    QPen strokePen() const;
    QBrush fillBrush(const Brush& brush) const;
    void prepareBackground();
    QPoint toDevice(Point point) const;
    Rect toDevice(const Rect& rect) const;
    bool transformTurns() const;

    void drawSegments(std::span<const Point> points, bool closed);
    void drawDeviceSegments(const std::vector<QPoint>& device);
    void drawPolyline(std::span<const Point> points, bool closed);
    void fillPath(const QPainterPath& path, const Brush& brush, bool usePenMode);
    void strokePathPixels(const QPainterPath& path);
    void drawRectangle(const Rect& rect);
    void drawShape(const QPainterPath& path, bool fill);
    QPainterPath shapePath(const record::Arc* arc, const Rect& rect,
                           std::optional<Size> corner) const;
    void fillDeviceRect(const Rect& rect, const Brush& brush);
    void drawImage(const record::StretchDIBits& r);
    void drawPatBlt(const record::PatBlt& r);
    void drawText(const record::Text& r);

    QPainter& painter_;
    bool raster_;
    QTransform base_;
    std::optional<QRegion> baseClip_;
    std::optional<Region> systemClip_;
    std::optional<Region> appliedClip_;
    bool clipApplied_ = false;
};

}  // namespace fr
