// Drawing one page as the preview draws a page that comes into view (its objects read from
// its page stream, then DrawPage onto a PainterCanvas over an image), against PDF renderers
// drawing the same page. Two pages: a dense page of text, and one holding a photo of 2000 ×
// 2800 pixels stored as JPEG. Each at 96 and 192 pixels per inch of the paper, as the
// renderers' resolution takes it (the preview's 100 % and 200 %, a pixel and two a report
// unit, are 91.6 and 183).
//
// The peers: the page written by Qt's own PDF writer (its text in embedded TrueType fonts,
// as PDFs of reports commonly are) drawn by poppler (pdftoppm) and by MuPDF (mutool draw),
// and the PDF that printing the page on the CUPS test queue writes (its text in Type 3
// fonts, which costs a renderer more) drawn by poppler. A renderer's start and the parse of
// its file are no drawing: each is timed on a PDF of the page repeated kCopies times,
// drawing all pages against the first alone, and the difference is shared among the other
// pages. PopplerCommand is pdftoppm's whole command on the printed PDF. Without the queue
// (scripts/test-printers.sh) the printed PDF's runs are skipped and ours draw on the
// virtual printer's pages.
//
//   FRPRINT_TEST_QUEUE=... FRPRINT_TEST_PDF_DIR=... CUPS_SERVER=... bench_preview_drawing
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "DenseTextPage.h"
#include "TestQueue.h"
#include "document/PageStreamEntry.h"
#include "document/ReportUnits.h"
#include "document/TfrGlobals.h"
#include "document/TfrPictureView.h"
#include "document/TfrPrinter.h"
#include "document/TfrReport.h"
#include "platform/gdi/PainterCanvas.h"
#include "platform/graphics/JpegImage.h"
#include "preview/PageLayout.h"
#include "support/PictureWriters.h"

extern char** environ;

namespace {

using namespace fr;

enum PageKind { kDenseText, kPhoto };
const char* const kPageNames[] = {"text", "photo"};
constexpr int kCopies = 5;

// A photo's kind of detail: soft gradients, ripples of a few dozen pixels and grain, so the
// JPEG is neither flat nor noise.
QImage photoLike(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    std::uint32_t grain = 12345;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            grain = grain * 1103515245u + 12345u;
            const int n = static_cast<int>((grain >> 16) % 25) - 12;
            const double u = x / static_cast<double>(width);
            const double v = y / static_cast<double>(height);
            const auto channel = [n](double value) {
                return std::clamp(static_cast<int>(128 + 100 * value) + n, 0, 255);
            };
            line[x] = qRgb(channel(std::sin(u * 7 + v * 3) * std::cos(x * 0.05)),
                           channel(std::sin(v * 9 - u * 2 + y * 0.03)),
                           channel(std::cos((u - v) * 5) * std::sin((x + y) * 0.02)));
        }
    }
    return image;
}

// The reports of the two pages, made when first drawn or printed; freed before the library's
// tear-down.
std::array<std::unique_ptr<TfrReport>, 2>& reports() {
    static std::array<std::unique_ptr<TfrReport>, 2> made;
    return made;
}

// The page of kind, A4, with the paper and metrics of the printer current when it is made.
TfrReport& pageReport(PageKind kind) {
    std::unique_ptr<TfrReport>& report = reports()[kind];
    if (report) return *report;
    report = std::make_unique<TfrReport>();
    report->ShowProgress = false;
    report->EMFPages->AppendPage(TfrPage(9, 2100, 2970, 0xFFFF, 0));
    TfrPreparedPage& record = report->EMFPages->PreparedPageAt(0);
    if (kind == kDenseText) {
        bench::writeDenseTextPage(record.PageStream);
    } else {
        TfrPictureView picture;
        picture.Name = "Picture1";
        picture.SetBounds(18, 18, 720, 1008);
        auto jpeg = std::make_unique<JpegImage>();
        jpeg->loadFromBytes(test::writeJpeg(photoLike(2000, 2800), 90));
        picture.Picture.setGraphic(std::move(jpeg));
        WriteObjectEntry(record.PageStream, picture);
    }
    record.Visible = 1;
    return *report;
}

int pixelsPerInch(const benchmark::State& state) {
    return static_cast<int>(state.range(1));
}

