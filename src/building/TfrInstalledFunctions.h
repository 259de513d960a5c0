#pragma once
// The catalog of function descriptions that a report designer would list: a name, a
// category and a description each, and the library that added it. Names are unique; an
// entry without a category is never added. FunctionCatalog is the one catalog, a start-up
// object.

#include <memory>
#include <string>
#include <vector>

namespace fr {

class TfrFunctionLibrary;

struct TfrFunctionDesc {
    // The library that added the entry; none when it added none or has been freed.
    TfrFunctionLibrary* library;
    std::string name;
    std::string category;
    std::string description;
};

class TfrInstalledFunctions {
public:
    // Nothing when category is empty or an entry of this name (exact comparison) exists:
    // the first description of a name stays.
    void AddFunction(TfrFunctionLibrary* library, const std::string& name,
                     const std::string& category, const std::string& description);
    // Removes every entry whose library has the class name of library.
    void RemoveLibraryFunctions(const TfrFunctionLibrary& library);
    // Sets the library of library's entries to none (it is being freed).
    void DetachLibrary(const TfrFunctionLibrary& library);

    std::vector<std::unique_ptr<TfrFunctionDesc>> Descriptions;
};

}  // namespace fr
