// The preview with a prepared report file of 100,000 pages (page streams of about 200 bytes,
// one framed text object each) in a preview panel whose page box is 800 × 600, at 100 %: the
// layout of all pages, a jump from page 1 to page 50,000 with its painting, and a painting
// where the view stands. Counters say how many pages were drawn and how many hold objects
// afterwards, and what the file costs in memory: its bytes, each page's record, and the
// objects of the pages in view.
//
//   bench_preview [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <filesystem>

#include "ManyPagesFile.h"
#include "ShownReport.h"
#include "preview/TfrPBox.h"

namespace {

using fr::bench::heapInUse;
using fr::bench::manyPagesFile;
constexpr int kPages = fr::bench::kManyPages;
constexpr int kTarget = 50000;

using Shown = fr::bench::ShownReport;

Shown& shown() {
    static Shown instance(manyPagesFile());
    return instance;
}

void LayOutAllPages(benchmark::State& state) {
    Shown& s = shown();
    for (auto _ : state)
        s.window().LayoutPages();
    state.counters["pages"] = kPages;
}

// From page 1 to page 50,000: the scroll, the current page and the painting of what is in
// view, which releases what was.
void ScrollToPage50000(benchmark::State& state) {
    Shown& s = shown();
    for (auto _ : state) {
        state.PauseTiming();
        s.panel->GoToFirstPage();
        s.window().PageBox->repaint();
        state.ResumeTiming();
        s.panel->GoToPage(kTarget);
        s.window().PageBox->repaint();
    }
    if (s.window().PageNo != kTarget) state.SkipWithError("the view is not at page 50,000");
    state.counters["pages_drawn"] = static_cast<double>(s.window().PageBox->pagesInView().size());
    state.counters["pages_cached"] = s.cachedPages();
}

void PaintWhereTheViewStands(benchmark::State& state) {
    Shown& s = shown();
    s.panel->GoToPage(kTarget);
    for (auto _ : state)
        s.window().PageBox->repaint();
    state.counters["pages_drawn"] = static_cast<double>(s.window().PageBox->pagesInView().size());
}

// Memory, once: what reading the file added beyond its bytes per page; what jumping from
// page 1 to page 50,000 and painting there adds (one page in view for another); and, at
// 10 %, where some forty pages are in view, what each further page in view holds.
void MemoryOfAFile(benchmark::State& state) {
    Shown& s = shown();
    const auto paintAt = [&](int page) {
        s.panel->GoToPage(page);
        s.window().PageBox->repaint();
        return static_cast<double>(heapInUse());
    };
    const auto inView = [&] {
        return static_cast<double>(s.window().PageBox->pagesInView().size());
    };
    double atFirst = 0, atTarget = 0, zoomedOut = 0, shownAtOnce = 0, cachedAtOnce = 0;
    const double oneAtATime = inView();
    for (auto _ : state) {
        s.window().N1001->trigger();
        atFirst = paintAt(1);
        atTarget = paintAt(kTarget);
        s.window().N101->trigger();
        zoomedOut = paintAt(kTarget);
        shownAtOnce = inView();
        cachedAtOnce = s.cachedPages();
        s.window().N1001->trigger();
    }
    const double fileBytes = static_cast<double>(std::filesystem::file_size(manyPagesFile()));
    const double read = static_cast<double>(s.heapRead - s.heapBefore);
    state.counters["file_MB"] = fileBytes / 1e6;
    state.counters["read_MB"] = read / 1e6;
    state.counters["per_page_beyond_file_B"] = (read - fileBytes) / kPages;
    state.counters["jump_B"] = atTarget - atFirst;
    state.counters["in_view_at_10%"] = shownAtOnce;
    state.counters["cached_at_10%"] = cachedAtOnce;
    state.counters["per_page_in_view_B"] = (zoomedOut - atTarget) / (shownAtOnce - oneAtATime);
}

BENCHMARK(LayOutAllPages)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollToPage50000)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintWhereTheViewStands)->Unit(benchmark::kMillisecond);
BENCHMARK(MemoryOfAFile)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return fr::bench::runPreviewBenchmarks(argc, argv, [] { shown().free(); });
}
