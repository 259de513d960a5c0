// The preview's text search through a prepared report of 10,000 pages (one framed text
// object of two lines a page) in a preview panel whose page box is 800 × 600, at 100 %: from
// page 1 to the only hit, on the last page, with and without case, and for a text found
// nowhere. Each page is drawn into a recording and its text records scanned. Counters give
// the time per page searched and the pages left built afterwards.
//
//   bench_preview_search [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>

#include "ManyPagesFile.h"
#include "ShownReport.h"
#include "platform/CodePage.h"

namespace {

using fr::bench::folder;
constexpr int kPages = 10000;

using Shown = fr::bench::ShownReport;

std::string searchFile() {
    const std::string file = folder() + "/search.frp";
    fr::bench::writeManyPagesFile(file, kPages);
    return file;
}

Shown& shown() {
    static Shown instance(searchFile());
    return instance;
}

// From page 1 with the origin of the first page; found on the last page unless absent.
void Search(benchmark::State& state, const char* text, bool caseSensitive, bool found) {
    Shown& s = shown();
    fr::PreviewSearch& search = s.window().Search;
    for (auto _ : state) {
        state.PauseTiming();
        s.panel->GoToFirstPage();
        QApplication::processEvents();
        search.SearchCaseSensitive = caseSensitive ? 1 : 0;
        search.SearchText =
            fr::SearchPattern(QString::fromUtf8(text), caseSensitive, fr::CodePage::ansi()).text();
        search.SearchPage = 0;
        search.SearchResume = 0;
        state.ResumeTiming();
        search.FindNextText();
    }
    const bool hit = search.SearchFound && s.window().PageNo == kPages;
    if (hit != found) state.SkipWithError("the search did not end where it should");
    state.counters["pages"] = kPages;
    state.counters["per_page"] = benchmark::Counter(
        kPages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["pages_cached_after"] = s.cachedPages();
}

BENCHMARK_CAPTURE(Search, CaseSensitive, "Invoice 109999", true, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, CaseInsensitive, "invoice 109999", false, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, Absent, "absent", false, false)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return fr::bench::runPreviewBenchmarks(argc, argv, [] { shown().free(); });
}
