/*
 * Checks which installed face FontSubstitutes::resolve returns for a requested face name and
 * charset, row by row from one table.
 */
#include <gtest/gtest.h>

#include "platform/gdi/FontSubstitutes.h"

namespace fr {
namespace {

TEST(FontSubstitutesTest, ReportFacesMapToInstalledFaces) {
    struct Case {
        const char* name;
        std::uint8_t charset;
        const char* face;
    };
    // The unknown name appears with charset 134 and again with 1, so only the charset can account
    // for the two different faces.
    const Case cases[] = {
        {"Arial", 1, "Liberation Sans"},
        {"arial", 0, "Liberation Sans"},  // names compare without regard to case
        {"Times New Roman", 1, "Liberation Serif"},
        {"Courier New", 1, "Liberation Mono"},
        {"MS Sans Serif", 1, "DejaVu Sans"},
        {"Tahoma", 1, "DejaVu Sans"},
        {"宋体", 134, "WenQuanYi Zen Hei"},
        {"@SimSun", 134, "WenQuanYi Zen Hei"},  // the vertical face
        {"微软雅黑", 1, "WenQuanYi Zen Hei"},
        {"DejaVu Serif", 1, "DejaVu Serif"},         // installed under its own name
        {"No Such Face", 134, "WenQuanYi Zen Hei"},  // unknown: by charset
        {"No Such Face", 1, "Liberation Sans"},
        {"", 0, "Liberation Sans"},
    };
    // EXPECT_EQ carries on after a mismatch, so one run reports all wrong rows; the streamed name
    // tells which face was asked for.
    for (const Case& c : cases)
        EXPECT_EQ(FontSubstitutes::resolve(QString::fromUtf8(c.name), c.charset),
                  QString::fromUtf8(c.face))
            << c.name;
}

}  // namespace
}  // namespace fr
