#pragma once
// The root of the report classes (report objects and pages): it owns the script property list.

#include <memory>
#include <vector>

#include "document/TfrPropRec.h"

namespace fr {

class TfrObject {
public:
    TfrObject() = default;
    virtual ~TfrObject() = default;
    TfrObject(const TfrObject&) = delete;
    TfrObject& operator=(const TfrObject&) = delete;

    // The class's own name ("TfrMemoView"); page streams and templates store it for add-in
    // objects, and the factory finds add-in classes by it.
    virtual const char* className() const = 0;

    // Empty until the first script access registers the properties.
    std::vector<std::unique_ptr<TfrPropRec>> PropertyList;

    // Frees every record with its enumeration names.
    void ClearPropertyList() { PropertyList.clear(); }
};

}  // namespace fr
