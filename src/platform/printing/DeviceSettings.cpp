/*
 * Keeps the custom size in whole tenths of a millimetre and converts it, like the orientation, to
 * and from Qt's page types; both size setters end in the same clamp.
 */
#include "platform/printing/DeviceSettings.h"

#include <QSizeF>
#include <algorithm>

#include "platform/Rounding.h"

namespace fr {

namespace {

std::int16_t clampSize(int tenthsMm) {
    // Clamped before narrowing: 40000 becomes 32767, where a bare cast would give -25536.
    return static_cast<std::int16_t>(std::clamp(tenthsMm, 0, 32767));
}

}  // namespace

void DeviceSettings::setCustomSize(int widthTenthsMm, int lengthTenthsMm) {
    customWidthTenthsMm_ = clampSize(widthTenthsMm);
    customLengthTenthsMm_ = clampSize(lengthTenthsMm);
}

void DeviceSettings::setCustomSize(const QPageSize& pageSize) {
    const QSizeF size = pageSize.size(QPageSize::Millimeter);
    setCustomSize(roundHalfEven(size.width() * 10), roundHalfEven(size.height() * 10));
}

QPageSize DeviceSettings::customPageSize() const {
    if (customWidthTenthsMm_ <= 0 || customLengthTenthsMm_ <= 0) return {};
    // ExactMatch keeps the size as entered; Qt's default fuzzy match would snap one within a few
    // points of a standard paper to that paper.
    return QPageSize(QSizeF(customWidthTenthsMm_ / 10.0, customLengthTenthsMm_ / 10.0),
                     QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

QPageLayout::Orientation DeviceSettings::pageOrientation() const {
    return orientation == PaperOrientation::landscape ? QPageLayout::Landscape
                                                      : QPageLayout::Portrait;
}

void DeviceSettings::setPageOrientation(QPageLayout::Orientation pageOrientation) {
    orientation = pageOrientation == QPageLayout::Landscape ? PaperOrientation::landscape
                                                            : PaperOrientation::portrait;
}

}  // namespace fr
