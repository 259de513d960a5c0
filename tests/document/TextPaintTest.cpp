// The text object's painting: where each line goes for every alignment, justification,
// rotation, clipping, ruled lines and fonts on screen and printer; pixels where it matters.
#include <gtest/gtest.h>

#include <limits>

#include "document/DrawingFixture.h"
#include "document/TfrBandView.h"
#include "document/TfrGlobals.h"
#include "document/TfrMemoView.h"
#include "document/TfrSubReportView.h"
#include "platform/CodePage.h"
#include "platform/gdi/RecordingCanvas.h"
#include "support/CanvasPixels.h"

namespace fr {
namespace {

using test::inkBounds;
using test::paintImage;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct Output {
    Point at;
    std::uint32_t options;
    Rect clip;
    std::string text;
    // The justification in force: extra pixels over that many spaces.
    std::int32_t breakExtra, breakCount;
};

std::vector<Output> outputs(const RecordingCanvas& canvas) {
    std::vector<Output> result;
    std::int32_t extra = 0;
    std::int32_t count = 0;
    for (const CanvasRecord& record : canvas.records()) {
        if (const auto* j = std::get_if<record::SetTextJustification>(&record)) {
            extra = j->breakExtra;
            count = j->breakCount;
        }
        if (const auto* t = std::get_if<record::Text>(&record)) {
            result.push_back(
                {t->position, t->options, t->rect.value_or(Rect{}), t->bytes, extra, count});
        }
    }
    return result;
}

// The font the last text output was drawn with.
LogFont lastTextFont(const RecordingCanvas& canvas) {
    LogFont font;
    for (const CanvasRecord& record : canvas.records()) {
        if (const auto* f = std::get_if<record::SetFont>(&record)) font = f->font;
        if (std::holds_alternative<record::Text>(record)) break;
    }
    return font;
}

// A canvas in the font the painting uses at that scale, to measure with.
std::int32_t textWidth(std::string_view text, std::int32_t height, std::int32_t escapement = 0) {
    RecordingCanvas canvas;
    LogFont font;
    font.height = height;
    font.escapement = escapement;
    canvas.setFont(font);
    return canvas.textWidth(text);
}

class TextPaintTest : public test::DrawingTest {
protected:
    void TearDown() override {
        CodePage::setAnsi(CodePage::numberFromEnvironment());
        test::DrawingTest::TearDown();
    }

    // A text object without frame lines: (10, 10, 100, 40) unless placed elsewhere.
    TfrMemoView& memo(const StringList& text, std::uint32_t alignment = frtaLeft) {
        auto& m = add<TfrMemoView>(10, 10, 100, 40);
        m.Memo = text;
        m.Alignment = alignment;
        return m;
    }

    std::vector<Output> record(double scale, bool onPrinter = false) {
        RecordingCanvas canvas(onPrinter ? DeviceInfo{DeviceKind::Printer, 600, 600, 0, 0}
                                         : DeviceInfo{DeviceKind::Metafile, 96, 96, 0, 0});
        drawPage(canvas, scale);
        recorded = lastTextFont(canvas);
        return outputs(canvas);
    }

    QImage paint(double scale, int width = 240, int height = 120) {
        return paintImage(width, height, [&](Canvas& canvas) { drawPage(canvas, scale); });
    }

