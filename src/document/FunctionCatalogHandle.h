#pragma once
// The function catalog and the standard function library as the start-up objects make and
// free them. Both belong to the building engine; these entries are defined beside them, so
// that document code never includes a header of the engine.

#include <memory>

namespace fr {

class TfrInstalledFunctions;

struct FunctionCatalogDeleter {
    void operator()(TfrInstalledFunctions* catalog) const noexcept;
};
using FunctionCatalogHandle = std::unique_ptr<TfrInstalledFunctions, FunctionCatalogDeleter>;

// A new, empty catalog.
FunctionCatalogHandle CreateFunctionCatalog();
// Installs the standard function library (its descriptions go into FunctionCatalog), and
// uninstalls it again.
void InstallStandardFunctionLibrary();
void UninstallStandardFunctionLibrary();

}  // namespace fr
