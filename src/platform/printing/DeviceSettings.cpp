#include "platform/printing/DeviceSettings.h"

#include <algorithm>

namespace fr {

namespace {

std::int16_t clampSize(int tenthsMm) {
    return static_cast<std::int16_t>(std::clamp(tenthsMm, 0, 32767));
}

}  // namespace

void DeviceSettings::setCustomSize(int widthTenthsMm, int lengthTenthsMm) {
    customWidthTenthsMm_ = clampSize(widthTenthsMm);
    customLengthTenthsMm_ = clampSize(lengthTenthsMm);
}

}  // namespace fr
