// Printing a report of 1,000 A4 pages (a framed text object of two lines and a line each) on
// the CUPS queue FRPRINT_TEST_QUEUE names (scripts/test-printers.sh), in seconds per page:
// until the job is handed to the scheduler ("handed over"), and until the queue has written
// its PDF ("until PDF"). Against the same text, frame and line drawn straight into Qt's PDF
// printer at the same resolution, which is what handing over costs at least. Without the
// queue the printing runs are skipped.
//
//   . scripts/test-printers.sh; start_test_printers DIR; bench_print_job; stop_test_printers
#include <benchmark/benchmark.h>
#include <cups/cups.h>

#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "BenchFolder.h"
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

std::string queueName() {
    const char* queue = std::getenv("FRPRINT_TEST_QUEUE");
    return queue ? queue : "";
}

bool useQueue(benchmark::State& state) {
    const int index = queueName().empty() ? -1 : ReportPrinter->Printers().indexOf(queueName());
    if (index < 0) {
        state.SkipWithError("no CUPS test queue (start scripts/test-printers.sh)");
        return false;
    }
    ReportPrinter->SelectPrinterByIndex(index);
    return true;
}

// Waits until the newest job titled title has left the queue; false when it failed.
bool waitForJob(const std::string& title) {
    for (;;) {
        cups_job_t* jobs = nullptr;
        const int n =
            cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queueName().c_str(), 0, CUPS_WHICHJOBS_ALL);
        int newest = -1;
        for (int i = 0; i < n; ++i) {
            if (jobs[i].title && title == jobs[i].title &&
                (newest < 0 || jobs[i].id > jobs[newest].id))
                newest = i;
        }
        const ipp_jstate_t state = newest >= 0 ? jobs[newest].state : IPP_JSTATE_PENDING;
        cupsFreeJobs(n, jobs);
        if (state == IPP_JSTATE_COMPLETED) return true;
        if (state >= IPP_JSTATE_CANCELED) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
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
    if (!useQueue(state)) return;
    TfrReport& report = filledReport();
    int run = 0;
    for (auto _ : state) {
        report.Title = "bench-print-" + std::to_string(++run);
        report.PrintWithProgress("", 1, false, 0);
        if (untilPdf && !waitForJob(report.Title)) state.SkipWithError("the job failed");
    }
    perPage(state);
}

// Wall-clock time: the scheduler works in processes of its own.
BENCHMARK(PlainQtPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(PrintJob)
    ->ArgName("untilPdf")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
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
