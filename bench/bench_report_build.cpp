// Building a grouped list (GroupedList.h) from SQLite: 10,000 and 100,000 records, in one
// pass and in the two passes that TOTALPAGES needs; the floor of the same work without the
// engine, in as many passes (the rows read with a forward-only QSqlQuery, the same texts laid
// out by the text object and, in the last pass, the same objects written into packed page
// streams by the page-stream writer: the very bytes the engine writes, which the benchmark
// checks first); the two-pass build with the prepared file saved, against ReportLab laying out
// the same list into a PDF with its canvas API (reportlab_list.py, one process a run, timed
// whole and by its own clock after its imports); and the memory a two-pass build holds.
//
// Goals: the two-pass build at most twice the two-pass floor; build and save at most half
// of ReportLab's time; the time per record of 10,000 and 100,000 records within 10 %; the
// heap while building the prepared pages' bytes plus a bounded amount.
//
// The peak resident memory is the process's: give the memory benchmark a process of its own
// (--benchmark_filter=BuildMemory/records:100000).
//
//   bench_report_build [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QProcess>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "GroupedList.h"
#include "ProcessMemory.h"
#include "document/CurrentState.h"
#include "document/PageStreamEntry.h"
#include "document/TfrEMFPages.h"
#include "document/TfrGlobals.h"
#include "document/TfrMemoView.h"
#include "document/TfrPage.h"
#include "document/TfrPrinter.h"
#include "document/TfrReport.h"
#include "platform/CodePage.h"
#include "platform/rtl/TFormatSettings.h"

namespace {

using namespace fr;
using bench::GroupedList;
using bench::kListColumns;

const std::string& databasePath() {
    static const std::string path = bench::folder() + "/items.db";
    return path;
}

std::string numberText(double value) {
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return {text.data(), end};
}

// The list written without the engine: the template's objects, placed by the floor itself.
// Like the build, it reads and lays out the records twice when it needs the page count
// (the first pass counts the pages and writes nothing), else once.
class ListFloor {
public:
    ListFloor() {
        paper_.LeftMargin = paper_.TopMargin = paper_.RightMargin = paper_.BottomMargin =
            bench::kListMargin;
        paper_.UseMargins = 1;
        auto shape = [](TfrMemoView& memo, const bench::ListText& text) {
            memo.Name = text.name;
            bench::shapeListText(memo, text.left, 0, text.width);
        };
        shape(title_, bench::kTitleText);
        shape(group_, bench::kGroupText);
        shape(total_, bench::kTotalText);
        shape(pageNumber_, bench::kPageText);
        for (std::size_t i = 0; i < kListColumns.size(); ++i) {
            detail_[i].Name = kListColumns[i].name;
            bench::shapeListText(detail_[i], kListColumns[i].left, 0, kListColumns[i].width,
                                 bench::kDetailTextFlags);
            detail_[i].Alignment = kListColumns[i].alignment;
        }
    }

    // Writes the list of the first records into pages; the records read by the last pass.
    int run(int records, int passes, TfrEMFPages& pages) {
        pages.ClearPages();
        pages_ = &pages;
        totalPages_ = 0;
        if (passes == 2) {
            writing_ = false;
            pass(records);
            totalPages_ = pageCount_;
        }
        writing_ = true;
        return pass(records);
    }

private:
    int pass(int records) {
        pageCount_ = 0;
        QSqlQuery query(QSqlDatabase::database(bench::kListConnection));
        query.setForwardOnly(true);
        query.exec(bench::listQuery(records));
        int read = 0;
        std::int64_t group = -1;
        double sum = 0;
        newPage();
        while (query.next()) {
            ++read;
            const std::int64_t grp = query.value(1).toLongLong();
            if (grp != group) {
                if (group >= 0) groupFooter(sum);
                group = grp;
                sum = 0;
                fit(bench::kGroupHeaderHeight);
                put(group_, "Group " + std::to_string(grp));
                y_ += bench::kGroupHeaderHeight;
            }
            const double amount = query.value(5).toDouble();
            texts_[0] = std::to_string(query.value(0).toLongLong());
            texts_[1] = query.value(2).toString().toStdString();
            texts_[2] = query.value(3).toString().toStdString();
            texts_[3] = std::to_string(query.value(4).toLongLong());
            texts_[4] = numberText(amount);
            sum += amount;
            detail();
        }
        if (group >= 0) groupFooter(sum);
        finishPage();
        return read;
    }
    // The data band stretches to its tallest text, as laid out.
    void detail() {
        std::int32_t height = bench::kDetailHeight;
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            TfrMemoView& memo = detail_[i];
            memo.Height = bench::kTextHeight;
            memo.WorkingText.clear();
            memo.WorkingText.add(texts_[i]);
            memo.LayoutText();
            lines_[i].assign(*ScratchLines);
            height = std::max(height, bench::kTextOffset + LastTextHeight);
        }
        fit(height);
        if (writing_) {
            for (std::size_t i = 0; i < texts_.size(); ++i) {
                TfrMemoView& memo = detail_[i];
                memo.Height = height - bench::kTextOffset;
                memo.Top = y_ + bench::kTextOffset;
                memo.WorkingText.assign(lines_[i]);
                WriteObjectEntry(*stream_, memo);
            }
        }
        y_ += height;
    }
    void put(TfrMemoView& memo, std::string text) {
        if (!writing_) return;
        memo.Top = y_ + bench::kTextOffset;
        memo.WorkingText.clear();
        memo.WorkingText.add(std::move(text));
        WriteObjectEntry(*stream_, memo);
    }
    void fit(std::int32_t height) {
        if (y_ + height > paper_.ContentBottom() - bench::kPageFooterHeight) {
            finishPage();
            newPage();
        }
    }
    void groupFooter(double sum) {
        fit(bench::kGroupFooterHeight);
        put(total_, "Total " + numberText(sum));
        y_ += bench::kGroupFooterHeight;
    }
    void newPage() {
        ++pageCount_;
        if (writing_) {
            pages_->InsertPage(pages_->PageCount(), paper_);
            stream_ = &pages_->PreparedPageAt(pages_->PageCount() - 1).PageStream;
        }
        y_ = paper_.ContentTop();
        put(title_, bench::kTitleText.text);
        y_ += bench::kPageHeaderHeight;
    }
    void finishPage() {
        y_ = paper_.ContentBottom() - bench::kPageFooterHeight;
        put(pageNumber_,
            "Page " + std::to_string(pageCount_) + " of " + std::to_string(totalPages_));
        if (writing_) stream_->shrinkToFit();
    }

