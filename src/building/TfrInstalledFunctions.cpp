/*
 * Keeps the function descriptions in the order they were added and drops or detaches them when
 * their library goes. Entries are owned here, the libraries they point to are not.
 */
#include "building/TfrInstalledFunctions.h"

#include <algorithm>
#include <string_view>

#include "building/TfrFunctionLibrary.h"

namespace fr {

void TfrInstalledFunctions::AddFunction(TfrFunctionLibrary* library, const std::string& name,
                                        const std::string& category,
                                        const std::string& description) {
    if (category.empty()) return;
    for (const auto& entry : Descriptions) {
        if (entry->name == name) return;
    }
    Descriptions.push_back(
        std::make_unique<TfrFunctionDesc>(TfrFunctionDesc{library, name, category, description}));
}

void TfrInstalledFunctions::RemoveLibraryFunctions(const TfrFunctionLibrary& library) {
    const std::string_view className = library.className();
    // Matching by class name also takes entries of another instance of the same class. Entries
    // without a library are kept, as they have no class to compare.
    std::erase_if(Descriptions, [&](const std::unique_ptr<TfrFunctionDesc>& entry) {
        return entry->library && entry->library->className() == className;
    });
}

void TfrInstalledFunctions::DetachLibrary(const TfrFunctionLibrary& library) {
    for (const auto& entry : Descriptions) {
        if (entry->library == &library) entry->library = nullptr;
    }
}

}  // namespace fr
