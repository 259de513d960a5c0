// Text output of the painting canvas: where glyphs land under each alignment, opaque and
// clipped output, escapement, advances, character extra, justification, reading order and
// code-page text.
#include <gtest/gtest.h>

#include <QPainter>
#include <limits>

#include "platform/CodePage.h"
#include "platform/gdi/PainterCanvas.h"
#include "platform/gdi/RecordingCanvas.h"
#include "support/CanvasPixels.h"

namespace fr {
namespace {

using test::inkBounds;
using test::paintImage;

// A negative height asks for the em height, without the internal leading, so arial(-20) gives 20
// pixels per em.
LogFont arial(std::int32_t height) {
    LogFont font;
    font.faceName = QStringLiteral("Arial");
    font.height = height;
    return font;
}

// The text box and baseline a text output must use, from the canvas's own measures.
struct Expected {
    Rect box;
    std::int32_t baseline = 0;
};

TEST(CanvasTextTest, GlyphsSitInTheTextBoxOfEachAlignment) {
    // Each case draws at the same point (100, 50), and the alignment decides which part of the
    // text box lands there.
    struct Case {
        std::uint32_t align;
        const char* name;
    };
    const Case cases[] = {
        {TextAlign::Left | TextAlign::Top, "left top"},
        {TextAlign::Right | TextAlign::Top, "right top"},
        {TextAlign::Center | TextAlign::Top, "centre top"},
        {TextAlign::Left | TextAlign::Baseline, "left baseline"},
        {TextAlign::Right | TextAlign::Bottom, "right bottom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Expected expected;
        QImage image = paintImage(200, 100, [&](Canvas& canvas) {
            canvas.setFont(arial(-20));
            canvas.setBackgroundMode(BackgroundMode::Transparent);
            canvas.setTextAlign(c.align);
            canvas.textOut(100, 50, "HH");
            // Measured on the canvas that drew the text, under the same font and alignment, so the
            // expected box follows whatever face the system supplies for Arial.
            TextMetrics m = canvas.textMetrics();
            std::int32_t w = canvas.textWidth("HH");
            // The reference x is the left edge, the right edge or the middle of the text. With a
            // width of 29, centring starts at 100 - 14 = 86, as the halving rounds down.
            std::int32_t left =
                100 - ((c.align & TextAlign::HorizontalMask) == TextAlign::Right    ? w
                       : (c.align & TextAlign::HorizontalMask) == TextAlign::Center ? w / 2
                                                                                    : 0);
            // The reference y is the top of the box unless the alignment says otherwise: the box
            // starts one ascent higher for the baseline and one full height higher for the bottom.
            std::int32_t top =
                50 - ((c.align & TextAlign::VerticalMask) == TextAlign::Baseline ? m.ascent
                      : (c.align & TextAlign::VerticalMask) == TextAlign::Bottom ? m.height
                                                                                 : 0);
            expected.box = Rect{left, top, left + w, top + m.height};
            expected.baseline = top + m.ascent;
        });
        Rect ink = inkBounds(image);
        // "H" stands on the baseline and fills the box but for its side bearings and the
        // internal leading above the capitals.
        EXPECT_EQ(ink.bottom, expected.baseline);
        // The few pixels of tolerance on each side leave room for the side bearings of "H", while
        // ink outside the box still fails.
        EXPECT_GE(ink.left, expected.box.left);
        EXPECT_LE(ink.left, expected.box.left + 3);
        EXPECT_LE(ink.right, expected.box.right);
        EXPECT_GE(ink.right, expected.box.right - 4);
        EXPECT_GE(ink.top, expected.box.top + 2);
    }
}

TEST(CanvasTextTest, OpaqueOutputFillsItsRectangleAndClipsTheText) {
    QImage image = paintImage(200, 60, [](Canvas& canvas) {
        canvas.setFont(arial(-20));
        // The lowest byte of a colour is red, so this is pure red, as the pixels checked below
        // show.
        canvas.setBackgroundColor(0x0000FF);
        canvas.extTextOut(20, 15, TextOutOption::Opaque | TextOutOption::Clipped,
                          Rect{10, 10, 80, 40}, "WWWWWWWWWWWW");
    });
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 0, 0));      // the rectangle's corner
    EXPECT_EQ(image.pixel(79, 39), qRgb(255, 0, 0));      // its last pixel
    EXPECT_EQ(image.pixel(80, 20), qRgb(255, 255, 255));  // right edge excluded
    EXPECT_EQ(image.pixel(15, 20), qRgb(255, 0, 0));      // before the text
    // Twelve W's in a 20-pixel font are far wider than the 60 pixels between x = 20 and the right
    // edge at 80, so the ink has to reach nearly to the edge and can end there only through the
    // clip.
    Rect ink = inkBounds(image, 60);
    EXPECT_GE(ink.left, 20);
    EXPECT_LE(ink.right, 80);  // the text runs on but is cut at the rectangle
    EXPECT_GT(ink.right, 70);
}

TEST(CanvasTextTest, OpaqueBackgroundModeFillsTheTextBox) {
    Size extent;
    QImage image = paintImage(100, 40, [&](Canvas& canvas) {
        canvas.setFont(arial(-13));
        canvas.setBackgroundMode(BackgroundMode::Opaque);
        canvas.setBackgroundColor(0x00FF00);
        canvas.textOut(10, 10, "ab");
        // Taken under the same font as the output, so the corner checks below fit the filled box
        // exactly: the last pixel inside is at extent - 1 and the next one must still be white.
        extent = canvas.textExtent("ab");
    });
    const QRgb green = qRgb(0, 255, 0);
    EXPECT_EQ(image.pixel(10, 10), green);
    EXPECT_EQ(image.pixel(10 + extent.cx - 1, 10 + extent.cy - 1), green);
    EXPECT_EQ(image.pixel(10 + extent.cx, 10), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(10, 10 + extent.cy), qRgb(255, 255, 255));
}

TEST(CanvasTextTest, EscapementOf900RunsTextUpward) {
    Size extent;
    TextMetrics metrics;
    QImage image = paintImage(100, 200, [&](Canvas& canvas) {
        LogFont font = arial(-20);
        // Angles are in tenths of a degree, counted anticlockwise, so 900 is a quarter turn and
        // the text climbs from its starting point.
        font.escapement = 900;
        font.orientation = 900;
        canvas.setFont(font);
        canvas.setBackgroundMode(BackgroundMode::Transparent);
        canvas.textOut(30, 150, "Hello");
        extent = canvas.textExtent("Hello");
        metrics = canvas.textMetrics();
    });
    Rect ink = inkBounds(image);
    // The top of the text faces left, its start is at the bottom.
    EXPECT_GE(ink.left, 30);
    // The turn sends the text's downward direction to the right. The baseline, one ascent below
    // the top of the text, becomes a vertical line one ascent to the right of x = 30.
    EXPECT_EQ(ink.right, 30 + metrics.ascent);  // the baseline, turned upright
    EXPECT_LE(ink.bottom, 150);
    // The text starts at y = 150 and climbs by its width, so the ink ends at most three pixels
    // short of the start, the side bearing of "H", and never rises above 150 - extent.cx.
    EXPECT_GE(ink.bottom, 147);
    EXPECT_GE(ink.top, 150 - extent.cx);
    EXPECT_GT(ink.height(), 2 * ink.width());
}

TEST(CanvasTextTest, CharacterExtraAndJustificationWidenText) {
    // Returns the measured extent together with the ink actually painted, so a spacing that is
    // applied to only one of the two is noticed.
    auto measure = [](std::int32_t extra, std::int32_t breakExtra, std::int32_t breaks) {
        std::pair<Size, Rect> result;
        QImage image = paintImage(300, 40, [&](Canvas& canvas) {
            canvas.setFont(arial(-20));
            canvas.setBackgroundMode(BackgroundMode::Transparent);
            canvas.setTextCharacterExtra(extra);
            canvas.setTextJustification(breakExtra, breaks);
            canvas.textOut(10, 5, "a b c");
            result.first = canvas.textExtent("a b c");
        });
        result.second = inkBounds(image);
        return result;
    };
    auto [plainExtent, plainInk] = measure(0, 0, 0);
    auto [extraExtent, extraInk] = measure(3, 0, 0);
    // The first value is the total to spread and the second is the number of break characters that
    // share it, here the two spaces of "a b c".
    auto [justifiedExtent, justifiedInk] = measure(0, 21, 2);
    // Every character gets the extra, the last one too; the ink moves by the extra of the
    // four characters before the last.
    EXPECT_EQ(extraExtent.cx, plainExtent.cx + 5 * 3);
    EXPECT_EQ(extraInk.right, plainInk.right + 4 * 3);
    // 21 over two spaces: 11 and 10.
    EXPECT_EQ(justifiedExtent.cx, plainExtent.cx + 21);
    // Both spaces come before "c", so its right edge moves by the whole 21, while "a" in front of
    // them stays where it was.
    EXPECT_EQ(justifiedInk.right, plainInk.right + 21);
    EXPECT_EQ(justifiedInk.left, plainInk.left);
}

// The widths a canvas remembers for single bytes go with whatever they were measured
// under: font, size, character extra, justification and the process's code page.
TEST(CanvasTextTest, RememberedByteWidthsFollowEveryChangeOfTheirMeasure) {
    // One canvas serves all the steps, so a width remembered under an earlier setting would show
    // up as a mismatch in a later one.
    RecordingCanvas canvas;
    auto sameAsMeasured = [&canvas](const char* step) {
        // The counter is an int because an 8-bit one would wrap from 0xFF to 0 and never reach the
        // limit.
        for (int b = 0x20; b < 0x100; ++b) {
            const char byte = static_cast<char>(b);
            // A failed assertion leaves only this lambda, so one step reports its first wrong byte
            // and the following steps still run.
            ASSERT_EQ(canvas.byteWidth(static_cast<std::uint8_t>(b)),
                      canvas.textWidth(std::string_view(&byte, 1)))
                << step << ", byte " << b;
        }
    };
    canvas.setFont(arial(-20));
    sameAsMeasured("Arial 20");
    canvas.setFont(arial(-31));
    sameAsMeasured("Arial 31");
    canvas.setTextCharacterExtra(4);
    sameAsMeasured("character extra");
    canvas.setTextJustification(7, 2);
    sameAsMeasured("justified");
    // Takes back the justification only; the character extra of 4 stays in force for the rest of
    // the test.
    canvas.setTextJustification(0, 0);
    sameAsMeasured("not justified");
    // Nothing but the code page changes: Greek letters where code page 1252 has accented Latin
    // ones.
    const int ansi = CodePage::ansi().number();
    // Picks a code page that differs from the current one, whichever that is, so the step always
    // brings a real change.
    CodePage::setAnsi(ansi == 1253 ? 1252 : 1253);
    sameAsMeasured("another code page");
    // The code page belongs to the whole process, so it is put back for the tests that follow. The
    // step after it checks that the widths change back as well.
    CodePage::setAnsi(ansi);
    sameAsMeasured("the code page back");
    // Without this, widths that were all equal would satisfy every comparison above.
    EXPECT_NE(canvas.byteWidth(' '), canvas.byteWidth('W'));
}

TEST(CanvasTextTest, AdvanceArrayAndReadingOrderPlaceGlyphsAsSeparateOutputs) {
    // Gives every picture the same font, background mode and size, so two pictures can be compared
    // pixel for pixel.
    auto draw = [](const std::function<void(Canvas&)>& text) {
        return paintImage(200, 40, [&](Canvas& canvas) {
            canvas.setFont(arial(-20));
            canvas.setBackgroundMode(BackgroundMode::Transparent);
            text(canvas);
        });
    };
    // Each entry is the distance from one character's origin to the next: from x = 10, "b" lands
    // at 40 and "c" at 65. The last entry moves no glyph, since nothing follows "c".
    const std::int32_t dx[] = {30, 25, 10};
    QImage spaced = draw([&](Canvas& c) { c.extTextOut(10, 5, 0, std::nullopt, "abc", dx); });
    QImage oneByOne = draw([](Canvas& c) {
        c.textOut(10, 5, "a");
        c.textOut(40, 5, "b");
        c.textOut(65, 5, "c");
    });
    EXPECT_EQ(spaced, oneByOne);

    // Read right to left, the neutral "!" at the end of a left-to-right word goes first.
    QImage rtl = draw(
        [](Canvas& c) { c.extTextOut(10, 5, TextOutOption::RtlReading, std::nullopt, "ab!"); });
    QImage reordered = draw([](Canvas& c) { c.textOut(10, 5, "!ab"); });
    EXPECT_EQ(rtl, reordered);
    // Hebrew runs right to left whatever the paragraph's direction.
    QImage hebrew = draw([](Canvas& c) { c.extTextOutW(10, 5, 0, std::nullopt, u"\u05D0\u05D1"); });
    // Builds the visual order by hand: the second letter goes leftmost, and the first one follows
    // at a distance of the second one's width.
    QImage reversed = draw([](Canvas& c) {
        c.extTextOutW(10, 5, 0, std::nullopt, u"\u05D1");
        c.extTextOutW(10 + c.textExtentW(u"\u05D1").cx, 5, 0, std::nullopt, u"\u05D0");
    });
    // The same two letters the other way round. This picture must differ, or the match with the
    // reversed one would prove nothing.
    QImage logicalOrder = draw([](Canvas& c) {
        c.extTextOutW(10, 5, 0, std::nullopt, u"\u05D0");
        c.extTextOutW(10 + c.textExtentW(u"\u05D0").cx, 5, 0, std::nullopt, u"\u05D1");
    });
    // Two blank pictures would also be equal, so there has to be ink.
    EXPECT_FALSE(inkBounds(hebrew).isEmpty());
    EXPECT_EQ(hebrew, reversed);
    EXPECT_NE(hebrew, logicalOrder);
}

// Switches the process to code page 936 for each test, because byte strings are decoded with the
// process-wide setting and not with one held by the canvas.
class CodePage936Test : public testing::Test {
protected:
    void SetUp() override { CodePage::setAnsi(936); }
    // Goes back to the code page the environment gives, not to one saved in SetUp.
    void TearDown() override { CodePage::setAnsi(CodePage::numberFromEnvironment()); }
};

TEST_F(CodePage936Test, ChineseTextIsDecodedAndDrawnWithTheSubstitutedFace) {
    const CodePage& gbk = CodePage::ansi();
    Font font;
    // The face name is given in code page 936 bytes too, so finding the font depends on the same
    // decoding as the text.
    font.name = gbk.fromUtf8("宋体");
    font.size = 15;  // 20 pixels at 96 pixels per inch
    font.charset = 134;
    const std::string text = gbk.fromUtf8("中文报表");
    // Each of the four characters takes two bytes in this code page. Text of any other length
    // would make the width check below meaningless.
    ASSERT_EQ(text.size(), 8u);

    QString face;
    Size extent;
    QImage fromBytes = paintImage(200, 40, [&](Canvas& canvas) {
        canvas.setFont(font);
        canvas.setBackgroundMode(BackgroundMode::Transparent);
        canvas.textOut(10, 5, text);
        face = canvas.resolvedFaceName();
        extent = canvas.textExtent(text);
    });
    // Draws the same characters without going through the code page. Equal pictures mean that the
    // bytes were decoded to exactly these characters.
    QImage fromUnicode = paintImage(200, 40, [&](Canvas& canvas) {
        canvas.setFont(font);
        canvas.setBackgroundMode(BackgroundMode::Transparent);
        canvas.extTextOutW(10, 5, 0, std::nullopt, u"中文报表");
    });
    EXPECT_EQ(face, QStringLiteral("WenQuanYi Zen Hei"));
    EXPECT_EQ(extent.cx, 4 * 20);  // full-width characters, one em each
    EXPECT_EQ(fromBytes, fromUnicode);
    Rect ink = inkBounds(fromBytes);
    // The box is 80 pixels wide, so more than 70 pixels of ink means that all four characters were
    // drawn, not just some of them.
    EXPECT_GT(ink.width(), 70);
    EXPECT_LE(ink.right, 10 + extent.cx);
}

TEST(CanvasTextTest, OutOfRangeHeightsAreClamped) {
    RecordingCanvas canvas;
    // Covers both ends of the range and zero, and each has to give a usable font with a positive
    // cell height.
    for (std::int32_t height :
         {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), 0}) {
        canvas.setFont(arial(height));
        TextMetrics m = canvas.textMetrics();
        EXPECT_GT(m.height, 0);
        // The cell may be taller than the em, so the bound allows twice 16384.
        EXPECT_LE(m.height, 2 * 16384);
        EXPECT_GE(canvas.textWidth("WWWW"), 0);
    }
    Font huge;
    huge.size = std::numeric_limits<std::int32_t>::max();
    // At 600 pixels per inch this size comes to about 17.9 billion pixels, far beyond 32 bits. A
    // result that wrapped around could change sign, so the check is that the height stays
    // negative.
    LogFont logical = LogFont::fromFont(huge, 600);
    EXPECT_LT(logical.height, 0);
    canvas.setFont(huge);
    canvas.setTextCharacterExtra(std::numeric_limits<std::int32_t>::max());
    // The extras alone add up to 100 times the largest value, and the sum must stop at the maximum
    // and not wrap to a small or negative width.
    EXPECT_EQ(canvas.textWidth(std::string(100, 'W')), std::numeric_limits<std::int32_t>::max());

    // Measuring alone does not exercise the painting path, so the smallest height is also drawn
    // once on a real bitmap.
    QImage image = paintImage(50, 50, [](Canvas& c) {
        c.setFont(arial(std::numeric_limits<std::int32_t>::min()));
        c.textOut(0, 0, "W");
    });
    EXPECT_FALSE(image.isNull());
}

}  // namespace
}  // namespace fr