    LogFont recorded;
};

TEST_F(TextPaintTest, EveryAlignmentPlacesTheLineInsideTheFrame) {
    // (10, 10, 100, 40) with gaps 2 and 1: at scale 1 the frame rectangle is (10, 10, 111,
    // 51) and the text 17 high; at scale 2 (20, 20, 221, 101), the gaps 5 and 2 and the
    // text 34 high.
    struct Case {
        std::uint32_t alignment;
        double scale;
        std::int64_t x0, xPerWidth, xDiv2;  // x = x0 + xPerWidth * tw, or centred: (xDiv2 - tw) / 2
        std::int32_t y;
    };
    const Case cases[] = {
        {frtaLeft, 1, 12, 0, 0, 11},
        {frtaRight, 1, 108, -1, 0, 11},
        {frtaCenter, 1, 12, 0, 97, 11},
        {frtaLeft | frtaMiddle, 1, 12, 0, 0, 23},
        {frtaRight | frtaDown, 1, 108, -1, 0, 34},
        {frtaCenter | frtaMiddle | frtaDown, 1, 12, 0, 97, 11},  // both bits: not moved
        {frtaLeft, 2, 25, 0, 0, 22},
        {frtaRight | frtaMiddle, 2, 215, -1, 0, 45},
        {frtaCenter | frtaDown, 2, 25, 0, 191, 68},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alignment " << c.alignment << ", scale " << c.scale);
        page->ObjectList.clear();
        memo({"Ab"}, c.alignment);
        const std::vector<Output> lines = record(c.scale);
        ASSERT_EQ(lines.size(), 1u);
        const std::int32_t height = c.scale == 1 ? -13 : -26;
        EXPECT_EQ(recorded.height, height);
        const std::int64_t tw = textWidth("Ab", height);
        const std::int64_t x = c.x0 + c.xPerWidth * tw + (c.xDiv2 ? (c.xDiv2 - tw) / 2 : 0);
        EXPECT_EQ(lines[0].at, (Point{static_cast<std::int32_t>(x), c.y}));
        EXPECT_EQ(lines[0].options, TextOutOption::Clipped);
        EXPECT_EQ(lines[0].clip, c.scale == 1 ? (Rect{11, 10, 109, 50}) : (Rect{21, 20, 219, 100}));

        // The glyphs land in the line's box.
        Rect ink = inkBounds(paint(c.scale));
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.left, x);
        EXPECT_LE(ink.right, x + tw + 1);
        EXPECT_GE(ink.top, c.y);
        EXPECT_LE(ink.bottom, c.y - height * 5 / 4);
    }
}

TEST_F(TextPaintTest, WrappedLinesFollowTheLineStep) {
    for (double scale : {1.0, 2.0}) {
        page->ObjectList.clear();
        auto& m = memo({"one two three four five six seven eight nine ten"});
        m.Height = 80;
        const std::vector<Output> lines = record(scale);
        ASSERT_GE(lines.size(), 3u);
        // 13 + 2 pixels at scale 1; 26 + round(2 x 2) at scale 2.
        const std::int32_t step = scale == 1 ? 15 : 30;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            EXPECT_EQ(lines[k].at.y, lines[0].at.y + static_cast<std::int32_t>(k) * step);
            EXPECT_EQ(lines[k].text.find('\x01'), std::string::npos);
        }
        EXPECT_EQ(m.LinesPainted, static_cast<std::int32_t>(lines.size()));
        // The geometry is back in report units, the text in the laid-out lines.
        EXPECT_EQ((std::vector{m.Left, m.Top, m.Width, m.Height}), (std::vector{10, 10, 100, 80}));
        EXPECT_EQ(m.WorkingText.count(), static_cast<int>(lines.size()));
    }
}

TEST_F(TextPaintTest, JustifiedLinesFillTheWidth) {
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        page->ObjectList.clear();
        auto& m = memo({"one two three four five six seven"}, kAlignJustified);
        m.Height = 60;
        const std::vector<Output> lines = record(scale);
        ASSERT_EQ(lines.size(), 3u);
        const std::int32_t height = scale == 1 ? -13 : -26;
        // The room between the gaps: (111 - 10) - 2 x 2, or (221 - 20) - 2 x 5.
        const std::int32_t room = scale == 1 ? 97 : 191;
        for (std::size_t k = 0; k < 2; ++k) {
            const Output& line = lines[k];
            ASSERT_GT(line.breakCount, 0) << line.text;
            EXPECT_EQ(line.breakCount, std::count(line.text.begin(), line.text.end(), ' '));
            EXPECT_EQ(textWidth(line.text, height) + line.breakExtra, room) << line.text;
        }
        // The paragraph's last line is not justified, and nothing stays justified.
        EXPECT_EQ(lines[2].breakCount, 0);

        const QImage image = paint(scale);
        const std::int32_t right = scale == 1 ? 12 + 97 : 25 + 191;
        for (std::size_t k = 0; k < 3; ++k) {
            const std::int32_t top = lines[k].at.y;
            const QImage band = image.copy(0, top, image.width(), scale == 1 ? 15 : 30);
            const Rect ink = inkBounds(band);
            if (k < 2) {
                EXPECT_GE(ink.right, right - 3) << k;
                EXPECT_LE(ink.right, right);
            } else {
                EXPECT_LT(ink.right, right - 10);
            }
        }
    }
}

