#include "document/TfrPictureView.h"

#include "document/TfrGlobals.h"

namespace fr {

TfrPictureView::TfrPictureView() {
    ObjectType = kPictureObject;
    Flags = kFlagStretched | kFlagKeepAspect;
    BaseName = "Picture";
    if (ScriptConstants) {
        ScriptConstants->set("btBMP", 0);
        ScriptConstants->set("btJPG", 1);
        ScriptConstants->set("btICO", 2);
        ScriptConstants->set("btWMF", 3);
    }
}

}  // namespace fr