    TfrPage paper_{9, 2100, 2970, 0xFFFF, 0};  // A4
    TfrMemoView title_, group_, total_, pageNumber_;
    std::array<TfrMemoView, kListColumns.size()> detail_;
    std::array<std::string, kListColumns.size()> texts_;
    std::array<StringList, kListColumns.size()> lines_;
    TfrEMFPages* pages_ = nullptr;
    MemoryStream* stream_ = nullptr;
    bool writing_ = true;
    std::int32_t y_ = 0;
    int pageCount_ = 0;
    int totalPages_ = 0;
};

void countRecords(benchmark::State& state, int records, int pages) {
    state.SetItemsProcessed(state.iterations() * records);
    state.counters["pages"] = pages;
}

// Builds the list; false, with the benchmark failed, when the build did not end well.
bool build(benchmark::State& state, GroupedList& list) {
    const bool built = list.report().BuildReport() && ErrorText.empty();
    if (!built) state.SkipWithError(("the build failed: " + ErrorText).c_str());
    return built;
}

void EngineBuild(benchmark::State& state) {
    const auto records = static_cast<int>(state.range(0));
    GroupedList list(records, state.range(1) == 2);
    int pages = 0;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        if (!build(state, list)) return;
        // Freeing the pages is not building them.
        state.PauseTiming();
        pages = list.report().EMFPages->PageCount();
        bytes = list.pageBytes();
        list.report().EMFPages->ClearPages();
        state.ResumeTiming();
    }
    countRecords(state, records, pages);
    state.counters["page_MB"] = static_cast<double>(bytes) / 1e6;
}

// The floor is the same work only while it writes the pages the engine writes, byte for
// byte: checked on the first 1,000 records.
bool WritesTheEnginesPages(ListFloor& floor, int passes) {
    GroupedList list(1000, passes == 2);
    // A single pass without a window prints the page count of the build before it.
    TotalPageCount = 0;
    if (!list.report().BuildReport() || !ErrorText.empty()) return false;
    TfrEMFPages pages(nullptr);
    floor.run(1000, passes, pages);
    const TfrEMFPages& built = *list.report().EMFPages;
    if (pages.PageCount() != built.PageCount()) return false;
    for (int i = 0; i < pages.PageCount(); ++i) {
        const auto ours = pages.PreparedPageAt(i).PageStream.view();
        const auto engine = built.PreparedPageAt(i).PageStream.view();
        if (!std::equal(ours.begin(), ours.end(), engine.begin(), engine.end())) return false;
    }
    return true;
}

void Floor(benchmark::State& state) {
    const auto records = static_cast<int>(state.range(0));
    const auto passes = static_cast<int>(state.range(1));
    ListFloor floor;
    if (!WritesTheEnginesPages(floor, passes)) {
        state.SkipWithError("the floor does not write the pages the engine writes");
        return;
    }
    TfrEMFPages pages(nullptr);
    int count = 0;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        const int read = floor.run(records, passes, pages);
        state.PauseTiming();
        if (read != records) {
            state.SkipWithError("not every record was read");
            return;
        }
        count = pages.PageCount();
        bytes = 0;
        for (const auto& page : pages.PageList)
            bytes += page->PageStream.size();
        pages.ClearPages();
        state.ResumeTiming();
    }
    countRecords(state, records, count);
    state.counters["page_MB"] = static_cast<double>(bytes) / 1e6;
}

