// JPEG files through libjpeg with the raising error manager.
#include "FuzzGraphic.h"
#include "platform/graphics/JpegImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fr::fuzz::loadGraphic<fr::JpegImage>(data, size);
}
