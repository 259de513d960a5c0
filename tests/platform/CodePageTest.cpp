#include <gtest/gtest.h>

#include "platform/CodePage.h"

namespace fr {
namespace {

// 中文 in code page 936; the trail byte of 中 (D6 D0) and a trail in the ASCII letter range.
const std::string kChinese = "\xD6\xD0\xCE\xC4";
// 乱 in 936 is C2 D2; 檀 is CC B4; 丂 is 81 40; 亐 is 81 61 (trail byte 'a').
const std::string kTrailA = "\x81\x61";

TEST(CodePageTest, LocaleSelectsTheWindowsCodePage) {
    struct Case {
        const char* locale;
        int number;
    };
    for (auto [locale, number] :
         {Case{"zh_CN.UTF-8", 936}, Case{"zh_TW.UTF-8", 950}, Case{"zh_HK", 950},
          Case{"ja_JP.UTF-8", 932}, Case{"ko_KR", 949}, Case{"ru_RU.UTF-8", 1251},
          Case{"pl_PL", 1250}, Case{"el_GR", 1253}, Case{"tr_TR", 1254}, Case{"he_IL", 1255},
          Case{"ar_EG", 1256}, Case{"lt_LT", 1257}, Case{"vi_VN", 1258}, Case{"th_TH", 874},
          Case{"de_DE", 1252}, Case{"C.UTF-8", 1252}, Case{"POSIX", 1252}}) {
        EXPECT_EQ(CodePage::numberForLocale(locale), number) << locale;
    }
}

TEST(CodePageTest, EnvironmentVariableWins) {
    setenv("FRPRINT_CODEPAGE", "936", 1);
    EXPECT_EQ(CodePage::numberFromEnvironment(), 936);
    setenv("FRPRINT_CODEPAGE", "12345", 1);
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    EXPECT_EQ(CodePage::numberFromEnvironment(), 1251);
    unsetenv("FRPRINT_CODEPAGE");
    unsetenv("LC_ALL");
}

TEST(CodePageTest, DecodesAndEncodesChinese) {
    CodePage gbk(936);
    EXPECT_TRUE(gbk.isDoubleByte());
    EXPECT_TRUE(gbk.isLeadByte(0xD6));
    EXPECT_FALSE(gbk.isLeadByte('a'));
    EXPECT_EQ(gbk.toUnicode(kChinese), QString::fromUtf8("中文"));
    EXPECT_EQ(gbk.fromUnicode(QString::fromUtf8("中文")), kChinese);
    // A lead byte without trail and a character the code page lacks.
    EXPECT_EQ(gbk.toUnicode("a\xD6"), QString::fromUtf8("a\uFFFD"));
    EXPECT_EQ(gbk.fromUnicode(QString::fromUtf8("a\u0E01")), "a?");
}

TEST(CodePageTest, Latin1252KeepsUndefinedBytes) {
    CodePage latin(1252);
    EXPECT_FALSE(latin.isDoubleByte());
    EXPECT_EQ(latin.toUnicode("\x80\xE9"), QString::fromUtf8("€é"));
    EXPECT_EQ(latin.toUnicode("\x81").at(0).unicode(), 0x81);
    EXPECT_EQ(latin.upper("abc\xE9\xFF"), "ABC\xC9\x9F");
    EXPECT_EQ(latin.lower("ABC\xC9"), "abc\xE9");
}

TEST(CodePageTest, CaseRulesNeverChangeDoubleByteCharacters) {
    CodePage gbk(936);
    EXPECT_EQ(gbk.upper("a" + kTrailA + "b"), "A" + kTrailA + "B");
    EXPECT_EQ(gbk.lower("A" + kTrailA), "a" + kTrailA);
    EXPECT_TRUE(gbk.sameText("memo" + kChinese, "MEMO" + kChinese));
    // 亐 (81 61) must not equal 亁 (81 41) just because 'a' and 'A' fold together.
    EXPECT_FALSE(gbk.sameText(kTrailA, "\x81\x41"));
    EXPECT_LT(gbk.compareText("a", "B"), 0);
    EXPECT_GT(gbk.compareText("ab", "A"), 0);
}

TEST(CodePageTest, BoundariesNeverSplitACharacter) {
    CodePage gbk(936);
    std::string text = "a" + kChinese;  // a | D6 D0 | CE C4
    EXPECT_EQ(gbk.boundaryAtOrBefore(text, 2), 1u);
    EXPECT_EQ(gbk.boundaryAtOrBefore(text, 3), 3u);
    EXPECT_EQ(gbk.boundaryAtOrBefore(text, 4), 3u);
    EXPECT_EQ(gbk.boundaryAtOrBefore(text, 99), 5u);
    EXPECT_EQ(gbk.charLength(text, 1), 2u);
    EXPECT_EQ(gbk.charLength("\xD6", 0), 1u);  // a lead byte at the end stands alone
    CodePage latin(1252);
    EXPECT_EQ(latin.boundaryAtOrBefore(text, 2), 2u);
}

TEST(CodePageTest, EveryCodePageConvertsTextAfterText) {
    // Two texts of each code page's own letters, in a row and in both directions: nothing of
    // the first may reach the second (converters that wait for a combining mark hold back
    // the last character).
    struct Case {
        int number;
        const char* first;  // UTF-8
        const char* second;
    };
    for (const Case& c :
         {Case{874, "สวัสดี", "ไทย"}, Case{932, "日本語", "カナ"}, Case{936, "中文", "报表"},
          Case{949, "한국어", "보고서"}, Case{950, "中文", "報表"}, Case{1250, "Łódź", "čeština"},
          Case{1251, "Привет", "мир"}, Case{1252, "café", "naïve"}, Case{1253, "Ελλάδα", "λόγος"},
          Case{1254, "İstanbul", "ğüş"}, Case{1255, "שלום", "עולם"}, Case{1256, "مرحبا", "عالم"},
          Case{1257, "Ąžuolas", "ėū"}, Case{1258, "Việt", "Nam"}}) {
        CodePage codePage(c.number);
        ASSERT_EQ(codePage.number(), c.number);
        const QString first = QString::fromUtf8(c.first);
        const QString second = QString::fromUtf8(c.second);
        const std::string firstBytes = codePage.fromUnicode(first);
        const std::string secondBytes = codePage.fromUnicode(second);
        EXPECT_EQ(firstBytes.find('?'), std::string::npos) << c.number;
        EXPECT_EQ(codePage.fromUnicode(first), firstBytes) << c.number;
        // Compared composed: 1258 writes some letters as a letter and a combining mark.
        for (const auto& [bytes, text] : {std::pair{firstBytes, first}, {secondBytes, second}}) {
            EXPECT_EQ(codePage.toUnicode(bytes).normalized(QString::NormalizationForm_C), text)
                << c.number;
        }
        EXPECT_EQ(codePage.toUnicode("a"), u"a") << c.number;
        EXPECT_EQ(codePage.toUnicode("b"), u"b") << c.number;
    }
}

TEST(CodePageTest, AByteOutsideTheCodePageKeepsItsPlace) {
    // 0xEC is the combining acute accent of code page 1258: the letter before it waits for
    // it. 0x8A in 1258 and 0xFF in 1255 are no characters and stand for themselves, after
    // the letter held back before them.
    CodePage vietnamese(1258);
    EXPECT_EQ(vietnamese.toUnicode("a\xEC").normalized(QString::NormalizationForm_C),
              QString::fromUtf8("á"));
    EXPECT_EQ(vietnamese.toUnicode("ab\x8A"
                                   "c"),
              QString::fromUtf8("ab\u008Ac"));
    CodePage hebrew(1255);
    EXPECT_EQ(hebrew.toUnicode("\xF9\xFF"), QString::fromUtf8("ש\u00FF"));
    // Nothing but bytes that are no characters.
    EXPECT_EQ(hebrew.toUnicode(std::string(100, '\xFF')).size(), 100);
}

}  // namespace
}  // namespace fr
