/*
 * Turns a name from a script or expression into an object and a property name, then reads or
 * writes that property. Querying and assigning both go through the same resolution, so a name
 * means the same thing in either direction. The result depends on CurrentObject and CurrentReport
 * at the moment of the call, and nothing is cached between calls.
 */
#include "building/ScriptProperties.h"

#include "document/CurrentState.h"
#include "document/TfrObject.h"
#include "document/TfrReport.h"
#include "platform/CodePage.h"
#include "platform/FormatSettings.h"

namespace fr {
namespace {

// Property names were short strings.
constexpr std::size_t kPropertyPartLimit = 255;

// "PAGE" followed by a digit: a page by its number.
bool NamesPage(std::string_view part) {
    // The size test comes first, so part[4] exists when it is read; a bare "Page" is treated as an
    // object name.
    return part.size() > 4 && CodePage::ansi().upper(part.substr(0, 4)) == "PAGE" &&
           part[4] >= '0' && part[4] <= '9';
}

}  // namespace

void EnsurePropertyList(TfrObject* object) {
    if (object && object->PropertyList.empty()) object->RegisterProperties();
}

ResolvedProperty ResolveObjectProperty(std::string_view fullName) {
    ResolvedProperty resolved{CurrentObject, std::string(fullName)};
    const std::size_t dot = fullName.find('.');
    if (dot != std::string_view::npos) {
        const std::string_view objectPart = fullName.substr(0, dot);
        resolved.PropertyName = std::string(fullName.substr(dot + 1, kPropertyPartLimit));
        if (!CurrentReport) {
            resolved.Object = nullptr;
        } else if (NamesPage(objectPart)) {
            // Page numbers count from 1 and PageAt from 0: "PAGE2" gives 2 and asks for index 1.
            // This test precedes the object lookup, so an object named "Page2" is not reached by a
            // dotted name.
            const std::int32_t number = StrToInt(objectPart.substr(4));
            resolved.Object = &CurrentReport->Pages->PageAt(number - 1);
        } else if (TfrView* object = CurrentReport->ObjectByName(objectPart)) {
            resolved.Object = object;
        } else {
            // "Font.Name", "Memo.Count": a dotted property of the current object.
            EnsurePropertyList(CurrentObject);
            if (CurrentObject && CurrentObject->LookupProperty(objectPart)) {
                // Undoes the split made above: "Font.Name" had been cut to "Name", while Object
                // still holds CurrentObject from the initialisation.
                resolved.PropertyName = std::string(fullName);
            } else {
                resolved.Object = nullptr;
            }
        }
    }
    EnsurePropertyList(resolved.Object);
    return resolved;
}

bool QueryNamedProperty(std::string_view fullName, Variant& value) {
    const ResolvedProperty resolved = ResolveObjectProperty(fullName);
    if (!resolved.Object || !resolved.Object->LookupProperty(resolved.PropertyName)) return false;
    value = resolved.Object->QueryProperty(resolved.PropertyName);
    return true;
}

bool AssignNamedProperty(std::string_view fullName, const Variant& value) {
    const ResolvedProperty resolved = ResolveObjectProperty(fullName);
    if (!resolved.Object || !resolved.Object->LookupProperty(resolved.PropertyName)) return false;
    resolved.Object->AssignProperty(resolved.PropertyName, value);
    return true;
}

}  // namespace fr