TEST_F(TextPaintTest, OnlySpacesAreBreaksAndOnlyWrappedLinesAreJustified) {
    struct Case {
        const char* what;
        int codePage;
        const char* utf8;
        std::uint32_t alignment;
        std::uint16_t flags;
        std::int32_t firstBreaks, lastBreaks;  // of the first and the last line painted
    };
    const Case cases[] = {
        {"no-break spaces are no breaks", 1252, "ab\u00A0cd ef\u00A0gh ijklmnopqrstuvwxyz",
         kAlignJustified, kFlagWordWrap, 1, 0},
        {"a line without spaces stays", 1252, "abcdefghijklmnopqrstuvwxyz0123456789",
         kAlignJustified, kFlagWordWrap, 0, 0},
        {"bytes of Chinese characters are no breaks", 936, "中文盃報表盃打印中文盃報表盃打印",
         kAlignJustified, kFlagWordWrap, 0, 0},
        {"a space between Chinese words is one", 936, "中文 盃報表 打印中文 盃報表 打印",
         kAlignJustified, kFlagWordWrap, 1, 0},
        {"unwrapped lines end their paragraphs", 1252, "ab cd", kAlignJustified, 0, 0, 0},
        {"unwrapped rotated lines are justified", 1252, "ab cd", kAlignJustified | frtaVertical, 0,
         1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CodePage::setAnsi(c.codePage);
        page->ObjectList.clear();
        auto& m = memo({CodePage::ansi().fromUtf8(c.utf8)}, c.alignment);
        m.Flags = c.flags;
        m.Height = 100;
        if (c.codePage == 936) m.Font = {CodePage::ansi().fromUtf8("宋体"), 10, {}, kBlack, 134};
        const std::vector<Output> lines = record(1.0);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front().breakCount, c.firstBreaks);
        EXPECT_EQ(lines.back().breakCount, c.lastBreaks);
    }
}

TEST_F(TextPaintTest, RotatedTextRunsUpwardFromTheBottom) {
    // Frame rectangle (10, 10, 51, 111): the text reads upward along x = Left + GapX.
    struct Case {
        std::uint32_t alignment;
        std::int64_t y0, yPerWidth, yDiv2;  // y = y0 + yPerWidth * tw - (yDiv2 - tw) / 2
    };
    for (const Case& c : {Case{frtaVertical, 110, 0, 0}, Case{frtaVertical | frtaRight, 11, 1, 0},
                          Case{frtaVertical | frtaCenter, 109, 0, 99}}) {
        page->ObjectList.clear();
        auto& m = memo({"Ab"}, c.alignment);
        m.SetBounds(10, 10, 40, 100);
        const std::vector<Output> lines = record(1.0);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(recorded.escapement, 900);
        const std::int64_t tw = textWidth("Ab", -13, 900);
        const std::int64_t y = c.y0 + c.yPerWidth * tw - (c.yDiv2 ? (c.yDiv2 - tw) / 2 : 0);
        EXPECT_EQ(lines[0].at, (Point{12, static_cast<std::int32_t>(y)})) << c.alignment;
    }

    // "A" alone is where "Ab" starts: at the bottom, the "b" above it.
    auto inkOf = [&](const char* text) {
        page->ObjectList.clear();
        memo({text}, frtaVertical).SetBounds(10, 10, 40, 100);
        return inkBounds(paint(1.0));
    };
    const Rect a = inkOf("A");
    const Rect ab = inkOf("Ab");
    EXPECT_GT(ab.height(), ab.width());
    EXPECT_NEAR(a.bottom, ab.bottom, 1);
    EXPECT_GT(a.top, ab.top + 4);
    EXPECT_GE(ab.left, 12);
    EXPECT_LE(ab.right, 12 + 16);

    // Middle and bottom placement move rotated text across: two lines of 15 and gaps 2.
    for (std::uint32_t placement : {frtaMiddle, frtaDown}) {
        page->ObjectList.clear();
        auto& m = memo({"one", "two"}, frtaVertical | placement);
        m.SetBounds(10, 10, 80, 100);
        m.Flags = 0;
        const std::vector<Output> lines = record(1.0);
        ASSERT_EQ(lines.size(), 2u);
        const std::int32_t left = placement == frtaMiddle ? 10 + (81 - 34) / 2 : 91 - 34;
        EXPECT_EQ(lines[0].at.x, left + 2);
        EXPECT_EQ(lines[1].at.x, left + 2 + 15);
    }
}

