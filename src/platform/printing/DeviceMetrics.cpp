#include "platform/printing/DeviceMetrics.h"

#include <QPageLayout>
#include <QRect>

#include "platform/Rounding.h"

namespace fr {

DeviceMetrics metricsOf(const QPageLayout& layout, int dpi) {
    // The sheet from the paper's own definition: Qt's pixel rectangles go through whole
    // points, which puts a 100 mm sheet at 99.8 mm and would move custom sizes off by more
    // than the tenth of a millimetre papers are compared by.
    // Millimetres, as Qt gives every unit only to two decimals.
    QSizeF inches = layout.pageSize().size(QPageSize::Millimeter) / 25.4;
    if (layout.orientation() == QPageLayout::Landscape) inches.transpose();
    // The border from the device's minimum margins, which are the sheet's as it is fed.
    // Landscape turns the page a quarter to the left on the sheet (as IPP and CUPS place it):
    // the page's left edge lies on the sheet's bottom, its top on the sheet's left.
    QMarginsF border = layout.minimumMargins();
    if (layout.orientation() == QPageLayout::Landscape)
        border = QMarginsF(border.bottom(), border.left(), border.top(), border.right());
    QPageLayout printable = layout;
    printable.setMode(QPageLayout::StandardMode);
    printable.setMinimumMargins(QMarginsF());
    printable.setMargins(border);
    const QRect sheet = layout.fullRectPixels(dpi);
    const QRect area = printable.paintRectPixels(dpi);
    const int rightBorder = sheet.width() - area.x() - area.width();
    const int bottomBorder = sheet.height() - area.y() - area.height();

    DeviceMetrics metrics;
    metrics.dpiX = dpi;
    metrics.dpiY = dpi;
    metrics.physicalWidthPixels = roundHalfEven(inches.width() * dpi);
    metrics.physicalHeightPixels = roundHalfEven(inches.height() * dpi);
    metrics.offsetXPixels = area.x();
    metrics.offsetYPixels = area.y();
    metrics.pageWidthPixels = metrics.physicalWidthPixels - area.x() - rightBorder;
    metrics.pageHeightPixels = metrics.physicalHeightPixels - area.y() - bottomBorder;
    return metrics;
}

}  // namespace fr
