// The text object's layout on MeasureBitmap's canvas: where lines break, where hyphens go,
// the text height, rotated text and the width AutoWidth asks for.
#include <gtest/gtest.h>

#include <limits>

#include "document/CurrentState.h"
#include "document/ReportLibraryFixture.h"
#include "document/TfrGlobals.h"
#include "document/TfrMemoView.h"
#include "platform/CodePage.h"
#include "platform/Rounding.h"
#include "platform/gdi/Canvas.h"

namespace fr {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

class TextLayoutTest : public test::ReportLibraryTest {
protected:
    void SetUp() override {
        test::ReportLibraryTest::SetUp();
        DocumentMode = 1;
    }
    void TearDown() override {
        DocumentMode = 0;
        CodePage::setAnsi(CodePage::numberFromEnvironment());
        test::ReportLibraryTest::TearDown();
    }

    // A wrapping text object without gaps, so the available width is its width.
    static void prepare(TfrMemoView& m, std::int32_t width, std::uint16_t flags = kFlagWordWrap) {
        // Monospaced, so the cases read in characters.
        m.Font.name = "Courier New";
        m.SetBounds(0, 0, width, 100);
        m.GapX = 0;
        m.GapY = 0;
        m.Flags = flags;
    }

    // The width of text in the layout font of m (measured as the layout measures).
    static std::int32_t width(const TfrMemoView& m, std::string_view text) {
        Canvas& canvas = MeasureBitmap->canvas();
        LogFont font = LogFont::fromFont(m.Font, 96);
        canvas.setFont(font);
        canvas.setTextCharacterExtra(m.CharSpacing);
        return canvas.textWidth(text);
    }

