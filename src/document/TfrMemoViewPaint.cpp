// The text object's painting: the laid-out lines placed inside the frame, aligned,
// justified, rotated and clipped.
#include <cmath>

#include "document/TfrMemoView.h"
#include "platform/Rounding.h"
#include "platform/gdi/Canvas.h"

namespace fr {

void TfrMemoView::SelectScaledFont(fr::Canvas& canvas) {
    canvas.setBackgroundMode(BackgroundMode::Transparent);
    if (ToPrinter) {
        canvas.setFont(Font);
        return;
    }
    // The size times 96 is a whole number before the division.
    const double pixels = static_cast<double>(std::int64_t{Font.size} * 96) / 72.0 * DeviceScaleY;
    const std::int64_t height =
        DeviceScaleY == 1.0 ? roundHalfEven64(pixels) : roundHalfEven64(std::trunc(pixels));
    LogFont font = LogFont::fromFont(Font, 96);
    font.height = saturate32(-height);
    canvas.setFont(font);
    canvas.setTextColor(Font.color);
}

}  // namespace fr
