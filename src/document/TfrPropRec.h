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

// A designer's editor of a property, called with the object being edited.
using PropertyEditor = std::function<void(TfrObject&)>;

// Type word flags; a record's word is the sum of its flags. Only a designer reads them.
constexpr std::uint16_t kPropertyText = 1;
constexpr std::uint16_t kPropertyWhole = 2;
constexpr std::uint16_t kPropertyFraction = 4;
constexpr std::uint16_t kPropertyBoolean = 8;
constexpr std::uint16_t kPropertyColor = 16;
constexpr std::uint16_t kPropertyEnumeration = 32;
constexpr std::uint16_t kPropertyHasEditor = 64;
constexpr std::uint16_t kPropertyUnits = 128;  // a length or position in report units
constexpr std::uint16_t kPropertyMarked = 256;

// Registered names are cut to this many characters.
constexpr std::size_t kPropertyNameLimit = 32;

struct TfrPropRec {
    std::string Name;  // at most kPropertyNameLimit characters
    std::uint16_t TypeWord = 0;
    // Names of an enumeration property in order; none for other properties.
    std::unique_ptr<StringList> EnumNames;
    // The value of each enumeration name (an array), Null for names only; Unassigned for
    // other properties.
    Variant EnumValues;
    // The routine a designer calls to edit the property; empty for most.
    PropertyEditor Editor;
};

}  // namespace fr
