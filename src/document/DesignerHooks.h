#pragma once
// The editors a report designer installs for the properties of report objects and pages.
// No designer exists here, so they stay empty; a property record keeps the hook it was
// registered with.

#include "document/TfrPropRec.h"

namespace fr {

inline PropertyEditor MemoEditorHook;
inline PropertyEditor TagEditorHook;
inline PropertyEditor RestrictionsEditorHook;
inline PropertyEditor HighlightEditorHook;
inline PropertyEditor FontEditorHook;
inline PropertyEditor PictureEditorHook;
inline PropertyEditor DataFieldEditorHook;
inline PropertyEditor DataSourceEditorHook;
inline PropertyEditor CrossDataSourceEditorHook;

// Runs hook on object when one is set; a copy runs, so a hook may replace itself.
inline void CallEditorHook(const PropertyEditor& hook, TfrObject& object) {
    if (!hook) return;
    const PropertyEditor editor = hook;
    editor(object);
}

}  // namespace fr
