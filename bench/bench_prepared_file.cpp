// Reading and writing a prepared report file of 100,000 pages (page streams of about 200
// bytes), against a plain read and copy (and a plain copy and write) of the same bytes in the
// same run; reading also with two papers in turn ("mixed"). The printer is the virtual one, or the
// CUPS queue FRPRINT_TEST_QUEUE names when the test printers run (scripts/test-printers.sh);
// without it those runs are skipped.
//
//   FRPRINT_TEST_QUEUE=... CUPS_SERVER=... bench_prepared_file
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "document/PageStreamEntry.h"
#include "document/TfrGlobals.h"
#include "document/TfrMemoView.h"
#include "document/TfrPrinter.h"
#include "document/TfrReport.h"
#include "platform/FileStream.h"

namespace {

constexpr int kPages = 100000;

using fr::bench::folder;

// Makes the printer of that name current: "" for the virtual printer. False when there is
// no such printer.
bool selectPrinter(const std::string& name) {
    const fr::StringList& printers = fr::ReportPrinter->Printers();
    const int index =
        name.empty() ? fr::ReportPrinter->VirtualPrinterIndex() : printers.indexOf(name);
    if (index < 0) return false;
    fr::ReportPrinter->SelectPrinterByIndex(index);
    return true;
}

// A report of kPages pages, each a page stream of one text object (about 200 bytes): all A4,
// or A4 and A3 landscape in turn.
fr::TfrReport& filledReport(bool mixed) {
    static fr::TfrReport reports[2];
    fr::TfrReport& report = reports[mixed];
    if (report.EMFPages->PageCount() == 0) {
        fr::TfrPage a4;
        a4.Size = 9;
        a4.PaperWidth = 2100;
        a4.PaperHeight = 2970;
        a4.Bin = 0xFFFF;
        fr::TfrPage a3;
        a3.Size = 8;
        a3.PaperWidth = 4200;
        a3.PaperHeight = 2970;
        a3.Orientation = 1;
        a3.Bin = 0xFFFF;
        fr::TfrMemoView memo;
        memo.Name = "Memo1";
        memo.SetBounds(36, 36, 680, 40);
        for (int i = 0; i < kPages; ++i) {
            report.EMFPages->AppendPage(mixed && i % 2 ? a3 : a4);
            memo.WorkingText = {"Invoice " + std::to_string(100000 + i) + " of the month",
                                "Customer and address lines of this page, long enough"};
            fr::WriteObjectEntry(report.EMFPages->PreparedPageAt(i).PageStream, memo);
        }
    }
    return report;
}

// The file of filledReport(), written with the printer current, once per printer.
std::string fileFor(const std::string& printer, bool mixed = false) {
    const std::string path = folder() + "/pages-" + (printer.empty() ? "virtual" : "queue") +
                             (mixed ? "-mixed" : "") + ".frp";
    if (!std::filesystem::exists(path)) filledReport(mixed).WritePreparedFile(path);
    return path;
}

// The whole file in one buffer, read straight from the system.
std::vector<std::uint8_t> readWhole(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) std::abort();
    std::vector<std::uint8_t> bytes(std::filesystem::file_size(path));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got <= 0) std::abort();
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return bytes;
}

std::string queueName() {
    const char* queue = std::getenv("FRPRINT_TEST_QUEUE");
    return queue ? queue : "";
}

// The printer a run uses; false (and the run skipped) when the queue is missing.
bool usePrinter(benchmark::State& state, bool queue) {
    if (!queue) return selectPrinter("");
    if (queueName().empty() || !selectPrinter(queueName())) {
        state.SkipWithError("no CUPS test queue (start scripts/test-printers.sh)");
        return false;
    }
    return true;
}

// The baseline of reading: the file's bytes read and copied once more.
void PlainReadAndCopy(benchmark::State& state) {
    const std::string path = fileFor("");
    std::vector<std::uint8_t> copy;
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes = readWhole(path);
        copy.assign(bytes.begin(), bytes.end());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(copy.size()));
}

void ReadPreparedFile(benchmark::State& state) {
    const bool queue = state.range(0) != 0;
    const bool mixed = state.range(1) != 0;
    if (!usePrinter(state, queue)) return;
    const std::string path = fileFor(queue ? queueName() : "", mixed);
    int pages = 0;
    for (auto _ : state) {
        // Into a new report, as a file is opened; freeing the pages is not reading them.
        auto report = std::make_unique<fr::TfrReport>();
        report->ReadPreparedFile(path);
        pages = report->EMFPages->PageCount();
        state.PauseTiming();
        report.reset();
        state.ResumeTiming();
    }
    if (pages != kPages) state.SkipWithError("pages lost");
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

// The baseline of writing: the pages' bytes copied into one buffer and saved as a file is
// saved (temporary file, sync, rename).
void PlainCopyAndWrite(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = readWhole(fileFor(""));
    const std::string path = folder() + "/plain.frp";
    std::vector<std::uint8_t> copy;
    for (auto _ : state) {
        copy.assign(bytes.begin(), bytes.end());
        fr::SaveFileStream file(path);
        file.write(copy.data(), copy.size());
        file.commit();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void WritePreparedFile(benchmark::State& state) {
    const bool queue = state.range(0) != 0;
    if (!usePrinter(state, queue)) return;
    fr::TfrReport& report = filledReport(false);
    const std::string path = folder() + "/written.frp";
    for (auto _ : state)
        report.WritePreparedFile(path);
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

BENCHMARK(PlainReadAndCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadPreparedFile)
    ->ArgNames({"queue", "mixed"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PlainCopyAndWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(WritePreparedFile)->ArgName("queue")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Freed memory stays with the process, so that every run, the baselines included, works
    // in memory it has touched before: a fresh page costs the kernel more than the copy
    // into it, and how often the allocator gives pages back would decide the figures.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    fr::StartReportPrinter();
    fr::TfrGlobals::startUnit();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fr::TfrGlobals::endUnit();
    fr::EndReportPrinter();
    std::filesystem::remove_all(folder());
    return 0;
}