PageKind pageKind(const benchmark::State& state) {
    return static_cast<PageKind>(state.range(0));
}

void OurDrawing(benchmark::State& state) {
    TfrEMFPages& pages = *pageReport(pageKind(state)).EMFPages;
    TfrPreparedPage& record = pages.PreparedPageAt(0);
    const double zoom = pixelsPerInch(state) / kUnitsPerInch;
    const Rect paper{0, 0, roundHalfEven(record.Metrics[TfrPageMetrics::PaperWidthUnits] * zoom),
                     roundHalfEven(record.Metrics[TfrPageMetrics::PaperHeightUnits] * zoom)};
    const Rect target = PageContentRect(record, paper, zoom);
    QImage image(paper.right, paper.bottom, QImage::Format_RGB32);
    record.Visible = 1;
    for (auto _ : state) {
        // Coming into view: the objects are read from the page stream anew.
        record.CachedPage.reset();
        image.fill(Qt::white);
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        pages.DrawPage(0, canvas, target);
    }
    record.CachedPage.reset();
    state.counters["page_bytes"] = static_cast<double>(record.PageStream.size());
}

// Runs a command with its output thrown away (pdftoppm without a file name writes its pages
// there, as ours stay in memory): its wall-clock seconds, or nothing when it could not start
// or failed.
std::optional<double> timedRun(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    int status = -1;
    const bool started =
        posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    if (started) waitpid(child, &status, 0);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    posix_spawn_file_actions_destroy(&actions);
    if (!started || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return took.count();
}

// A page's PDFs: the page once, and repeated kCopies times.
struct PrintedPage {
    std::string once, repeated;
};

// Printed on first use; nothing (with the reason) when there is no queue or the job failed.
const PrintedPage* printedPage(PageKind kind, std::string& failure) {
    static std::array<std::optional<PrintedPage>, 2> printed;
    static std::array<std::string, 2> failures;
    if (!printed[kind] && failures[kind].empty()) {
        std::string pdf;
        if (bench::selectQueue()) {
            TfrReport& report = pageReport(kind);
            report.Title = std::string("bench-drawing-") + kPageNames[kind];
            report.PrintWithProgress("", 1, false, 0);
            pdf = bench::pdfOfJob(bench::waitForJob(report.Title));
        }
        const std::string repeated = bench::folder() + "/" + kPageNames[kind] + ".pdf";
        std::vector<std::string> unite{"pdfunite"};
        unite.insert(unite.end(), kCopies, pdf);
        unite.push_back(repeated);
        if (pdf.empty()) {
            failures[kind] = "no PDF from the CUPS test queue (start scripts/test-printers.sh)";
        } else if (!timedRun(unite)) {
            failures[kind] = "pdfunite failed (poppler-utils)";
        } else {
            printed[kind] = PrintedPage{pdf, repeated};
        }
    }
    failure = failures[kind];
    return printed[kind] ? &*printed[kind] : nullptr;
}

// The PDFs of the page as Qt's PDF writer writes it, drawn by our drawing code at 600 dpi:
// once, and kCopies times (made on first use).
const PrintedPage& qtPdfPage(PageKind kind) {
    static std::array<std::optional<PrintedPage>, 2> written;
    if (!written[kind]) {
        TfrEMFPages& pages = *pageReport(kind).EMFPages;
        TfrPreparedPage& record = pages.PreparedPageAt(0);
        // A print before leaves it out of view.
        record.Visible = 1;
        const auto write = [&](const std::string& path, int copies) {
            QPdfWriter pdf(QString::fromStdString(path));
            pdf.setPageSize(QPageSize(QPageSize::A4));
            pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
            pdf.setResolution(600);
            QPainter painter(&pdf);
            PainterCanvas canvas(painter);
            const double zoom = 600 / kUnitsPerInch;
            const Rect paper{
                0, 0, roundHalfEven(record.Metrics[TfrPageMetrics::PaperWidthUnits] * zoom),
                roundHalfEven(record.Metrics[TfrPageMetrics::PaperHeightUnits] * zoom)};
            for (int copy = 0; copy < copies; ++copy) {
                if (copy > 0) pdf.newPage();
                pages.DrawPage(0, canvas, PageContentRect(record, paper, zoom));
            }
        };
        const std::string base = bench::folder() + "/" + kPageNames[kind] + "-qt";
        written[kind] = PrintedPage{base + ".pdf", base + "-repeated.pdf"};
        write(written[kind]->once, 1);
        write(written[kind]->repeated, kCopies);
        record.CachedPage.reset();
    }
    return *written[kind];
}

// A renderer's command on a PDF at a resolution, drawing all its pages, or (first) only the
// first.
using RenderCommand = std::vector<std::string> (*)(const std::string& pdf,
                                                   const std::string& resolution, bool first);

std::vector<std::string> poppler(const std::string& pdf, const std::string& resolution,
                                 bool first) {
    if (first) return {"pdftoppm", "-r", resolution, "-f", "1", "-l", "1", pdf};
    return {"pdftoppm", "-r", resolution, pdf};
}

// Its pages as PNM, as pdftoppm writes them, thrown away.
std::vector<std::string> mupdf(const std::string& pdf, const std::string& resolution, bool first) {
    std::vector<std::string> command{"mutool", "draw", "-q", "-r",        resolution,
                                     "-F",     "pnm",  "-o", "/dev/null", pdf};
    if (first) command.push_back("1");
    return command;
}

// Times a renderer's drawing of one page of pdf at the run's resolution: all of its
// repeated pages against the first alone, the difference shared among the others.
void timeDrawing(benchmark::State& state, const PrintedPage& pdf, RenderCommand render,
                 const char* name) {
    const std::string resolution = std::to_string(pixelsPerInch(state));
    for (auto _ : state) {
        const auto first = timedRun(render(pdf.repeated, resolution, true));
        const auto all = timedRun(render(pdf.repeated, resolution, false));
        if (!first || !all) {
            state.SkipWithError((std::string(name) + " failed").c_str());
            return;
        }
        state.SetIterationTime((*all - *first) / (kCopies - 1));
    }
}

// The PDF the test queue printed, or the run skipped saying why.
const PrintedPage* printedOrSkip(benchmark::State& state) {
    std::string failure;
    const PrintedPage* pdf = printedPage(pageKind(state), failure);
    if (!pdf) state.SkipWithError(failure.c_str());
    return pdf;
}

void PopplerDrawing(benchmark::State& state) {
    if (const PrintedPage* pdf = printedOrSkip(state))
        timeDrawing(state, *pdf, poppler, "pdftoppm");
}

void PopplerCommand(benchmark::State& state) {
    const PrintedPage* pdf = printedOrSkip(state);
    if (!pdf) return;
    const std::string resolution = std::to_string(pixelsPerInch(state));
    for (auto _ : state) {
        const std::optional<double> took = timedRun(poppler(pdf->once, resolution, false));
        if (!took) {
            state.SkipWithError("pdftoppm failed");
            return;
        }
        state.SetIterationTime(*took);
    }
}

void PopplerQtPdf(benchmark::State& state) {
    timeDrawing(state, qtPdfPage(pageKind(state)), poppler, "pdftoppm");
}

void MupdfQtPdf(benchmark::State& state) {
    timeDrawing(state, qtPdfPage(pageKind(state)), mupdf, "mutool draw (mupdf-tools)");
}

void pagesAndResolutions(benchmark::internal::Benchmark* b) {
    b->ArgNames({"page", "ppi"})->ArgsProduct({{kDenseText, kPhoto}, {96, 192}});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(OurDrawing)->Apply(pagesAndResolutions)->UseRealTime();
BENCHMARK(PopplerDrawing)->Apply(pagesAndResolutions)->UseManualTime()->Iterations(3);
BENCHMARK(PopplerCommand)->Apply(pagesAndResolutions)->UseManualTime()->Iterations(3);
BENCHMARK(PopplerQtPdf)->Apply(pagesAndResolutions)->UseManualTime()->Iterations(3);
BENCHMARK(MupdfQtPdf)->Apply(pagesAndResolutions)->UseManualTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    StartReportPrinter();
    // The queue's papers have no margins, as the PDF it writes; its pages are drawn.
    if (!bench::selectQueue())
        ReportPrinter->SelectPrinterByIndex(ReportPrinter->VirtualPrinterIndex());
    TfrGlobals::startUnit();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto& report : reports())
        report.reset();
    TfrGlobals::endUnit();
    EndReportPrinter();
    std::filesystem::remove_all(bench::folder());
    return 0;
}
