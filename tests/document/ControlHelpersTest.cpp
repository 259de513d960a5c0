/*
 * Checks two helpers for forms. DeepestControlAt finds the control under a point by going down
 * through nested containers and past those with nothing at that spot; SetControlsEnabled switches
 * controls on or off and changes their colours to match. The widgets are real ones, laid out by
 * hand so that edges and overlaps fall on known pixels.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

#include "document/ControlHelpers.h"
#include "platform/gdi/Color.h"

namespace fr {
namespace {

// A form with a button, a panel over part of it holding an edit box, and a spin box.
struct Form {
    // Declared first, since the other members are built with its address. As their Qt parent it
    // also deletes them, so the struct needs no destructor.
    QWidget window;
    QPushButton* button = new QPushButton(&window);
    QWidget* panel = new QWidget(&window);
    QLineEdit* edit = new QLineEdit(panel);
    QSpinBox* spin = new QSpinBox(&window);

    Form() {
        window.setGeometry(0, 0, 400, 300);
        button->setGeometry(10, 10, 100, 30);
        panel->setGeometry(50, 20, 200, 100);  // over the right part of the button
        // Relative to the panel at (50, 20), so in the window the edit box starts at (150, 60) and
        // covers x 150 to 229 and y 60 to 79.
        edit->setGeometry(100, 40, 80, 20);
        spin->setGeometry(10, 200, 80, 24);
        window.show();
    }
};

TEST(ControlHelpersTest, DeepestControlAt) {
    Form form;
    struct Case {
        QPoint point;
        QWidget* expected;
        const char* why;
    };
    // Points are in window coordinates. Left and top edges belong to a control, right and bottom
    // ones do not: the button starts at x 10 and is 100 wide, so 109 is its last column and 110
    // lies outside.
    for (const auto& c : {
             Case{{160, 70}, form.edit, "the edit box inside the panel"},
             Case{{150, 60}, form.edit, "the edit box's left and top edges are inside it"},
             Case{{230, 60}, nullptr, "the panel itself is never the result"},
             Case{{60, 30}, form.button, "the panel holds nothing there: the button below"},
             Case{{20, 15}, form.button, "the button outside the panel"},
             Case{{110, 10}, nullptr, "the button's right edge lies outside it"},
             Case{{20, 210}, form.spin, "a spin box is a control, not a container"},
             Case{{390, 290}, nullptr, "nothing there"},
         }) {
        EXPECT_EQ(DeepestControlAt(&form.window, c.point), c.expected) << c.why;
    }
    // The panel stays visible here, and it is still no result itself once its only child is
    // hidden.
    form.edit->hide();
    EXPECT_EQ(DeepestControlAt(&form.window, {160, 70}), nullptr) << "a hidden child is skipped";
    form.panel->hide();
    EXPECT_EQ(DeepestControlAt(&form.window, {60, 30}), form.button);
}

TEST(ControlHelpersTest, DeepestControlAtBeforeTheFormIsShown) {
    QWidget window;
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(0, 0, 50, 20);
    // Before the window is shown, isVisible() is false for each of its children. The search
    // therefore has to go by whether a control was hidden explicitly.
    EXPECT_EQ(DeepestControlAt(&window, {5, 5}), edit);
}

TEST(ControlHelpersTest, SetControlsEnabledRecolours) {
    QWidget window;
    auto* label = new QLabel("Copies", &window);
    auto* edit = new QLineEdit(&window);
    SetControlsEnabled({label, edit}, false);
    EXPECT_FALSE(label->isEnabled());
    EXPECT_FALSE(edit->isEnabled());
    // Qt keeps colours for each state apart, so the Disabled group is read here and the Active
    // group after switching back on.
    EXPECT_EQ(label->palette().color(QPalette::Disabled, QPalette::WindowText),
              toQColor(kColorGrayText));
    // A label shows its state by the text colour, an edit box by its background.
    EXPECT_EQ(edit->palette().color(QPalette::Disabled, QPalette::Base), toQColor(kColorBtnFace));
    // Switching back on must restore the normal colours too, not just the enabled state.
    SetControlsEnabled({label, edit}, true);
    EXPECT_TRUE(label->isEnabled());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(label->palette().color(QPalette::Active, QPalette::WindowText),
              toQColor(kColorWindowText));
    EXPECT_EQ(edit->palette().color(QPalette::Active, QPalette::Base), toQColor(kColorWindow));
}

}  // namespace
}  // namespace fr
