#pragma once
// The report library as fuzz targets run it: an offscreen application (text needs the font
// database), the virtual printer only, then the library's start-up objects. Call it from
// LLVMFuzzerInitialize; all of it lives as long as the process.

#include <QGuiApplication>
#include <cstdlib>

#include "NoSystemPrinters.h"
#include "document/TfrGlobals.h"

namespace fr::fuzz {

inline void StartReportLibrary(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication application(*argc, *argv);
    StartVirtualReportPrinter();
    TfrGlobals::startUnit();
}

}  // namespace fr::fuzz
