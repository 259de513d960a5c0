#pragma once
// The papers of the virtual printer: Windows paper codes with their portrait size in tenths
// of a millimetre, in the platform's order (codes 48 and 49 do not exist; 256 is the
// custom size, 0 x 0). Names are set when the printer object is made.

#include <array>
#include <cstdint>
#include <string>

namespace fr {

struct TfrPaperEntry {
    std::int32_t code;
    std::string name;
    std::int32_t width;
    std::int32_t height;
};

extern std::array<TfrPaperEntry, 67> PaperTable;

}  // namespace fr
