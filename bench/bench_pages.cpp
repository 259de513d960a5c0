// Drawing prepared pages: opening a report file of 100,000 pages and drawing its first page,
// against opening it alone in the same run (pages are read only when seen, so the two must
// cost about the same); and a dense page of text drawn at 100 % into an image, read from its
// page stream first and drawn again from its live objects. The printer is the virtual one.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchFolder.h"
#include "DenseTextPage.h"
#include "ManyPagesFile.h"
#include "document/CurrentState.h"
#include "document/TfrEMFPages.h"
#include "document/TfrGlobals.h"
#include "document/TfrPrinter.h"
#include "document/TfrReport.h"
#include "platform/gdi/PainterCanvas.h"

namespace {

using namespace fr;

// An A4 page at 100 % on a 96 pixels per inch screen.
constexpr Rect kPageAt100{0, 0, 794, 1123};

using fr::bench::folder;
using fr::bench::manyPagesFile;

void OpenFile(benchmark::State& state) {
    const std::string& path = manyPagesFile();
    for (auto _ : state) {
        auto report = std::make_unique<TfrReport>();
        report->ReadPreparedFile(path);
        benchmark::DoNotOptimize(report->EMFPages->PageCount());
        // Freeing the pages is neither opening nor drawing.
        state.PauseTiming();
        report.reset();
        state.ResumeTiming();
    }
}

void OpenFileAndDrawFirstPage(benchmark::State& state) {
    const std::string& path = manyPagesFile();
    QImage image(kPageAt100.right, kPageAt100.bottom, QImage::Format_RGB32);
    int cached = 0;
    for (auto _ : state) {
        auto report = std::make_unique<TfrReport>();
        report->ReadPreparedFile(path);
        TfrEMFPages& pages = *report->EMFPages;
        pages.PreparedPageAt(0).Visible = 1;
        {
            QPainter painter(&image);
            PainterCanvas canvas(painter);
            pages.DrawPage(0, canvas, kPageAt100);
        }
        state.PauseTiming();
        cached = 0;
        for (const auto& page : pages.PageList)
            cached += page->CachedPage ? 1 : 0;
        report.reset();
        state.ResumeTiming();
    }
    state.counters["pages with objects"] = cached;
}

TfrReport& denseTextReport() {
    static TfrReport report;
    if (report.EMFPages->PageCount() == 0) {
        const TfrPage page(9, 2100, 2970, 0xFFFF, 0);  // A4
        report.EMFPages->AppendPage(page);
        TfrPreparedPage& record = report.EMFPages->PreparedPageAt(0);
        fr::bench::writeDenseTextPage(record.PageStream);
        record.Visible = 1;
    }
    return report;
}

// Argument 1: read from the page stream every time (a page coming into view); 0: drawn
// again from its live objects (a repaint).
void DrawDenseTextPage(benchmark::State& state) {
    TfrEMFPages& pages = *denseTextReport().EMFPages;
    const bool unpack = state.range(0) != 0;
    QImage image(kPageAt100.right, kPageAt100.bottom, QImage::Format_RGB32);
    for (auto _ : state) {
        if (unpack) pages.PreparedPageAt(0).CachedPage.reset();
        image.fill(Qt::white);
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        pages.DrawPage(0, canvas, kPageAt100);
    }
}

BENCHMARK(OpenFile)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenFileAndDrawFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawDenseTextPage)->ArgName("unpack")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    StartReportPrinter();
    ReportPrinter->SelectPrinterByIndex(ReportPrinter->VirtualPrinterIndex());
    TfrGlobals::startUnit();
    DocumentMode = 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    denseTextReport().EMFPages->ClearPages();
    TfrGlobals::endUnit();
    EndReportPrinter();
    std::filesystem::remove_all(folder());
    return 0;
}
