#pragma once
// The line object: a horizontal line (FrameTyp 8, the top side) or a vertical one (FrameTyp 4,
// the left side), drawn with the frame's width, colour and style. Its record is the base
// record alone.

#include "document/TfrStretcheable.h"

namespace fr {

class TfrLineView : public TfrStretcheable {
public:
    TfrLineView() {
        ObjectType = kLineObject;
        FrameTyp = kFrameLeft;
        FillColor = kWhite;
        BaseName = "Line";
    }

    const char* className() const override { return "TfrLineView"; }

    // The view's properties and Stretched.
    void RegisterProperties() override;

    // Makes the line horizontal when it is lower than wide, vertical otherwise (the other
    // size becomes 0, for good), then draws it as that one frame side.
    void Paint(fr::Canvas& canvas) override;
    // The line with the width of its pen across it.
    Region FrameRegion(bool grow) const override;
};

}  // namespace fr
