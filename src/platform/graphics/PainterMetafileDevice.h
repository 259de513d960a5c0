#pragma once
// The metafile device on a QPainter, with GDI's pixel rules: no antialiasing, a line's end
// point not drawn, rectangles and ellipses excluding their right and bottom edges,
// cosmetic styled pens, round caps on wide pens. It saves the painter's state when made and
// restores it when destroyed, so playing leaves the painter as it was; the painter's own
// clip stays in force beneath the metafile's.

#include <QPainter>
#include <optional>

#include "platform/graphics/MetafileDevice.h"

namespace fr {

class PainterMetafileDevice final : public MetafileDevice {
public:
    PainterMetafileDevice(QPainter& painter, const QRect& dest);
    ~PainterMetafileDevice() override;
    PainterMetafileDevice(const PainterMetafileDevice&) = delete;
    PainterMetafileDevice& operator=(const PainterMetafileDevice&) = delete;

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

    QPainter& painter_;
    QRegion base_;
};

}  // namespace fr