    static std::vector<std::string> layout(TfrMemoView& m, const StringList& text) {
        m.WorkingText.assign(text);
        m.LayoutText();
        return ScratchLines->lines();
    }
};

using Lines = std::vector<std::string>;

TEST_F(TextLayoutTest, ParagraphsBreakAtSpacesAndBeforeTheOverflowingCharacter) {
    struct Case {
        const char* name;
        std::string text;
        const char* fits;  // the widest text the width holds
        Lines lines;
    };
    const Case cases[] = {
        {"fits", "one two", "one two", {"one two\x01"}},
        {"empty", "", "x", {"\x01"}},
        {"one character never wraps", "W", "", {"W\x01"}},
        {"at the last space", "one two three", "one two th", {"one two", "three\x01"}},
        {"spaces never break", "ab      ", "ab ", {"ab      \x01"}},
        {"a word alone breaks before the overflow", "abcdefgh", "abcde", {"abcde", "fgh\x01"}},
        {"a long word after a space", "ab cdefghijk", "ab cde", {"ab", "cdefgh", "ijk\x01"}},
        {"a run of line breaks is one break", "a\r\n\r\nb", "abc", {"a\x01", "b\x01"}},
        {"no empty line after a closing break", "abc\r\n", "abcdef", {"abc\x01"}},
        {"a lone LF breaks", "ab\ncd", "abcdef", {"ab\x01", "cd\x01"}},
        {"a width below one character", "abc", "", {"a", "b", "c\x01"}},
    };
    for (const Case& c : cases) {
        TfrMemoView m;
        prepare(m, 0);
        m.Width = width(m, c.fits);
        EXPECT_EQ(layout(m, {c.text}), c.lines) << c.name;
    }
}

TEST_F(TextLayoutTest, AfterABreakAtASpaceTheScanGoesOnPastTheOverflowingCharacter) {
    // In a proportional face "WW" is wider than "ii W": broken at the space, the word is not
    // examined again from its start, so it stays whole on the second line.
    TfrMemoView m;
    prepare(m, 0);
    m.Font.name = "Arial";
    m.Width = width(m, "ii W");
    ASSERT_GT(width(m, "WW"), m.Width);
    EXPECT_EQ(layout(m, {"ii WW"}), (Lines{"ii", "WW\x01"}));
}

TEST_F(TextLayoutTest, LinesTextHeightAndLineStep) {
    TfrMemoView m;
    prepare(m, 1000);
    m.GapY = 3;
    m.Top = 50;
    // Wrapping off: every line ends its paragraph.
    m.Flags = 0;
    EXPECT_EQ(layout(m, {"first", "", "third"}), (Lines{"first\x01", "\x01", "third\x01"}));
    // 10 points are 13 pixels at 96 pixels per inch; LineSpacing 2 adds to it.
    EXPECT_EQ(m.LineStep, 15);
    EXPECT_EQ(LastTextHeight, 3 * 15 + 2 * 3);

    // Laid-out lines are taken as they are.
    m.LaidOut = 1;
    m.LineSpacing = -5;
    EXPECT_EQ(layout(m, {"a", "b\x01"}), (Lines{"a", "b\x01"}));
    EXPECT_EQ(m.LineStep, 8);
    EXPECT_EQ(LastTextHeight, 2 * 8 + 2 * 3);
}

TEST_F(TextLayoutTest, TemplatesShowAWideExpressionOnOneLine) {
    TfrMemoView m;
    prepare(m, 0);
    const std::string expression = "[Customers.\"Company name\"]";
    m.Width = width(m, "[Customers.");
    for (int mode : {0, 1}) {
        DocumentMode = static_cast<std::uint8_t>(mode);
        const Lines lines = layout(m, {expression});
        if (mode == 0) {
            EXPECT_EQ(lines, Lines{expression});
        } else {
            EXPECT_GT(lines.size(), 1u);
        }
    }
}

TEST_F(TextLayoutTest, HyphenationPoints) {
    const CodePage cyrillic(1251);
    TfrMemoView m;
    m.Font.charset = 204;
    struct Case {
        const char* word;  // UTF-8
        std::vector<std::int32_t> points;
    };
    for (const Case& c : {
             Case{"мама", {2}},            // consonant, vowel, consonant, vowel
             Case{"МАРКА", {3}},           // consonant, vowel, consonant, consonant, vowel
             Case{"кортенстрик", {3, 8}},  // lower case is upper-cased first
             Case{"дом", {}},              // below four letters
             Case{"подъезд", {}},          // the hard sign keeps "дъе" together
             Case{"report", {}},           // no Cyrillic vowels
         }) {
        EXPECT_EQ(m.HyphenationPoints(cyrillic.fromUtf8(c.word)), c.points) << c.word;
    }
    // The same bytes in a font of a double-byte code page are the halves of Chinese
    // characters, whatever the process's code page.
    const std::string mama = cyrillic.fromUtf8("мама");
    m.Font.charset = 134;
    EXPECT_TRUE(m.HyphenationPoints(mama).empty());
    EXPECT_TRUE(m.HyphenationPoints(CodePage(936).fromUtf8("中文报表打印")).empty());
}

TEST_F(TextLayoutTest, WordBreakHyphenatesWhereTheLineHasRoom) {
    // The font's charset says the bytes are Cyrillic, whatever the process's code page.
    CodePage::setAnsi(1252);
    const CodePage cyrillic(1251);
    auto cp = [&](const char* utf8) { return cyrillic.fromUtf8(utf8); };
    TfrMemoView m;
    prepare(m, 0, kFlagWordWrap | kFlagWordBreak);
    m.Font.charset = 204;
    // The room for the first word, the space, three letters and a hyphen, not for eight.
    m.Width = std::max(width(m, cp("дом кор-")), width(m, cp("тенстрик")));
    ASSERT_GT(width(m, cp("дом кортенст-")), m.Width);
    EXPECT_EQ(layout(m, {cp("дом кортенстрик")}), (Lines{cp("дом кор-"), cp("тенстрик\x01")}));

    // Without WordBreak the word moves down and breaks where it overflows.
    m.Flags = kFlagWordWrap;
    EXPECT_EQ(layout(m, {cp("дом кортенстрик")}),
              (Lines{cp("дом"), cp("кортенст"), cp("рик\x01")}));

    // A word that starts its line is hyphenated too, and every line keeps within the width.
    m.Flags = kFlagWordWrap | kFlagWordBreak;
    m.Width = width(m, cp("корте-"));
    const Lines lines = layout(m, {cp("кортенстрик")});
    EXPECT_EQ(lines, (Lines{cp("кор-"), cp("тенст-"), cp("рик\x01")}));
    for (const std::string& line : lines)
        EXPECT_LE(width(m, line), m.Width) << cyrillic.toUtf8(line);
}

TEST_F(TextLayoutTest, ChineseCharactersAreNeverSplit) {
    // The font's charset says the bytes are GB2312, whatever the process's code page.
    CodePage::setAnsi(1252);
    const CodePage gbk(936);
    TfrMemoView m;
    prepare(m, 0);
    m.Font.name = gbk.fromUtf8("宋体");
    m.Font.charset = 134;
    // 盃 ends in 0xA0 and 仩 begins with 0x81: bytes that are no characters alone.
    const std::string text = gbk.fromUtf8("中文报表盃打印仩预览 123 搜索文字中文报表盃打印");
    const std::int32_t character = width(m, gbk.fromUtf8("中"));
    ASSERT_EQ(character, 13);  // one em of a 13-pixel font
    // Across and rotated, with and without WordBreak (which finds no points in Chinese).
    for (std::uint32_t alignment : {frtaLeft, frtaVertical}) {
        for (std::uint16_t flags : {kFlagWordWrap, std::uint16_t(kFlagWordWrap | kFlagWordBreak)}) {
            m.Alignment = alignment;
            m.Flags = flags;
            for (std::int32_t room = character; room <= 6 * character; ++room) {
                (alignment == frtaVertical ? m.Height : m.Width) = room;
                const Lines lines = layout(m, {text});
                std::string joined;
                for (const std::string& line : lines) {
                    std::string_view shown(line);
                    if (shown.ends_with('\x01')) shown.remove_suffix(1);
                    // Each line holds whole characters, and keeps within the width unless
                    // it holds a single one.
                    EXPECT_EQ(gbk.boundaryAtOrBefore(shown, shown.size()), shown.size());
                    EXPECT_FALSE(gbk.toUnicode(shown).contains(QChar::ReplacementCharacter));
                    if (gbk.charLength(shown, 0) < shown.size() && !shown.ends_with(' ')) {
                        EXPECT_LE(width(m, shown), room) << gbk.toUtf8(shown) << " in " << room;
                    }
                    joined += shown;
                }
                EXPECT_TRUE(lines.back().ends_with('\x01'));
                // Nothing but a space where a line broke is dropped; no hyphen is added.
                std::erase(joined, ' ');
                std::string unspaced = text;
                std::erase(unspaced, ' ');
                EXPECT_EQ(joined, unspaced) << room;
            }
        }
    }
    m.Alignment = frtaLeft;
    m.Flags = kFlagWordWrap;

    // AutoWidth: the widest line, one em a character, with the frame and 1 (no gaps here).
    EXPECT_EQ(m.MeasureTextWidth({gbk.fromUtf8("中文"), gbk.fromUtf8("报表打印\x01")}),
              4 * character + 2);

    // Exactly three characters to a line.
    m.Width = 3 * character + character / 2;
    EXPECT_EQ(layout(m, {gbk.fromUtf8("中文报表打印预")}),
              (Lines{gbk.fromUtf8("中文报"), gbk.fromUtf8("表打印"), gbk.fromUtf8("预\x01")}));
}

TEST_F(TextLayoutTest, RotatedTextIsLaidOutAgainstTheHeight) {
    TfrMemoView m;
    prepare(m, 0);
    m.Alignment = frtaVertical;
    m.SetBounds(40, 0, 10, 0);
    m.GapX = 2;
    m.Height = width(m, "one two");
    EXPECT_EQ(layout(m, {"one two three"}), (Lines{"one two", "three\x01"}));
    // The text height runs along x: two line steps and both horizontal gaps.
    EXPECT_EQ(LastTextHeight, 2 * 15 + 2 * 2);
    // Unwrapped rotated lines carry no end mark.
    m.Flags = 0;
    EXPECT_EQ(layout(m, {"one two three", "x"}), (Lines{"one two three", "x"}));
    // The canvas font is turned only while the layout runs.
    EXPECT_EQ(MeasureBitmap->canvas().state().font.escapement, 0);
    EXPECT_EQ(TfrMemoView::CreateRotatedFont(LogFont{}).escapement, 900);
    EXPECT_EQ(TfrMemoView::CreateRotatedFont(LogFont{}).orientation, 900);
}

TEST_F(TextLayoutTest, CharacterSpacingWidensTheLines) {
    TfrMemoView m;
    prepare(m, 0);
    m.Width = width(m, "abc def");
    EXPECT_EQ(layout(m, {"abc def"}).size(), 1u);
    m.CharSpacing = 3;
    EXPECT_EQ(layout(m, {"abc def"}), (Lines{"abc", "def\x01"}));
}

// An object lays out its text many times: each time in its font as it stands then, as a new
// object in that font does.
TEST_F(TextLayoutTest, EachLayoutIsInTheFontAsItStands) {
    TfrMemoView m;
    prepare(m, 0);
    m.Width = width(m, "abc def");
    auto fresh = [&] {
        TfrMemoView n;
        prepare(n, m.Width);
        n.Font = m.Font;
        return layout(n, {"abc def"});
    };
    EXPECT_EQ(layout(m, {"abc def"}).size(), 1u);
    const auto changes = {
        +[](fr::Font& font) { font.size = 20; },
        +[](fr::Font& font) { font.size = 10; },
        +[](fr::Font& font) { font.style = FontStyles(FontStyle::Bold); },
        +[](fr::Font& font) { font.name = "Arial"; },
    };
    for (const auto& change : changes) {
        change(m.Font);
        const Lines expected = fresh();
        EXPECT_EQ(layout(m, {"abc def"}), expected) << m.Font.name << ' ' << m.Font.size;
    }
}

TEST_F(TextLayoutTest, MeasureTextWidthIsTheWidestLineWithFrameAndGaps) {
    TfrMemoView m;
    prepare(m, 0);
    m.GapX = 2;
    const std::int32_t widest = width(m, "a & b & c");
    // End marks take no room; an ampersand is measured as drawn. Frame 1, gaps 2 + 2, 1.
    EXPECT_EQ(m.MeasureTextWidth({"ab", "a & b & c\x01", "\x01"}), widest + 6);
    EXPECT_EQ(m.MeasureTextWidth({"ab\r\ncde"}), width(m, "cde") + 6);
    EXPECT_EQ(m.MeasureTextWidth({}), 6);
    m.FrameWidth = 1.5f;
    EXPECT_EQ(m.MeasureTextWidth({"ab"}), roundHalfEven(width(m, "ab") + 6.5));
    // At scale 2 the font is twice the size and the width is taken back to report units.
    m.FrameWidth = 1;
    m.DeviceScaleX = m.DeviceScaleY = 2.0;
    EXPECT_NEAR(m.MeasureTextWidth({"a & b & c"}), widest + 6, 2);
}

TEST_F(TextLayoutTest, ValuesFromAFileOutOfRangeLayOutInRange) {
    struct Case {
        std::int32_t size, lineSpacing, charSpacing, width, gapX, top, gapY;
    };
    const std::string paragraph(5000, 'w');
    const std::string spaced = "ab cd ef gh ij kl mn op qr st uv wx yz " + paragraph;
    for (const Case& c : {Case{kMax, kMax, kMax, kMax, kMin, kMax, kMax},
                          Case{kMin, kMin, kMin, kMin, kMax, kMin, kMin},
                          Case{10, 2, kMin, 100, 0, 0, 0}, Case{10, 2, -100, 10, 0, 0, 0},
                          Case{1, kMax, 0, 0, 0, kMax, kMax}, Case{-10, 0, 0, 50, 1, 0, 0}}) {
        for (std::uint32_t alignment : {frtaLeft, frtaVertical}) {
            TfrMemoView m;
            prepare(m, c.width, kFlagWordWrap | kFlagWordBreak);
            m.Font.size = c.size;
            m.LineSpacing = c.lineSpacing;
            m.CharSpacing = c.charSpacing;
            m.GapX = c.gapX;
            m.GapY = c.gapY;
            m.Top = c.top;
            m.Height = c.width;
            m.Alignment = alignment;
            const Lines lines = layout(m, {spaced, "x", ""});
            ASSERT_FALSE(lines.empty());
            std::size_t bytes = 0;
            for (const std::string& line : lines)
                bytes += line.size();
            // Every byte ends up on some line, at most with a hyphen and a mark per line.
            EXPECT_GE(bytes + 13, spaced.size() + 1);
            EXPECT_LE(lines.size(), spaced.size() + 2);
        }
    }
}

}  // namespace
}  // namespace fr
