// Printing a report of 1,000 A4 pages (a framed text object of two lines and a line each) on
// the CUPS queue FRPRINT_TEST_QUEUE names (scripts/test-printers.sh), in seconds per page:
// until the job is handed to the scheduler ("handed over"), and until the queue has written
// its PDF ("until PDF"). Against the same text, frame and line drawn straight into Qt's PDF
// printer at the same resolution, which is what handing over costs at least. Without the
// queue the printing runs are skipped.
//
//   . scripts/test-printers.sh; start_test_printers; bench_print_job; stop_test_printers
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <filesystem>
#include <string>

#include "BenchFolder.h"
#include "TestQueue.h"
#include "document/PageStreamEntry.h"
#include "document/TfrGlobals.h"
#include "document/TfrLineView.h"
#include "document/TfrMemoView.h"
#include "document/TfrPrinter.h"
#include "document/TfrReport.h"

namespace {

using namespace fr;

constexpr int kPages = 1000;

TfrReport& filledReport() {
    static TfrReport report;
    if (report.EMFPages->PageCount() == 0) {
        const TfrPage a4(9, 2100, 2970, 0xFFFF, 0);
        TfrMemoView memo;
        memo.Name = "Memo1";
        memo.SetBounds(36, 36, 680, 40);
        memo.FrameTyp = kFrameAllSides;
        TfrLineView line;
        line.SetBounds(36, 90, 680, 0);
        for (int i = 0; i < kPages; ++i) {
            report.EMFPages->AppendPage(a4);
            memo.WorkingText = {"Invoice " + std::to_string(100000 + i) + " of the month",
                                "Customer and address lines of this page, long enough"};
            MemoryStream& stream = report.EMFPages->PreparedPageAt(i).PageStream;
            WriteObjectEntry(stream, memo);
            WriteObjectEntry(stream, line);
        }
        report.ShowProgress = false;
    }
    return report;
}

void perPage(benchmark::State& state) {
    state.counters["per_page"] = benchmark::Counter(
        static_cast<double>(kPages),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void PlainQtPdf(benchmark::State& state) {
    const std::string path = bench::folder() + "/plain.pdf";
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path));
        printer.setResolution(1200);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setFullPage(true);
        QPainter painter(&printer);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSize(10);
        painter.setFont(font);
        for (int i = 0; i < kPages; ++i) {
            if (i > 0) printer.newPage();
            painter.drawRect(472, 472, 8906, 524);
            painter.drawText(520, 700, "Invoice " + QString::number(100000 + i) + " of the month");
            painter.drawText(520, 900, "Customer and address lines of this page, long enough");
            painter.drawLine(472, 1179, 9378, 1179);
        }
    }
    perPage(state);
}

void PrintJob(benchmark::State& state) {
    const bool untilPdf = state.range(0) != 0;
    if (!bench::useQueue(state)) return;
    TfrReport& report = filledReport();
    // The queue writes one job at a time: jobs left by another run would come first.
    bench::waitUntilIdle();
    int run = 0;
    for (auto _ : state) {
        report.Title = "bench-print-" + std::to_string(untilPdf) + "-" + std::to_string(++run);
        report.PrintWithProgress("", 1, false, 0);
        if (untilPdf && bench::waitForJob(report.Title) == 0) state.SkipWithError("the job failed");
    }
    // Jobs only handed over need no PDF.
    if (!untilPdf) bench::cancelJobs();
    perPage(state);
}

// Wall-clock time: the scheduler works in processes of its own. A job's PDF takes the queue
// many seconds, so that run makes one.
BENCHMARK(PlainQtPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(PrintJob)
    ->ArgName("untilPdf")
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(PrintJob)
    ->ArgName("untilPdf")
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    StartReportPrinter();
    TfrGlobals::startUnit();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TfrGlobals::endUnit();
    EndReportPrinter();
    std::filesystem::remove_all(bench::folder());
    return 0;
}
