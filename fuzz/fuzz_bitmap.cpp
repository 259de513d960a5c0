// BMP files: decoding and the printer's 24-bit form.
#include "FuzzGraphic.h"
#include "platform/graphics/Bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fr::fuzz::loadGraphic<fr::Bitmap>(data, size);
}
