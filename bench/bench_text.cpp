// Costs of the text object: laying out paragraphs (Latin with hyphenation, Chinese, and one
// long line, whose cost must grow linearly), and painting a page of text objects.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <string>

#include "document/CurrentState.h"
#include "document/TfrGlobals.h"
#include "document/TfrMemoView.h"
#include "platform/CodePage.h"
#include "platform/gdi/PainterCanvas.h"

namespace {

using namespace fr;

// Cycles through the seven fragments until the text is long enough, then cuts it to exactly the
// requested length: 20 bytes give "report total 1,234.5", the third fragment losing its last two
// characters.
std::string words(std::size_t bytes) {
    static const char* const kWords[] = {"report ", "total ",           "1,234.50 ",  "customer ",
                                         "a ",      "Zusammenfassung ", "page-break "};
    std::string text;
    for (std::size_t i = 0; text.size() < bytes; ++i)
        text += kWords[i % 7];
    text.resize(bytes);
    return text;
}

// Only LayoutText is timed, as the text is set once before the loop. The resulting lines are read
// from the global ScratchLines, not from the memo.
void layout(benchmark::State& state, TfrMemoView& memo, const std::string& paragraph) {
    memo.WorkingText = {paragraph};
    for (auto _ : state) {
        memo.LayoutText();
        benchmark::DoNotOptimize(ScratchLines->count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * paragraph.size()));
    // The paragraph's length is the N against which Complexity() fits the times of the different
    // sizes.
    state.SetComplexityN(static_cast<std::int64_t>(paragraph.size()));
}

void BM_LayoutLatinParagraph(benchmark::State& state) {
    TfrMemoView memo;
    memo.SetBounds(0, 0, 150, 100);
    memo.Flags = kFlagWordWrap | kFlagWordBreak;
    layout(state, memo, words(static_cast<std::size_t>(state.range(0))));
}
// Runs at 256, 1024, 4096, 16384 and 65536 bytes; without an argument, Complexity() picks the
// best-fitting curve itself.
BENCHMARK(BM_LayoutLatinParagraph)->RangeMultiplier(4)->Range(256, 65536)->Complexity();

// One unbroken run of "w" in a narrow box offers no space to wrap at.
void BM_LayoutLineWithoutSpaces(benchmark::State& state) {
    TfrMemoView memo;
    memo.SetBounds(0, 0, 40, 100);
    memo.Flags = kFlagWordWrap | kFlagWordBreak;
    layout(state, memo, std::string(static_cast<std::size_t>(state.range(0)), 'w'));
}
BENCHMARK(BM_LayoutLineWithoutSpaces)->RangeMultiplier(4)->Range(256, 65536)->Complexity();

void BM_LayoutChineseParagraph(benchmark::State& state) {
    // Must come before the conversions below, which take their bytes from the code page set here.
    CodePage::setAnsi(936);
    const CodePage& gbk = CodePage::ansi();
    TfrMemoView memo;
    memo.SetBounds(0, 0, 150, 100);
    memo.Font.name = gbk.fromUtf8("宋体");
    memo.Font.charset = 134;
    std::string text;
    // Whole sentences are appended and never cut, so no two-byte character is split: 28 bytes
    // each, 147 of them make 4116 for an argument of 4096.
    while (text.size() < static_cast<std::size_t>(state.range(0)))
        text += gbk.fromUtf8("中文报表打印预览，搜索文字。");
    layout(state, memo, text);
    // The code page is shared by the process, so benchmarks that run later would otherwise inherit
    // 936.
    CodePage::setAnsi(CodePage::numberFromEnvironment());
}
BENCHMARK(BM_LayoutChineseParagraph)->Arg(4096);

// A page of 60 text objects of three lines each, wrapped and aligned, on a bitmap.
void BM_PaintTextPage(benchmark::State& state) {
    std::vector<std::unique_ptr<TfrMemoView>> objects;
    for (int i = 0; i < 60; ++i) {
        auto memo = std::make_unique<TfrMemoView>();
        // Three columns by twenty rows: the last object (i = 59) starts at 500, 970 and ends at
        // 730, 1015, inside the 794 × 1123 bitmap.
        memo->SetBounds(20 + (i % 3) * 240, 20 + (i / 3) * 50, 230, 45);
        memo->Alignment = static_cast<std::uint32_t>(i % 4);
        memo->FrameTyp = 15;
        memo->Memo = {words(60), words(20)};
        objects.push_back(std::move(memo));
    }
    QImage image(794, 1123, QImage::Format_RGB32);
    DocumentMode = 1;
    for (auto _ : state) {
        // Clearing the bitmap and setting up the painter count towards the measured time. The
        // painter ends with each iteration, before the next fill touches the image.
        image.fill(Qt::white);
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        for (const auto& memo : objects)
            memo->Paint(canvas);
    }
}
BENCHMARK(BM_PaintTextPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Has to precede the application object, which chooses its platform plugin when constructed;
    // the final 0 keeps a value already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv);
    TfrGlobals::startUnit();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TfrGlobals::endUnit();
    return 0;
}
