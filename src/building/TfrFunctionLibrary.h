#pragma once
// Function libraries: the functions that report expressions and scripts call beyond the
// parser's own. The report's function callback asks the installed libraries in installation
// order; the first that lists a name answers it. A library is installed by its class, at
// most one instance per class name, and the registry owns it until it is uninstalled.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StringList.h"
#include "platform/Variant.h"

namespace fr {

class TfrFunctionLibrary {
public:
    TfrFunctionLibrary() = default;
    // Detaches the catalog's descriptions that name this library.
    virtual ~TfrFunctionLibrary();
    TfrFunctionLibrary(const TfrFunctionLibrary&) = delete;
    TfrFunctionLibrary& operator=(const TfrFunctionLibrary&) = delete;

    virtual const char* className() const = 0;

    // When FunctionNames lists name (without regard to case), CallByIndex with its index
    // and true; else false. p1 to p3 are the call's argument texts (strings, empty when
    // absent); value comes in as the caller set it.
    bool CallByName(const std::string& name, const Variant& p1, const Variant& p2,
                    const Variant& p3, Variant& value);
    // Evaluates function number index (its index in FunctionNames). Raises "Abstract Error"
    // unless a library overrides it.
    virtual void CallByIndex(int index, const Variant& p1, const Variant& p2, const Variant& p3,
                             Variant& value);

    // RegisterFunctionDescription with this library.
    void AddFunctionDescription(const std::string& name, const std::string& category,
                                const std::string& description);

    // The names of the functions; an index is a function's number.
    StringList FunctionNames;
};

// A library class as the registry knows it: its class name and its constructor.
struct TfrFunctionLibraryClass {
    std::string_view name;
    std::unique_ptr<TfrFunctionLibrary> (*create)();
};

// The class of Library, which has a default constructor and a static kClassName.
template <typename Library>
TfrFunctionLibraryClass FunctionLibraryClassOf() {
    return {Library::kClassName,
            []() -> std::unique_ptr<TfrFunctionLibrary> { return std::make_unique<Library>(); }};
}

// The installed libraries in installation order. The list itself is never freed: the
// start-up objects uninstall the standard library when the process's static objects go,
// which may be after this list would have gone.
inline std::vector<std::unique_ptr<TfrFunctionLibrary>>& FunctionLibraries =
    *new std::vector<std::unique_ptr<TfrFunctionLibrary>>;
inline int FunctionLibraryCount() {
    return static_cast<int>(FunctionLibraries.size());
}

// Creates an instance of the class at the end, unless one of that class name is installed.
void InstallFunctionLibrary(const TfrFunctionLibraryClass& libraryClass);
// Removes the instance of that class name with its catalog entries and frees it; nothing
// when none is installed.
void UninstallFunctionLibrary(const TfrFunctionLibraryClass& libraryClass);

// Adds a description to FunctionCatalog (nothing while there is no catalog).
void RegisterFunctionDescription(TfrFunctionLibrary* library, const std::string& name,
                                 const std::string& category, const std::string& description);

}  // namespace fr
