/*
 * Ties the library's start-up and tear-down calls to one object's lifetime; RegisterPreview alone
 * has no counterpart in the destructor.
 */
#include "preview/ReportLibraryUnits.h"

#include "document/TfrGlobals.h"
#include "document/TfrPrinter.h"
#include "preview/PreviewRegistration.h"

namespace fr {

ReportLibraryUnits::ReportLibraryUnits() {
    StartReportPrinter();
    RegisterPreview();
    TfrGlobals::startUnit();
}

ReportLibraryUnits::~ReportLibraryUnits() {
    TfrGlobals::endUnit();
    EndReportPrinter();
}

}  // namespace fr
