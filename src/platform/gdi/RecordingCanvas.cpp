/*
 * Appends each record it is given to a list, which replay plays onto another canvas in order.
 */
#include "platform/gdi/RecordingCanvas.h"

namespace fr {

RecordingCanvas::RecordingCanvas(const DeviceInfo& device) : Canvas(device) {}

void RecordingCanvas::replay(Canvas& target) const {
    for (const CanvasRecord& record : records_)
        target.play(record);
}

void RecordingCanvas::execute(const CanvasRecord& record) {
    records_.push_back(record);
}

}  // namespace fr
