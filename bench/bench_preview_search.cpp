// The preview's text search through a prepared report of 10,000 pages (one framed text
// object of two lines a page) in a preview panel whose page box is 800 × 600, at 100 %: from
// page 1 to the only hit, on the last page, with and without case, and for a text found
// nowhere. Each page is drawn into a recording and its text records scanned. Counters give
// the time per page searched and the pages left built afterwards.
//
//   bench_preview_search [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ManyPagesFile.h"
#include "document/TfrGlobals.h"
#include "document/TfrPrinter.h"
#include "document/TfrReport.h"
#include "platform/CodePage.h"
#include "preview/PreviewRegistration.h"
#include "preview/TfrPreview.h"
#include "preview/TfrPreviewForm.h"

namespace {

using fr::bench::folder;
constexpr int kPages = 10000;

struct Shown {
    std::unique_ptr<fr::TfrReport> report = std::make_unique<fr::TfrReport>();
    std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
    fr::TfrPreview* panel = new fr::TfrPreview(host.get());

    Shown() {
        panel->setGeometry(0, 0, 818, 620);
        host->resize(panel->size());
        host->show();
        QApplication::processEvents();
        const std::string file = folder() + "/search.frp";
        fr::bench::writeManyPagesFile(file, kPages);
        report->ReadPreparedFile(file);
        report->Preview = panel;
        report->ShowPreview();
        QApplication::processEvents();
    }
    fr::TfrPreviewForm& window() { return panel->PreviewWindow(); }
    int cachedPages() {
        int cached = 0;
        for (const auto& page : window().HeldPages->PageList)
            cached += page->CachedPage != nullptr;
        return cached;
    }
};

Shown& shown() {
    static Shown instance;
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
        search.SearchText = fr::SearchPattern(QString::fromUtf8(text), caseSensitive,
                                              fr::CodePage::ansi())
                                .text();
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
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    fr::StartReportPrinter();
    fr::ReportPrinter->SelectPrinterByIndex(fr::ReportPrinter->VirtualPrinterIndex());
    fr::RegisterPreview();
    fr::TfrGlobals::startUnit();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shown().host.reset();
    shown().report.reset();
    fr::TfrGlobals::endUnit();
    fr::EndReportPrinter();
    std::filesystem::remove_all(folder());
    return 0;
}
