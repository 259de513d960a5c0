#pragma once
// The metafile device on a Canvas: the player's pixels are the canvas's logical units (the
// destination is given in them), so the canvas's own transform and clip still apply. It
// saves the canvas's state when made and restores it when destroyed; the metafile's clip
// always lies within the destination and within the clip the canvas had.

#include <optional>

#include "platform/gdi/Canvas.h"
#include "platform/graphics/MetafileDevice.h"

namespace fr {

class CanvasMetafileDevice final : public MetafileDevice {
public:
    CanvasMetafileDevice(Canvas& canvas, const QRect& dest);
    ~CanvasMetafileDevice() override;
    CanvasMetafileDevice(const CanvasMetafileDevice&) = delete;
    CanvasMetafileDevice& operator=(const CanvasMetafileDevice&) = delete;

    void setClip(const QRegion* region) override;
    void polyline(const std::vector<QPoint>& points, const MetafilePen& pen) override;
    void polygons(const std::vector<std::vector<QPoint>>& outlines, const MetafilePen& pen,
                  const MetafileBrush& brush, bool winding) override;
    void rectangle(const QRect& r, const MetafilePen& pen, const MetafileBrush& brush) override;
    void ellipse(const QRect& r, const MetafilePen& pen, const MetafileBrush& brush) override;
    void roundRect(const QRect& r, QSize corner, const MetafilePen& pen,
                   const MetafileBrush& brush) override;
    void fillRect(const QRect& r, Color color) override;
    void text(const MetafileText& text, const LogFont& font) override;
    void image(const QRect& target, const QImage& image, const QRect& source) override;

private:
    void use(const MetafilePen& pen, const MetafileBrush& brush);

    Canvas& canvas_;
    Rect dest_;
    std::optional<Region> base_;
};

}  // namespace fr
