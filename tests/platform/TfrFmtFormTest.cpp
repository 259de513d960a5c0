/*
 * Drives the format dialog through its child controls and checks the packed code and pattern text
 * it returns. SetFormat fills the controls, and FormatCode and FormatText read the choice back, so
 * a preset must survive the round trip unchanged.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

#include "platform/ui/TfrFmtForm.h"

namespace fr {
namespace {

class TfrFmtFormTest : public testing::Test {
protected:
    // The three lists are the date, time and boolean presets; the dialog adds a Custom entry after
    // the boolean ones.
    TfrFmtForm form{{"mm.dd.yy", "mm.dd.yyyy", "d mmm yyyy", "d mmmm yyyy"},
                    {"hh:nn:ss", "h:nn:ss", "hh:nn", "h:nn"},
                    {"0;1", "No;Yes", "_;x", "False;True"}};
    template <class Control>
    Control* control(const char* name) {
        return form.findChild<Control*>(name);
    }
};

TEST_F(TfrFmtFormTest, APresetFormatComesBackUnchanged) {
    struct Case {
        std::int32_t code;
        const char* text;
        const char* category;
        const char* format;
    };
    // From the high byte down, a code holds category, format row, decimals and separator:
    // 0x0101032C is Number, row 1, three decimals and a comma (2C).
    const Case cases[] = {
        {0x0000022E, "", "Text", "Text"},
        {0x0101032C, "", "Number", "Fixed"},
        {0x0104022E, "#,##0.00", "Number", "Custom"},
        {0x02020000, "", "Date", "d mmm yyyy"},
        {0x02030000, "", "Date", "Long date"},
        {0x03030000, "", "Time", "h:nn"},
        {0x04010000, "", "Boolean", "No;Yes"},
        {0x04040000, "Off;On", "Boolean", "Custom"},
    };
    for (const Case& c : cases) {
        form.SetFormat(c.code, c.text);
        EXPECT_EQ(control<QComboBox>("CategoryBox")->currentText().toStdString(), c.category);
        EXPECT_EQ(control<QListWidget>("FormatList")->currentItem()->text().toStdString(),
                  c.format);
        EXPECT_EQ(form.FormatCode(), c.code) << std::hex << c.code;
        EXPECT_EQ(form.FormatText(), c.text);
    }
}

TEST_F(TfrFmtFormTest, TheChoiceMakesTheCode) {
    form.SetFormat(0x0000022E, "");
    control<QComboBox>("CategoryBox")->setCurrentIndex(1);
    auto* formats = control<QListWidget>("FormatList");
    EXPECT_EQ(formats->currentRow(), 0) << "a new category starts at its first format";
    EXPECT_FALSE(control<QLineEdit>("PatternEdit")->isEnabled());
    // Row 4 is Number's custom entry: the pattern becomes editable and the decimals are locked.
    formats->setCurrentRow(4);
    EXPECT_TRUE(control<QLineEdit>("PatternEdit")->isEnabled());
    EXPECT_FALSE(control<QSpinBox>("DecimalsEdit")->isEnabled());
    control<QLineEdit>("PatternEdit")->setText("0.000");
    control<QLineEdit>("SeparatorEdit")->setText(",");
    // Number, custom pattern, the separator ',' and the two decimals there were.
    EXPECT_EQ(form.FormatCode(), 0x0104022C);
    EXPECT_EQ(form.FormatText(), "0.000");
    // Outside numbers the separator and decimals stay as they were.
    control<QComboBox>("CategoryBox")->setCurrentIndex(4);
    formats->setCurrentRow(3);
    // The low bytes 022E are those given to SetFormat, not the comma typed under Number.
    EXPECT_EQ(form.FormatCode(), 0x0403022E);
    EXPECT_FALSE(control<QLineEdit>("SeparatorEdit")->isEnabled());
}

}  // namespace
}  // namespace fr
