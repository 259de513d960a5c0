/*
 * Keeps the list of installed libraries and ties it to the description catalog. Installing creates
 * one instance per class name, a call by name becomes a call by index into FunctionNames, and
 * uninstalling clears the catalog before the instance is freed. The catalog holds plain pointers
 * to libraries, so each way a library goes must reach it.
 */
#include "building/TfrFunctionLibrary.h"

#include <algorithm>

#include "building/TfrInstalledFunctions.h"
#include "document/TfrGlobals.h"
#include "platform/Exception.h"

namespace fr {

TfrFunctionLibrary::~TfrFunctionLibrary() {
    // DetachLibrary compares addresses only. It could not ask for className() here, since the
    // derived part is already destroyed.
    if (FunctionCatalog) FunctionCatalog->DetachLibrary(*this);
}

bool TfrFunctionLibrary::CallByName(const std::string& name, const Variant& p1, const Variant& p2,
                                    const Variant& p3, Variant& value) {
    const int index = FunctionNames.indexOf(name);
    if (index < 0) return false;
    CallByIndex(index, p1, p2, p3, value);
    return true;
}

void TfrFunctionLibrary::CallByIndex(int, const Variant&, const Variant&, const Variant&,
                                     Variant&) {
    throw Exception("Abstract Error");
}

void TfrFunctionLibrary::AddFunctionDescription(const std::string& name,
                                                const std::string& category,
                                                const std::string& description) {
    RegisterFunctionDescription(this, name, category, description);
}

void InstallFunctionLibrary(const TfrFunctionLibraryClass& libraryClass) {
    for (const auto& library : FunctionLibraries) {
        if (library->className() == libraryClass.name) return;
    }
    FunctionLibraries.push_back(libraryClass.create());
}

void UninstallFunctionLibrary(const TfrFunctionLibraryClass& libraryClass) {
    const auto found = std::find_if(
        FunctionLibraries.begin(), FunctionLibraries.end(),
        [&](const auto& library) { return library->className() == libraryClass.name; });
    if (found == FunctionLibraries.end()) return;
    // This must come while the library lives, because entries are matched through className().
    // Once the destructor had run, they would have no library and would stay in the catalog.
    if (FunctionCatalog) FunctionCatalog->RemoveLibraryFunctions(**found);
    // Out of the registry before it is freed, so its destructor finds it gone.
    std::unique_ptr<TfrFunctionLibrary> library = std::move(*found);
    FunctionLibraries.erase(found);
}

void RegisterFunctionDescription(TfrFunctionLibrary* library, const std::string& name,
                                 const std::string& category, const std::string& description) {
    if (FunctionCatalog) FunctionCatalog->AddFunction(library, name, category, description);
}

}  // namespace fr
