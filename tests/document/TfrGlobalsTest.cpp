/*
 * Checks the objects the report library shares across a process: the string table, the localized
 * name and format lists, two small bitmaps, the script constants, and the parser and interpreter.
 * The tests read these globals without making them, so they depend on the fixture having started
 * the library first. The last test drives start and tear-down itself, showing that starting again
 * keeps the same objects, that ending clears the pointers, and that the string lookup still works
 * afterwards.
 */
#include <gtest/gtest.h>

#include "document/ReportLibraryFixture.h"
#include "document/TfrCompressor.h"
#include "document/TfrGlobals.h"
#include "document/TfrLocale.h"
#include "platform/gdi/Canvas.h"
#include "platform/script/TfrInterpretator.h"
#include "platform/script/TfrParser.h"

namespace fr {
namespace {

using GlobalsTest = test::ReportLibraryTest;

TEST_F(GlobalsTest, StringTableTexts) {
    struct Case {
        std::int32_t id;
        const char* text;
    };
    for (const auto& c : {Case{53000, "Find text"}, Case{53032, "Show help"},
                          Case{53048,
                               "Enter page numbers and/or page ranges, separated by commas. For "
                               "example, 1,3,5-12"},
                          Case{54830, "HTML export options"}, Case{55007, "Virtual printer"},
                          Case{55157, "1 234,5"}, Case{55199, "from"}, Case{55207, "Preview"},
                          Case{55439, "Undefined symbol"},
                          // Asked for but not in the table.
                          Case{55005, ""}, Case{55006, ""}, Case{55008, ""}, Case{55228, ""},
                          Case{55435, ""}, Case{0, ""}, Case{-1, ""}}) {
        // An id that is not in the table, even 0 or a negative one, gives an empty text instead of
        // an error. The id is streamed because a failed comparison of texts would not say which id
        // was asked for.
        EXPECT_EQ(ResourceString(c.id), c.text) << c.id;
    }
}

TEST_F(GlobalsTest, LocalizedTables) {
    EXPECT_EQ(ReportCharset, 1);
    EXPECT_EQ(BandTypeNames[0], "Report title");
    EXPECT_EQ(BandTypeNames[16], "Group header");
    EXPECT_EQ(BandTypeNames[22], "None");
    EXPECT_EQ(BooleanFormats[0], "0;1");
    EXPECT_EQ(BooleanFormats[3], "False;True");
    EXPECT_EQ(DateFormats[3], "d mmmm yyyy");
    EXPECT_EQ(TimeFormats[0], "hh:nn:ss");
    EXPECT_EQ(TimeFormats[3], "h:nn");
}

// A pixel is white where x + y is even and silver where it is odd: (1, 1) sums to 2 and is white,
// (7, 6) sums to 13 and is silver.
TEST_F(GlobalsTest, BandPatternIsWhiteAndSilverChecks) {
    ASSERT_NE(BandPatternBitmap, nullptr);
    EXPECT_EQ(BandPatternBitmap->size(), QSize(8, 8));
    EXPECT_EQ(BandPatternBitmap->pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(BandPatternBitmap->pixel(1, 0), qRgb(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(BandPatternBitmap->pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(BandPatternBitmap->pixel(7, 6), qRgb(0xC0, 0xC0, 0xC0));
    ASSERT_NE(MeasureBitmap, nullptr);
    EXPECT_EQ(MeasureBitmap->size(), QSize(8, 8));
    EXPECT_EQ(MeasureBitmap->image().logicalDpiX(), 96);
    EXPECT_EQ(MeasureBitmap->canvas().kind(), DeviceKind::Memory);
    EXPECT_EQ(MeasureBitmap->canvas().pixelsPerInchY(), 96);
}

TEST_F(GlobalsTest, ScriptConstants) {
    ASSERT_NE(ScriptConstants, nullptr);
    struct Case {
        const char* name;
        std::int32_t value;
    };
    // Plain colours keep blue in the high byte, so navy is 0x800000. System colours have 0xFF on
    // top and their index below, which exceeds the signed 32-bit range; without the cast the
    // braces would reject it as narrowing.
    for (const auto& c : {Case{"clTransparent", 0x1FFFFFFF}, Case{"clNavy", 0x800000},
                          Case{"clScrollBar", static_cast<std::int32_t>(0xFF000000)},
                          Case{"clBtnFace", static_cast<std::int32_t>(0xFF00000F)},
                          Case{"clInfoBk", static_cast<std::int32_t>(0xFF000018)}, Case{"mrYes", 6},
                          Case{"mb_YesNoCancel", 3}, Case{"mb_IconWarning", 48}, Case{"fsBold", 2},
                          Case{"fsItalic", 1}, Case{"frftTop", 8}, Case{"frtaDown", 16},
                          Case{"baRest", 7}, Case{"psDouble", 5},
                          // Names compare without regard to case.
                          Case{"MRCANCEL", 2}}) {
        EXPECT_EQ(ScriptConstants->value(c.name), Variant(c.value)) << c.name;
    }
    EXPECT_EQ(ScriptConstants->value("CRLF"), Variant("\r\n"));
    EXPECT_TRUE(ScriptConstants->value("Null").isNull());
    // A null value alone would not prove that the name is listed, so its index is checked too.
    EXPECT_NE(ScriptConstants->indexOf("Null"), -1);
    // The sum is 86; adding or removing a constant means changing the matching term here.
    EXPECT_EQ(ScriptConstants->count(), 42 + 5 + 2 + 4 + 5 + 6 + 8 + 6 + 8);
    EXPECT_TRUE(ScriptConstants->sorted());
    ASSERT_NE(ReportVariables, nullptr);
    EXPECT_TRUE(ReportVariables->sorted());
    EXPECT_EQ(ReportVariables->count(), 0);
}

TEST_F(GlobalsTest, ExpressionParserAndScriptInterpreterAreReady) {
    ASSERT_NE(ExpressionParser, nullptr);
    // Multiplication binds tighter: 1 + 6 = 7, where plain left-to-right evaluation would give 9.
    EXPECT_EQ(ExpressionParser->Evaluate("1 + 2 * 3"), Variant(7));
    ASSERT_NE(ScriptInterpreter, nullptr);
    StringList script = {"if 1 < 2 then begin end"};
    ScriptInterpreter->Prepare(script, script, *ScratchLines);
    // Nothing is compared after the run; the test passes as long as neither Prepare nor Run
    // throws.
    ScriptInterpreter->Run(script);
}

TEST_F(GlobalsTest, TearDownFreesEveryStartUpObject) {
    // Called only for its effect on the locale object, which the next line expects to exist.
    ResourceString(55000);
    ASSERT_NE(LocaleObject, nullptr);
    TfrGlobals::startUnit();  // a second start keeps the objects made by the first
    // The address is remembered because a rebuilt list would have equal contents and could not be
    // told from the kept one.
    TfrVariables* constants = ScriptConstants;
    TfrGlobals::startUnit();
    EXPECT_EQ(ScriptConstants, constants);
    // The page compressor starts inactive.
    ASSERT_NE(ReportCompressor, nullptr);
    EXPECT_EQ(ReportCompressor->Compressing, 0);
    TfrGlobals::endUnit();
    // Tear-down has to reset each pointer as well as free its object; a dangling pointer would
    // fail these checks.
    EXPECT_EQ(GlobalsObject, nullptr);
    EXPECT_EQ(LocaleObject, nullptr);
    EXPECT_EQ(ScratchLines, nullptr);
    EXPECT_EQ(BandPatternBitmap, nullptr);
    EXPECT_EQ(MeasureBitmap, nullptr);
    EXPECT_EQ(ReportVariables, nullptr);
    EXPECT_EQ(ScriptConstants, nullptr);
    EXPECT_EQ(PrintHookList, nullptr);
    EXPECT_EQ(ReportCompressor, nullptr);
    EXPECT_EQ(ExpressionParser, nullptr);
    EXPECT_EQ(ScriptInterpreter, nullptr);
    // A lookup after tear-down makes the locale again.
    EXPECT_EQ(ResourceString(55001), "Cancel");
}

}  // namespace
}  // namespace fr
