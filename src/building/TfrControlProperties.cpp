// The short script vocabulary of window-control objects: position, size, visibility and the
// restrictions, with Visible reaching the wrapped control as well.
#include "building/PropertyValues.h"
#include "document/DesignerHooks.h"
#include "document/TfrControl.h"

namespace fr {

void TfrControl::RegisterProperties() {
    // Replaces the view's list: a control has no frame, fill or text of its own to script.
    ClearPropertyList();
    RegisterProperty("Name", kPropertyText | kPropertyMarked);
    for (const char* name : {"Left", "Top", "Width", "Height"})
        RegisterProperty(name, kPropertyUnits);
    RegisterProperty("Visible", kPropertyBoolean);
    RegisterProperty("Restrictions", kPropertyHasEditor, RestrictionsEditorHook);
}

void TfrControl::AssignProperty(const std::string& name, const Variant& value) {
    TfrView::AssignProperty(name, value);
    if (UpperName(name) == "VISIBLE") SetControlVisible(value.toBool());
}

}  // namespace fr
