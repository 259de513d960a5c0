// Icon files: directory, entry choice, colour rows and masks.
#include "FuzzGraphic.h"
#include "platform/graphics/Icon.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fr::fuzz::loadGraphic<fr::Icon>(data, size);
}
