// Drawing costs of report objects: a page of framed objects on a bitmap, the neighbour
// searches of aligned objects (each walks the whole page), and pictures on screen and on
// the printer's path.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <memory>

#include "document/CurrentState.h"
#include "document/TfrLineView.h"
#include "document/TfrPage.h"
#include "document/TfrPictureView.h"
#include "platform/gdi/PainterCanvas.h"
#include "platform/gdi/RecordingCanvas.h"
#include "platform/graphics/Bitmap.h"

namespace {

using namespace fr;

// Times the painting of report objects held in a TfrPage. framedPage and picturePage fill a page
// from a4Page, and drawPage paints its objects in list order onto a bitmap or into a recording;
// the alignment benchmark calls PrepareDraw alone. Framed is the plain object they use for cells,
// with just a background and a frame. The globals CurrentPage and DocumentMode are set before
// objects are prepared or painted, and CurrentPage does not own its page.
class Framed : public TfrView {
public:
    const char* className() const override { return "Framed"; }
    void Paint(fr::Canvas& canvas) override {
        PrepareDraw(canvas);
        // The guard is a named local, so it lasts until Paint returns and covers both calls below.
        // The frame comes second so that the fill cannot cover it.
        DeviceGeometryGuard device(*this);
        PaintBackground();
        PaintFrame();
    }
};

// An A4 page as the virtual printer describes it, without asking a printer.
std::unique_ptr<TfrPage> a4Page() {
    auto page = std::make_unique<TfrPage>();
    // The figures must agree with each other: 758 less an offset of 18 on both sides leaves 722
    // printable, and 1071 less 36 leaves 1035.
    page->Metrics[TfrPageMetrics::PaperWidthUnits] = 758;
    page->Metrics[TfrPageMetrics::PaperHeightUnits] = 1071;
    page->Metrics[TfrPageMetrics::OffsetXUnits] = 18;
    page->Metrics[TfrPageMetrics::OffsetYUnits] = 18;
    page->Metrics[TfrPageMetrics::PrintableWidthUnits] = 722;
    page->Metrics[TfrPageMetrics::PrintableHeightUnits] = 1035;
    return page;
}

// Draws as the page drawer does: 96 pixels per inch, page origin at 0, 0.
void drawPage(TfrPage& page, Canvas& canvas) {
    CurrentPage = &page;
    DocumentMode = 1;
    for (const auto& object : page.ObjectList) {
        // Maps the page width of 758 units to the 794 pixels of the bitmap, about 1.05 pixels a
        // unit. The height of 1071 units becomes about 1122, within the bitmap's 1123.
        object->DeviceScaleX = object->DeviceScaleY = 794.0 / 758;
        object->ToPrinter = canvas.isPrinter() ? 1 : 0;
        object->Paint(canvas);
    }
}

// A table of cells in every frame style, with fills and rules: a busy report page.
std::unique_ptr<TfrPage> framedPage() {
    auto page = a4Page();
    for (int row = 0; row < 40; ++row) {
        for (int column = 0; column < 5; ++column) {
            auto cell = std::make_unique<Framed>();
            // Cells touch without gaps; the last one, row 39 and column 4, spans 580 to 720 across
            // and 995 to 1020 down.
            cell->SetBounds(20 + column * 140, 20 + row * 25, 140, 25);
            cell->FrameTyp = kFrameAllSides;
            // The style shifts by one from row to row, so all six values 0 to 5 occur although a
            // row has only five cells. Widths run 1, 2, 3, 1, 2 across.
            cell->FrameStyle = static_cast<std::uint16_t>((row + column) % 6);
            cell->FrameWidth = 1.0f + static_cast<float>(column % 3);
            cell->FillColor = row % 2 ? kNoColor : 0xE0E0E0;
            page->ObjectList.push_back(std::move(cell));
        }
        auto rule = std::make_unique<TfrLineView>();
        // Lies one unit above the bottom edge of its row (44 against 45 for row 0) and is added
        // after the row's cells, so it is painted over them.
        rule->SetBounds(20, 44 + row * 25, 700, 1);
        page->ObjectList.push_back(std::move(rule));
    }
    return page;
}

void BM_FramedPageOnBitmap(benchmark::State& state) {
    // Built once outside the timed loop; the iterations repaint the same objects.
    std::unique_ptr<TfrPage> page = framedPage();
    QImage image(794, 1123, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        drawPage(*page, canvas);
    }
}
BENCHMARK(BM_FramedPageOnBitmap)->Unit(benchmark::kMillisecond);

void BM_FramedPageRecorded(benchmark::State& state) {
    std::unique_ptr<TfrPage> page = framedPage();
    for (auto _ : state) {
        RecordingCanvas canvas;
        drawPage(*page, canvas);
        benchmark::DoNotOptimize(canvas.records().size());
    }
}
BENCHMARK(BM_FramedPageRecorded)->Unit(benchmark::kMillisecond);

// Rows of left-aligned objects: every one searches the whole page for its neighbour.
void BM_AlignedRowsPlacement(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    std::unique_ptr<TfrPage> page = a4Page();
    for (int i = 0; i < count; ++i) {
        auto cell = std::make_unique<Framed>();
        // Ten cells share a row and all start at left 0, so their places must come from the
        // alignment. Cell 37 goes to row 3, top 60. The tenth cell of each row takes the rest, so
        // counts should be multiples of ten.
        cell->SetBounds(0, (i / 10) * 20, 5, 20);
        cell->BandAlign = i % 10 == 9 ? baRest : baLeft;
        page->ObjectList.push_back(std::move(cell));
    }
    // drawPage is not used here, so the globals it would set are set by hand.
    CurrentPage = page.get();
    DocumentMode = 1;
    RecordingCanvas canvas;
    for (auto _ : state) {
        for (const auto& object : page->ObjectList)
            object->PrepareDraw(canvas);
    }
    state.SetComplexityN(count);
}
// With one page walk per object the work grows with the square of the count: 1000 objects cost
// about 100 times as much as 100.
BENCHMARK(BM_AlignedRowsPlacement)->Arg(20)->Arg(100)->Arg(1000)->Complexity();

std::unique_ptr<TfrPage> picturePage() {
    QImage photo(800, 600, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    // A BMP file of the photo, as a report stores it.
    QByteArray file;
    {
        QImage copy = photo;
        // The buffer writes into file through a pointer, and the block ends it before the bytes
        // are read below.
        QBuffer buffer(&file);
        buffer.open(QIODevice::WriteOnly);
        copy.save(&buffer, "BMP");
    }
    auto page = a4Page();
    for (int i = 0; i < 4; ++i) {
        auto picture = std::make_unique<TfrPictureView>();
        // Two by two: picture 3 spans 380 to 720 across and 300 to 560 down. The 800 by 600 photo
        // has to be scaled to fit 340 by 260.
        picture->SetBounds(20 + (i % 2) * 360, 20 + (i / 2) * 280, 340, 260);
        auto bitmap = std::make_unique<Bitmap>();
        // Each picture loads a bitmap of its own from the same bytes and takes it over.
        bitmap->loadFromBytes({file.begin(), file.end()});
        picture->Picture.setGraphic(std::move(bitmap));
        page->ObjectList.push_back(std::move(picture));
    }
    return page;
}

void BM_PicturesOnBitmap(benchmark::State& state) {
    std::unique_ptr<TfrPage> page = picturePage();
    QImage image(794, 1123, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        drawPage(*page, canvas);
    }
}
BENCHMARK(BM_PicturesOnBitmap)->Unit(benchmark::kMillisecond);

// The printer's path: each raster picture becomes a 24-bit image for StretchDIBits.
void BM_PicturesForThePrinter(benchmark::State& state) {
    std::unique_ptr<TfrPage> page = picturePage();
    for (auto _ : state) {
        // An A4 sheet at 600 dots per inch: 210 mm / 25.4 × 600 is about 4961. drawPage still
        // applies its scale of 794 / 758 here.
        RecordingCanvas canvas(DeviceInfo{DeviceKind::Printer, 600, 600, 4961, 7016});
        drawPage(*page, canvas);
        benchmark::DoNotOptimize(canvas.records().size());
    }
}
BENCHMARK(BM_PicturesForThePrinter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The pages belonged to benchmarks that have returned, so the pointer must not outlive them.
    fr::CurrentPage = nullptr;
    return 0;
}
