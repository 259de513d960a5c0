#pragma once
// The sample's photograph: a picture drawn here and encoded as a baseline JPEG by libjpeg.

#include <cstdint>
#include <vector>

namespace fr::sample {

std::vector<std::uint8_t> samplePhotoJpeg();

}  // namespace fr::sample
