#pragma once
// The base of add-in objects that wrap a window control of a dialog page. Its generated names
// also avoid the components of HiddenDialogForm.

#include "document/TfrView.h"

namespace fr {

class TfrControl : public TfrView {
public:
    TfrControl() {
        ObjectType = kAddInObject;
        FillColor = kColorBtnFace;
        FrameTyp = 0;
    }

    const char* className() const override { return "TfrControl"; }
};

}  // namespace fr