TEST_F(TextPaintTest, ClippedTextStaysInsideTheObject) {
    for (std::uint32_t alignment : {frtaLeft, frtaRight, frtaVertical, frtaVertical | frtaRight}) {
        for (double scale : {1.0, 2.0}) {
            page->ObjectList.clear();
            auto& m = memo({"WWWWWWWWWWWWWWWWWWWWWWWW", "WWWWWWWWWWWW", "WWWWWWWWWW"}, alignment);
            m.SetBounds(20, 15, 60, 30);
            m.Flags = 0;
            m.Font.size = 24;
            const QImage image = paint(scale, 200, 120);
            const Rect ink = inkBounds(image);
            // FrameRect (20, 15, 81, 46) at scale 1; the clip is (Left + 1, Top, Right - 2,
            // Bottom - 1) of it.
            const Rect clip = scale == 1 ? Rect{21, 15, 79, 45} : Rect{41, 30, 159, 90};
            ASSERT_FALSE(ink.isEmpty());
            EXPECT_GE(ink.left, clip.left) << alignment;
            EXPECT_GE(ink.top, clip.top) << alignment;
            EXPECT_LE(ink.right, clip.right) << alignment;
            EXPECT_LE(ink.bottom, clip.bottom) << alignment;
        }
    }
}

TEST_F(TextPaintTest, RuledLinesSitOnTheLineSteps) {
    for (double scale : {1.0, 2.0}) {
        page->ObjectList.clear();
        // Three and a half line steps high: three rules.
        auto& m = memo({}, frtaLeft);
        m.SetBounds(10, 10, 60, 52);
        m.Flags |= kFlagUnderlines;
        m.FrameColor = 0x0000FF;  // red
        const QImage image = paint(scale, 160, 140);
        // Top + GapY + (k - 1) step + the font height + round(2 x scale); at scale 2 the
        // pen is two pixels wide.
        const std::vector<int> rows = scale == 1 ? std::vector{10 + 1 + 13 + 2, 26 + 15, 26 + 30}
                                                 : std::vector{20 + 2 + 26 + 4, 52 + 30, 52 + 60};
        std::vector<int> red;
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(30, y) == qRgb(255, 0, 0)) red.push_back(y);
        }
        std::vector<int> expected;
        for (int row : rows) {
            expected.push_back(row);
            if (scale == 2) expected.push_back(row + 1);
        }
        EXPECT_EQ(red, expected) << scale;
        // From Left to Left + Width - 1, the end point of the one-pixel pen not drawn.
        if (scale == 1) {
            EXPECT_EQ(test::pixelArt(image, Rect{9, rows[0], 11, rows[0] + 1}), ".r\n");
            EXPECT_EQ(test::pixelArt(image, Rect{68, rows[0], 70, rows[0] + 1}), "r.\n");
        }
    }
    // Rules are drawn only where the canvas can show them: no more than fit on a device of
    // 200 pixels, however high the object.
    page->ObjectList.clear();
    auto& tall = memo({});
    tall.SetBounds(10, -1000000, 60, std::numeric_limits<std::int32_t>::max());
    tall.Flags |= kFlagUnderlines;
    RecordingCanvas bounded(DeviceInfo{DeviceKind::Metafile, 96, 96, 200, 200});
    drawPage(bounded, 1.0);
    std::vector<std::int32_t> ruled;
    for (const CanvasRecord& r : bounded.records()) {
        if (const auto* to = std::get_if<record::LineTo>(&r)) ruled.push_back(to->point.y);
    }
    ASSERT_FALSE(ruled.empty());
    EXPECT_LE(ruled.size(), 200u / 15 + 1);
    EXPECT_GE(ruled.front(), 0);
    EXPECT_LT(ruled.back(), 200);
    EXPECT_EQ((ruled.back() - ruled.front()) % 15, 0);

    // Exporting draws no rules.
    page->ObjectList.clear();
    auto& m = memo({"x"});
    m.Flags |= kFlagUnderlines;
    m.Exporting = 1;
    RecordingCanvas canvas;
    drawPage(canvas, 1.0);
    EXPECT_EQ(calls(canvas), "");
}

