#pragma once
// A canvas that keeps every call as a record: our metafile. The records can be replayed
// onto any canvas and enumerated (the text search reads the text records: their bytes,
// position and bounds). It measures text as the device it stands for would: a 96 pixels
// per inch screen-like metafile unless configured otherwise.

#include <vector>

#include "platform/gdi/Canvas.h"

namespace fr {

class RecordingCanvas : public Canvas {
public:
    explicit RecordingCanvas(const DeviceInfo& device = DeviceInfo{DeviceKind::Metafile, 96, 96, 0,
                                                                   0});

    const std::vector<CanvasRecord>& records() const { return records_; }
    // Plays every record onto target, in order, as the calls were made.
    void replay(Canvas& target) const;
    void clear() { records_.clear(); }

protected:
    void execute(const CanvasRecord& record) override;

private:
    std::vector<CanvasRecord> records_;
};

}  // namespace fr
