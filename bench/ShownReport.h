#pragma once
// The preview benchmarks' setting: a prepared report file shown in a preview panel whose
// page box is 800 × 600 on a shown host form, and the program around them (offscreen Qt,
// the virtual printer, the report library's start-up objects and their tear-down).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "BenchFolder.h"
#include "ProcessMemory.h"
#include "document/TfrGlobals.h"
#include "document/TfrPrinter.h"
#include "document/TfrReport.h"
#include "preview/PreviewRegistration.h"
#include "preview/TfrPreview.h"
#include "preview/TfrPreviewForm.h"

namespace fr::bench {

struct ShownReport {
    std::unique_ptr<TfrReport> report = std::make_unique<TfrReport>();
    std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
    TfrPreview* panel = new TfrPreview(host.get());
    // The heap and the peak resident memory just before and just after the file was read.
    std::size_t heapBefore = 0, heapRead = 0;
    std::size_t peakBefore = 0, peakRead = 0;

    explicit ShownReport(const std::string& file) {
        panel->setGeometry(0, 0, 818, 620);
        host->resize(panel->size());
        host->show();
        QApplication::processEvents();
        heapBefore = heapInUse();
        peakBefore = peakResident();
        report->ReadPreparedFile(file);
        heapRead = heapInUse();
        peakRead = peakResident();
        report->Preview = panel;
        report->ShowPreview();
        QApplication::processEvents();
    }
    TfrPreviewForm& window() { return panel->PreviewWindow(); }
    int cachedPages() {
        int cached = 0;
        for (const auto& page : window().HeldPages->PageList)
            cached += page->CachedPage != nullptr;
        return cached;
    }
    // Before the library's start-up objects go.
    void free() {
        host.reset();
        report.reset();
    }
};

// Runs the benchmarks of the command line; freeShown lets the shown report go before the
// library's tear-down.
inline int runPreviewBenchmarks(int argc, char** argv, const std::function<void()>& freeShown) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    StartReportPrinter();
    ReportPrinter->SelectPrinterByIndex(ReportPrinter->VirtualPrinterIndex());
    RegisterPreview();
    TfrGlobals::startUnit();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    freeShown();
    TfrGlobals::endUnit();
    EndReportPrinter();
    std::filesystem::remove_all(folder());
    return 0;
}

}  // namespace fr::bench