TEST_F(TextPaintTest, FontsScaleOnTheScreenAndKeepTheirPointSizeOnThePrinter) {
    struct Case {
        double scale;
        bool printer;
        std::int32_t height;
    };
    for (const Case& c : {Case{1.0, 0, -13}, Case{2.0, 0, -26}, Case{1.5, 0, -20}, Case{0.5, 0, -6},
                          Case{6.55, 1, -83}}) {
        page->ObjectList.clear();
        memo({"x"});
        ASSERT_EQ(record(c.scale, c.printer).size(), 1u);
        EXPECT_EQ(recorded.height, c.height) << c.scale;
    }
}

TEST_F(TextPaintTest, ColoursAndReadingOrder) {
    auto& m = memo({"Ab cd", "ef"});
    m.Font.color = 0x0000FF;
    m.FillColor = 0xC0C0C0;
    const QImage image = paint(1.0);
    EXPECT_EQ(image.pixel(10, 10), qRgb(0xC0, 0xC0, 0xC0));  // the fill
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            red += qRed(p) > 0xE0 && qGreen(p) < 0x60 && qBlue(p) < 0x60;
        }
    }
    EXPECT_GT(red, 10);

    m.Flags |= kFlagRTLReading;
    for (const Output& line : record(1.0))
        EXPECT_EQ(line.options, TextOutOption::Clipped | TextOutOption::RtlReading);
}

TEST_F(TextPaintTest, TextIsDrawnInTheCodePageOfItsFontsCharset) {
    // GB2312 bytes in a font of charset 134 on a Western desktop draw as they do in a font
    // of the default charset on a desktop whose code page is 936. The line is laid out
    // already and justified, so its width is measured as well.
    auto& m = memo({CodePage(936).fromUtf8("季度交货 报告")}, kAlignJustified);
    m.Memo.add("\x01");
    m.Font.name = "SimSun";
    m.Font.charset = 134;
    CodePage::setAnsi(1252);
    const QImage western = paint(1.0);
    m.Font.charset = 1;
    CodePage::setAnsi(936);
    const QImage chinese = paint(1.0);
    ASSERT_FALSE(inkBounds(chinese).isEmpty());
    EXPECT_EQ(western, chinese);
}

TEST_F(TextPaintTest, FitLinesStopsAtTheFirstLineThatDoesNotFit) {
    auto& m = memo({});
    m.SetBounds(10, 10, 100, 50);
    m.Alignment = frtaDown;
    RecordingCanvas canvas;
    m.Canvas = &canvas;
    m.WorkingText = {"1\x01", "2\x01", "3\x01", "4\x01", "5\x01"};
    LastTextHeight = 5 * 15 + 2;
    m.FitLines = 1;
    {
        TfrView::DeviceGeometryGuard device(m);
        m.PaintTextLines();
    }
    // The clip ends at 60: lines at 11, 26 and 41 end by 56; the fourth would end at 71.
    const std::vector<Output> lines = outputs(canvas);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(m.LinesPainted, 3);
    // Not moved down, although placed at the bottom.
    EXPECT_EQ(lines[0].at.y, 11);
    EXPECT_EQ(m.Alignment, frtaDown);
}

TEST_F(TextPaintTest, ExportingPlacesTheLinesWithoutDrawingThem) {
    auto& m = memo({"one", "two", "three"});
    m.Flags = 0;
    m.FrameTyp = kFrameAllSides;
    m.FillColor = 0x00FF00;
    m.Exporting = 1;
    RecordingCanvas canvas;
    drawPage(canvas, 1.0);
    EXPECT_EQ(calls(canvas), "");
    EXPECT_EQ(m.LinesPainted, 3);
}

TEST_F(TextPaintTest, LaidOutTextIsPaintedAsItStands) {
    // A page stream's lines: the end marks say they are laid out; the last, alone, goes.
    auto& m = memo({"one two three four five six", "seven\x01", "\x01"});
    const std::vector<Output> lines = record(1.0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "one two three four five six");
    EXPECT_EQ(lines[1].text, "seven");
    EXPECT_EQ(m.LaidOut, 1);
}

