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
};

}  // namespace fr