void EngineBuildAndSave(benchmark::State& state) {
    const auto records = static_cast<int>(state.range(0));
    GroupedList list(records, true);
    const std::string file = bench::folder() + "/list.frp";
    for (auto _ : state) {
        if (!build(state, list)) return;
        list.report().WritePreparedFile(file);
        state.PauseTiming();
        list.report().EMFPages->ClearPages();
        state.ResumeTiming();
    }
    countRecords(state, records, 0);
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
    std::filesystem::remove(file);
}

// The peer: ReportLab from Debian's python3-reportlab, which serves the system's python3.
void ReportLabList(benchmark::State& state) {
    const auto records = static_cast<int>(state.range(0));
    const QString python =
        std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    const QString pdf = QString::fromStdString(bench::folder() + "/list.pdf");
    const QStringList arguments = {FRPRINT_BENCH_SOURCE_DIR "/reportlab_list.py",
                                   QString::fromStdString(databasePath()), QString::number(records),
                                   pdf};
    double workSeconds = 0;
    int pages = 0;
    for (auto _ : state) {
        QProcess process;
        const auto start = std::chrono::steady_clock::now();
        process.start(python, arguments);
        const bool finished = process.waitForFinished(-1);
        const auto end = std::chrono::steady_clock::now();
        const QStringList out =
            QString::fromUtf8(process.readAllStandardOutput()).trimmed().split(' ');
        if (!finished || process.exitCode() != 0 || out.size() != 2) {
            state.SkipWithError(
                ("ReportLab did not run: " + process.readAllStandardError().toStdString()).c_str());
            return;
        }
        pages = out[0].toInt();
        workSeconds = out[1].toDouble();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    countRecords(state, records, pages);
    // Its own clock, from after its imports to the PDF written.
    state.counters["work_ms"] = workSeconds * 1e3;
    state.counters["file_MB"] =
        static_cast<double>(std::filesystem::file_size(pdf.toStdString())) / 1e6;
    std::filesystem::remove(pdf.toStdString());
}

// The heap (mallinfo2, taken at the end of every page and after the build) and the peak
// resident memory of a two-pass build, against the bytes of its prepared pages.
void BuildMemory(benchmark::State& state) {
    const auto records = static_cast<int>(state.range(0));
    for (auto _ : state) {
        GroupedList list(records, true);
        if (!bench::restartPeak()) {
            state.SkipWithError("the peak resident memory cannot be reset here");
            return;
        }
        const std::size_t before = bench::heapInUse();
        const std::size_t hwmBefore = bench::peakResident();
        std::size_t peak = before;
        list.report().OnEndPage = [&peak](std::int32_t) {
            peak = std::max(peak, bench::heapInUse());
        };
        if (!build(state, list)) return;
        peak = std::max(peak, bench::heapInUse());
        const std::size_t hwm = bench::peakResident();
        const double pages = static_cast<double>(list.pageBytes());
        const double added = static_cast<double>(peak - before);
        state.counters["pages"] = list.report().EMFPages->PageCount();
        state.counters["page_MB"] = pages / 1e6;
        state.counters["heap_peak_added_MB"] = added / 1e6;
        state.counters["beyond_pages_MB"] = (added - pages) / 1e6;
        state.counters["hwm_added_MB"] = static_cast<double>(hwm - hwmBefore) / 1e6;
        list.report().EMFPages->ClearPages();
    }
}

// Builds of 10,000 records are short: ten of them make one figure.
void BySize(benchmark::internal::Benchmark* family, std::int64_t records) {
    family->ArgNames({"records", "passes"})
        ->ArgsProduct({{records}, {1, 2}})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(records < bench::kListRecords ? 10 : 1);
}
BENCHMARK(EngineBuild)->Apply([](auto* family) { BySize(family, 10000); });
BENCHMARK(EngineBuild)->Apply([](auto* family) { BySize(family, bench::kListRecords); });
BENCHMARK(Floor)->Apply([](auto* family) { BySize(family, 10000); });
BENCHMARK(Floor)->Apply([](auto* family) { BySize(family, bench::kListRecords); });
BENCHMARK(EngineBuildAndSave)
    ->ArgName("records")
    ->Arg(bench::kListRecords)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(ReportLabList)
    ->ArgName("records")
    ->Arg(bench::kListRecords)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(BuildMemory)
    ->ArgName("records")
    ->Arg(10000)
    ->Arg(bench::kListRecords)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    StartReportPrinter();
    ReportPrinter->SelectPrinterByIndex(ReportPrinter->VirtualPrinterIndex());
    TfrGlobals::startUnit();
    CodePage::setAnsi(1252);
    TFormatSettings::current() = TFormatSettings::invariant();
    bench::makeListDatabase(databasePath());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CurrentReport = nullptr;
    OuterReport = nullptr;
    CurrentPage = nullptr;
    TfrGlobals::endUnit();
    EndReportPrinter();
    QSqlDatabase::removeDatabase(bench::kListConnection);
    std::filesystem::remove_all(bench::folder());
    return 0;
}
