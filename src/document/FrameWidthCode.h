#pragma once
// The 32-bit code that stands for FrameWidth in object records. A code of 10 or less is a
// whole width; a larger one is thousandths (1 is 1.0, 1500 is 1.5).

#include <cstdint>

namespace fr {

float DecodeFrameWidth(std::int32_t code);

// Whole widths up to 10 become that integer, other widths thousandths, so every code written
// reads back as the width it was written for. Thousandths that would fall into the whole-width
// codes 1 to 10 (widths below 0.0105) become 11 or 0, whichever is nearer; negative widths 0.
std::int32_t EncodeFrameWidth(float width);

}  // namespace fr