TEST_F(TextPaintTest, AutoWidthFollowsTheWidestLine) {
    struct Case {
        std::uint32_t alignment;
        bool keepsRight;
    };
    for (const Case& c : {Case{frtaLeft, false}, Case{frtaCenter, false}, Case{frtaRight, true},
                          Case{kAlignJustified, true}}) {
        page->ObjectList.clear();
        auto& m = memo({"short", "the widest line"}, c.alignment);
        m.Flags |= kFlagAutoWidth;
        const std::int32_t w = m.MeasureTextWidth(m.Memo);
        m.Canvas = nullptr;
        record(1.0);
        EXPECT_EQ(m.Width, w);
        EXPECT_EQ(m.Left, c.keepsRight ? 10 + 100 - w : 10) << c.alignment;
        // Laid out 100 wider than the object, so no line wraps.
        EXPECT_EQ(m.WorkingText.count(), 2);
    }
    page->ObjectList.clear();
    auto& rotated = memo({"the widest line"}, frtaVertical);
    rotated.Flags |= kFlagAutoWidth;
    record(1.0);
    EXPECT_EQ(rotated.Width, 100);
    EXPECT_EQ(rotated.Height, rotated.MeasureTextWidth(rotated.Memo));
    // Templates keep the width they were given.
    DocumentMode = 0;
    page->ObjectList.clear();
    auto& design = memo({"the widest line of all"});
    design.Flags |= kFlagAutoWidth;
    record(1.0);
    EXPECT_EQ(design.Width, 100);
}

TEST_F(TextPaintTest, ValuesFromAFileOutOfRangePaintWithinRange) {
    struct Case {
        std::int32_t size, lineSpacing, charSpacing, left, top, width, height, gap;
        float frameWidth;
    };
    const Case cases[] = {
        {kMax, kMax, kMax, kMax, kMax, kMax, kMax, kMax, 1e30f},
        {kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin, -1e30f},
        {1, -15, 0, 0, 0, 50, kMax, 0, 1},       // a line step of 0
        {1, 0, 0, 0, kMin / 2, 50, kMax, 0, 1},  // rules from far above
        {0, 0, -1000, 5, 5, 50, 50, -3, 1},
        {4000, 0, 0, 0, 0, 10, 10, 0, 1},
    };
    for (const Case& c : cases) {
        for (std::uint32_t alignment : {frtaRight | frtaDown, kAlignJustified | frtaMiddle,
                                        frtaVertical | kAlignJustified | frtaDown}) {
            page->ObjectList.clear();
            auto& m = memo({"one two three", std::string(300, 'w') + " x", ""}, alignment);
            m.SetBounds(c.left, c.top, c.width, c.height);
            m.Font.size = c.size;
            m.LineSpacing = c.lineSpacing;
            m.CharSpacing = c.charSpacing;
            m.GapX = m.GapY = c.gap;
            m.FrameWidth = c.frameWidth;
            m.FrameTyp = kFrameAllSides;
            m.Flags |= kFlagUnderlines | kFlagAutoWidth | kFlagWordBreak;
            for (double scale : {1.0, 3.5}) {
                RecordingCanvas canvas;
                drawPage(canvas, scale);
                EXPECT_LE(canvas.records().size(), 200000u);
            }
            const QImage image = paint(1.0, 64, 64);
            EXPECT_FALSE(image.isNull());
        }
    }
}

TEST_F(TextPaintTest, SubReportsDrawAPlaceholderWithTheirName) {
    auto& subReport = add<TfrSubReportView>(10, 10, 60, 20);
    subReport.Name = "SubReport1";
    subReport.FrameWidth = 3;
    const QImage image = paint(1.0, 100, 50);
    EXPECT_EQ(subReport.FrameWidth, 1.0f);
    // The outline from (10, 10) to (70, 30), both included; white inside.
    EXPECT_EQ(test::pixelArt(image, Rect{9, 9, 12, 12}), "...\n.##\n.#.\n");
    EXPECT_EQ(test::pixelArt(image, Rect{69, 29, 72, 32}), ".#.\n##.\n...\n");
    // The name starts at (12, 12) and is cut at the frame rectangle's right edge.
    const Rect ink = inkBounds(image.copy(11, 11, 59, 19));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left, 1);
    EXPECT_EQ(image.pixel(71, 15), qRgb(255, 255, 255));
}

TEST_F(TextPaintTest, BandsOnAPreparedPageDrawNothing) {
    auto& band = add<TfrBandView>(0, 10, 700, 40);
    band.FrameTyp = 0xFFFF;  // a band type beyond the table
    band.FillColor = 0x0000FF;
    RecordingCanvas canvas;
    drawPage(canvas, 1.0);
    EXPECT_EQ(calls(canvas, true), "");
}

}  // namespace
}  // namespace fr
