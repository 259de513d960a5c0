#pragma once
// A report object whose height can follow its content (text and line objects).

#include <cstdint>

#include "document/TfrView.h"

namespace fr {

class TfrStretcheable : public TfrView {
public:
    const char* className() const override { return "TfrStretcheable"; }

    // 0 normal printing, 1 measuring the height, 2 printing the part that fits.
    std::uint8_t LayoutMode = 0;
};

}  // namespace fr
