#pragma once
// One script property of a report object or page: its name, type word, enumeration and
// designer editor. The object's PropertyList owns its records.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/StringList.h"
#include "platform/Variant.h"

namespace fr {

class TfrObject;

struct TfrPropRec {
    std::string Name;  // at most 32 characters
    std::uint16_t TypeWord = 0;
    // Names of an enumeration property in order; none for other properties.
    std::unique_ptr<StringList> EnumNames;
    // The value of each enumeration name, Null for names only; Unassigned otherwise.
    Variant EnumValues;
    // The routine a designer calls to edit the property; empty for most.
    std::function<void(TfrObject&)> Editor;
};

}  // namespace fr
