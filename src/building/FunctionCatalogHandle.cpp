/*
 * Makes and deletes the function catalog where its class is fully defined, and installs or
 * uninstalls the standard function library, naming it by the same class reference in both calls so
 * that they match.
 */
#include "document/FunctionCatalogHandle.h"

#include "building/TfrFunctionLibrary.h"
#include "building/TfrInstalledFunctions.h"
#include "building/TfrStdFunctionLibrary.h"

namespace fr {

void FunctionCatalogDeleter::operator()(TfrInstalledFunctions* catalog) const noexcept {
    delete catalog;
}

FunctionCatalogHandle CreateFunctionCatalog() {
    return FunctionCatalogHandle(new TfrInstalledFunctions);
}

void InstallStandardFunctionLibrary() {
    InstallFunctionLibrary(FunctionLibraryClassOf<TfrStdFunctionLibrary>());
}

void UninstallStandardFunctionLibrary() {
    UninstallFunctionLibrary(FunctionLibraryClassOf<TfrStdFunctionLibrary>());
}

}  // namespace fr
