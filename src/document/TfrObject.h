#pragma once
// The root of the report classes (report objects and pages). Scripts reach an object by name
// through it: its property list says which names a script may read and write, and four
// virtual operations read, write, call and register them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/TfrPropRec.h"
#include "platform/StringList.h"
#include "platform/Variant.h"

namespace fr {

struct Font;

class TfrObject {
public:
    TfrObject() = default;
    virtual ~TfrObject() = default;
    TfrObject(const TfrObject&) = delete;
    TfrObject& operator=(const TfrObject&) = delete;

    // Sets the property name (any case); a name the object does not handle is ignored. A
    // value that does not convert raises VariantConversionError and changes nothing.
    virtual void AssignProperty(const std::string& name, const Variant& value) {
        (void)name;
        (void)value;
    }
    // The property's value; Null for a name the object does not handle.
    virtual Variant QueryProperty(const std::string& name) const {
        (void)name;
        return Variant::null();
    }
    // Runs the method name (compared exactly; callers give it in upper case) with up to
    // three arguments; Null when it gives no result or the object does not have it.
    virtual Variant InvokeMethod(const std::string& name, const Variant& p1, const Variant& p2,
                                 const Variant& p3) {
        (void)name;
        (void)p1;
        (void)p2;
        (void)p3;
        return Variant::null();
    }
    // Fills PropertyList; kinds that extend a base list call the base first.
    virtual void RegisterProperties() {}

    // The class's own name ("TfrMemoView"); page streams and templates store it for add-in
    // objects, and the factory finds add-in classes by it.
    virtual const char* className() const = 0;

    // Empty until the first script access registers the properties; the callers read or
    // write a name only when it is in this list.
    std::vector<std::unique_ptr<TfrPropRec>> PropertyList;

    // Frees every record with its enumeration names.
    void ClearPropertyList() { PropertyList.clear(); }
    // Appends a plain property, its name cut to kPropertyNameLimit characters. The editor
    // is copied: a hook installed later does not reach this record.
    void RegisterProperty(std::string_view name, std::uint16_t typeWord,
                          PropertyEditor editor = {});
    // Appends an enumeration property (type word 32) with the ";"-separated names and one
    // value per name; values may instead hold one array of them, or Null alone for names
    // only (the value is then the name itself).
    void RegisterEnumProperty(std::string_view name, std::string_view names,
                              std::vector<Variant> values);
    // The first record whose name equals name without regard to case; none when absent.
    TfrPropRec* LookupProperty(std::string_view name) const;

protected:
    // The four Font. sub-properties (name in upper case: "FONT.NAME", "FONT.SIZE",
    // "FONT.STYLE", "FONT.COLOR"); other names do nothing or read as Null.
    static void SetFontProperty(Font& font, const std::string& name, const Variant& value);
    static Variant GetFontProperty(const Font& font, const std::string& name);
    // The index methods and the list methods (listName + ".ADD", ".CLEAR", ".DELETE",
    // ".INDEXOF") of the lines list, whose name listName is in upper case. Returns result
    // unless a method gives a value. A line number outside the list raises ListIndexError.
    static Variant InvokeListMethod(StringList& list, const std::string& methodName,
                                    const std::string& listName, const Variant& p1,
                                    const Variant& p2, const Variant& p3, Variant result);
    // The value of the expression whose text is expression, by ExpressionParser.
    static Variant EvaluateText(const Variant& expression);
};

}  // namespace fr
