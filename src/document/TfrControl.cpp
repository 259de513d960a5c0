#include "document/TfrControl.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "platform/Rounding.h"
#include "platform/gdi/Canvas.h"

namespace fr {

namespace {

// Sides of the rendered image at most: a larger device rectangle (a huge zoom, a damaged
// size) gets the image stretched instead of an allocation of its size. At printer
// resolution this still keeps a control across a whole page sharp enough.
constexpr std::int64_t kMaxImageSide = 2048;

}  // namespace

void TfrControl::Paint(fr::Canvas& canvas) {
    PrepareDraw(canvas);
    if (WrappedControl) WrappedControl->resize(Width, Height);
    DeviceGeometryGuard device(*this);
    PaintControlImage();
    PaintFrame();
}

void TfrControl::PaintControlImage() {
    QWidget* control = WrappedControl.data();
    if (!control || !Canvas) return;
    const std::int64_t targetWidth = std::int64_t{Width} + 1;
    const std::int64_t targetHeight = std::int64_t{Height} + 1;
    if (targetWidth <= 0 || targetHeight <= 0) return;
    const auto imageWidth = static_cast<int>(std::min(targetWidth, kMaxImageSide));
    const auto imageHeight = static_cast<int>(std::min(targetHeight, kMaxImageSide));
    QImage image(imageWidth, imageHeight, QImage::Format_RGB32);
    if (image.isNull()) return;
    image.fill(toQColor(kColorBtnFace));
    if (Width > 0 && Height > 0 && control->width() > 0 && control->height() > 0) {
        QPainter painter(&image);
        // Scaled rather than rendered at its own size and stretched: text and lines stay
        // sharp at printer resolution.
        const double sx = static_cast<double>(Width) / static_cast<double>(targetWidth);
        const double sy = static_cast<double>(Height) / static_cast<double>(targetHeight);
        painter.scale(sx * imageWidth / control->width(), sy * imageHeight / control->height());
        // Only the control's own painting: the button face stays where it draws nothing, as
        // behind a control on a dialog.
        control->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    Canvas->stretchDraw(
        fr::Rect{Left, Top, saturate32(Left + targetWidth), saturate32(Top + targetHeight)}, image);
}

void TfrControl::AttachToDialog(QWidget& dialog) {
    QWidget* control = WrappedControl.data();
    if (!control) return;
    control->setParent(&dialog);
    control->setGeometry(Left, Top, Width, Height);
    // A new parent hides the control; it shows with the dialog unless the object is hidden.
    control->setVisible(Visible != 0);
}

void TfrControl::SetControlVisible(bool visible) {
    QWidget* control = WrappedControl.data();
    if (!control || control->isWindow()) return;
    control->setVisible(visible);
}

}  // namespace fr
