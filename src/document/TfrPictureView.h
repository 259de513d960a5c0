#pragma once
// The picture object: one graphic (bitmap, metafile, icon or JPEG image) stretched, kept in
// proportion, centred or at its own size.

#include <cstdint>

#include "document/TfrView.h"

namespace fr {

// Picture Flags bits (bit 0 is Stretched).
constexpr std::uint16_t kFlagCenter = 2;
constexpr std::uint16_t kFlagKeepAspect = 4;

class TfrPictureView : public TfrView {
public:
    // Also sets the blob type names btBMP .. btWMF in ScriptConstants, when it exists.
    TfrPictureView();

    const char* className() const override { return "TfrPictureView"; }

    // Format of the picture in a database blob field: 0 BMP, 1 JPEG, 2 icon, 3 WMF.
    std::uint8_t BlobType = 0;
};

}  // namespace fr
