// Drawing costs of the canvas: a page of text objects on a bitmap, font selection, frames,
// and recording a page as the text search does.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <string>

#include "platform/gdi/PainterCanvas.h"
#include "platform/gdi/RecordingCanvas.h"

namespace {

using namespace fr;

// Times canvas work in four benchmarks. font and drawTextPage supply a shared text load, which one
// benchmark paints through a PainterCanvas onto a QImage and another plays into a RecordingCanvas
// before scanning the records for a string. The other two run their own loops, one changing fonts
// and measuring, one drawing lines and fills. main constructs the QGuiApplication before any of
// them runs, since Qt needs it for fonts.
LogFont font(int i) {
    LogFont f;
    static const char* const faces[] = {"Arial", "Times New Roman", "SimSun"};
    // Face repeats every 3, height every 4 and bold every 5, so the index yields 24 different
    // fonts; 7 gives Times New Roman, -16, normal.
    f.faceName = QString::fromUtf8(faces[i % 3]);
    f.height = -13 - i % 4;
    f.weight = i % 5 == 0 ? kFontWeightBold : kFontWeightNormal;
    return f;
}

// A report page: 200 text lines in a handful of fonts, each in its clip rectangle.
void drawTextPage(Canvas& c) {
    for (int i = 0; i < 200; ++i) {
        c.setFont(font(i));
        c.setBackgroundMode(BackgroundMode::Transparent);
        int y = 20 + (i % 50) * 20;
        int x = 20 + (i / 50) * 190;
        std::string text = "Item ";
        text += std::to_string(i);
        text += " total 1,234.50";
        c.extTextOut(x, y, TextOutOption::Clipped, Rect{x, y, x + 180, y + 18}, text);
    }
}

void BM_TextPageOnBitmap(benchmark::State& state) {
    QImage image(800, 1100, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        drawTextPage(canvas);
    }
}
BENCHMARK(BM_TextPageOnBitmap)->Unit(benchmark::kMillisecond);

// A font not among the canvas's recent ones: resolved, its tables read, then measured.
void BM_RealizeFontAndMeasure(benchmark::State& state) {
    RecordingCanvas canvas;
    int i = 0;
    for (auto _ : state) {
        canvas.setFont(font(i++));
        benchmark::DoNotOptimize(canvas.textWidth("Total 1,234.50"));
        canvas.clear();
    }
}
BENCHMARK(BM_RealizeFontAndMeasure)->Unit(benchmark::kMicrosecond);

void BM_FramesOnBitmap(benchmark::State& state) {
    QImage image(800, 1100, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        for (int i = 0; i < 1000; ++i) {
            // The remainders keep x below 700 and y below 1000, so the 90 by 60 shape always fits
            // the image.
            int x = (i * 37) % 700, y = (i * 53) % 1000;
            canvas.setPen(Pen{i % 3 == 0 ? PenStyle::Dot : PenStyle::Solid, 1 + i % 3, kBlack});
            canvas.moveTo(x, y);
            canvas.lineTo(x + 90, y);
            canvas.lineTo(x + 90, y + 60);
            canvas.fillRect(Rect{x + 2, y + 2, x + 40, y + 20}, Brush{BrushStyle::Solid, 0xE0E0E0});
        }
    }
}
BENCHMARK(BM_FramesOnBitmap)->Unit(benchmark::kMillisecond);

void BM_RecordPageAndScanText(benchmark::State& state) {
    for (auto _ : state) {
        RecordingCanvas canvas;
        drawTextPage(canvas);
        int hits = 0;
        // Of the texts drawn, only those of items 99 and 199 contain the string searched for.
        for (const CanvasRecord& record : canvas.records())
            if (const auto* text = std::get_if<record::Text>(&record))
                hits += text->ansi().find("99") != std::string::npos;
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_RecordPageAndScanText)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps a platform already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
