#pragma once
// How scripts and expressions name the properties of report objects and pages: "Memo1.Left"
// is property Left of the first object named Memo1 on the current report's template pages,
// "PAGE2.Visible" property Visible of its second template page, and "Visible" or
// "Font.Name" a property of CurrentObject.

#include <string>
#include <string_view>

#include "platform/Variant.h"

namespace fr {

class TfrObject;

struct ResolvedProperty {
    TfrObject* Object = nullptr;  // none: the name denotes no object's property
    std::string PropertyName;     // the property or method part
};

// Registers the object's properties unless its list holds some; nothing for none.
void EnsurePropertyList(TfrObject* object);

// The object and the property (or method) a dotted name denotes, its property list filled.
// Without a "." the object is CurrentObject; with one, the part before the first "." names a
// page ("PAGE" and a number from 1) or an object of CurrentReport, else, when CurrentObject
// has a property of that name, the whole name is a property of CurrentObject. A dotted name
// resolves to no object while no report is current. Raises ConvertError for a page part
// that is no number ("Page2Title") and ListIndexError for a page the report does not have.
ResolvedProperty ResolveObjectProperty(std::string_view fullName);

// The value of the property a name denotes, when it denotes one that the object lists: false,
// with value unchanged, for any other name. Raises what resolving and reading raise.
bool QueryNamedProperty(std::string_view fullName, Variant& value);
// Sets the property a name denotes when the object lists it; false for any other name.
bool AssignNamedProperty(std::string_view fullName, const Variant& value);

}  // namespace fr
