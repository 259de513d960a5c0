#pragma once
// A report object whose height can follow its content (text and line objects).

#include <cstdint>

#include "document/TfrView.h"

namespace fr {

class TfrStretcheable : public TfrView {
public:
    const char* className() const override { return "TfrStretcheable"; }
    TfrStretcheable* AsStretcheable() override { return this; }

    // Adds CALCHEIGHT: MeasureContentHeight, or Height when called while the object is
    // measured already (its own script asking for its own height).
    Variant InvokeMethod(const std::string& name, const Variant& p1, const Variant& p2,
                         const Variant& p3) override;

    // Heights in report units for the building engine: what the content needs, one unit of
    // it, and the part of Height that whole units leave over. An object whose content is
    // its rectangle (the line) needs its Height, in units of 1, with nothing left over.
    virtual std::int32_t MeasureContentHeight() { return Height; }
    virtual std::int32_t MinimumHeight() { return 1; }
    virtual std::int32_t RemainderHeight() { return 0; }

    // 0 normal printing, 1 measuring the height, 2 printing the part that fits.
    std::uint8_t LayoutMode = 0;
    // Set while CALCHEIGHT measures the object; measuring code may set it too, so that the
    // object's script asking for its own height gets Height instead of measuring again.
    std::uint8_t MeasuringHeight = 0;
};

}  // namespace fr
