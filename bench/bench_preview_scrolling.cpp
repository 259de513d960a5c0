// Memory while the preview scrolls through a prepared report file from its first page to its
// last: the panel of bench_preview (page box 800 × 600, 100 %) steps page by page with its
// next-page command and a repaint after each, so every page comes into view and is painted
// once. Files of 10,000 and 100,000 pages (page streams of about 200 bytes, one framed text
// object each). Counters: the heap in use and the peak resident memory (VmHWM) before
// reading, after reading and after the scroll, the heap's peak during the scroll (taken
// after each page), what the scroll added to both, and what reading costs per page beyond
// the file's bytes. Only the pages in view hold objects, so what the scroll adds must not
// grow with the pages scrolled over.
//
// The peak resident memory is the process's: for figures that owe nothing to an earlier run,
// give each size a process of its own (--benchmark_filter=ScrollThroughFile/pages:10000).
//
//   bench_preview_scrolling [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <string>

#include "ManyPagesFile.h"
#include "ShownReport.h"
#include "preview/TfrPBox.h"

namespace {

using fr::bench::heapInUse;
using fr::bench::peakResident;
using fr::bench::restartPeak;

void ScrollThroughFile(benchmark::State& state) {
    const auto pages = static_cast<int>(state.range(0));
    const std::string file = fr::bench::folder() + "/scroll-" + std::to_string(pages) + ".frp";
    // The report that writes the file is gone before the peak starts again.
    fr::bench::writeManyPagesFile(file, pages);
    if (!restartPeak()) {
        state.SkipWithError("the peak resident memory cannot be reset here");
        return;
    }
    for (auto _ : state) {
        fr::bench::ShownReport shown(file);
        fr::TfrPBox& box = *shown.window().PageBox;
        double heapPeak = static_cast<double>(shown.heapRead);
        int painted = 0;
        box.repaint();
        for (int page = 2; page <= pages; ++page) {
            shown.panel->GoToNextPage();
            box.repaint();
            const auto& inView = box.pagesInView();
            painted += std::find(inView.begin(), inView.end(), page - 1) != inView.end();
            heapPeak = std::max(heapPeak, static_cast<double>(heapInUse()));
        }
        if (shown.panel->CurrentPageNo() != pages || painted != pages - 1)
            state.SkipWithError("the scroll did not paint every page");

        const double fileBytes = static_cast<double>(std::filesystem::file_size(file));
        const double heapBefore = static_cast<double>(shown.heapBefore);
        const double heapRead = static_cast<double>(shown.heapRead);
        const double peakRead = static_cast<double>(shown.peakRead);
        const double peakScroll = static_cast<double>(peakResident());
        state.counters["file_MB"] = fileBytes / 1e6;
        state.counters["heap_before_MB"] = heapBefore / 1e6;
        state.counters["heap_read_MB"] = heapRead / 1e6;
        state.counters["heap_scroll_peak_MB"] = heapPeak / 1e6;
        state.counters["heap_after_scroll_MB"] = static_cast<double>(heapInUse()) / 1e6;
        state.counters["hwm_before_MB"] = static_cast<double>(shown.peakBefore) / 1e6;
        state.counters["hwm_read_MB"] = peakRead / 1e6;
        state.counters["hwm_scroll_MB"] = peakScroll / 1e6;
        state.counters["scroll_added_heap_kB"] = (heapPeak - heapRead) / 1e3;
        state.counters["scroll_added_hwm_kB"] = (peakScroll - peakRead) / 1e3;
        state.counters["read_per_page_beyond_file_B"] = (heapRead - heapBefore - fileBytes) / pages;
        state.counters["pages_cached"] = shown.cachedPages();
        shown.free();
    }
    std::filesystem::remove(file);
}

BENCHMARK(ScrollThroughFile)
    ->ArgName("pages")
    ->Arg(10000)
    ->Arg(fr::bench::kManyPages)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    return fr::bench::runPreviewBenchmarks(argc, argv, [] {});
}
