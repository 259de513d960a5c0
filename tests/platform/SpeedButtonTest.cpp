/*
 * Checks the toolbar buttons by their checked state and by the pixels they paint. Buttons are made
 * on a shared parent, driven by clicks, setters and synthetic mouse events, then rendered to an
 * image whose pixels are compared. Most colours are compared with an earlier image of the same
 * button, so the tests do not depend on the palette's exact values; only the glyph has a fixed
 * colour.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <memory>

#include "platform/ui/TfrSpeedButton.h"
#include "platform/ui/TfrTBButton.h"
#include "platform/ui/TfrTBSeparator.h"

namespace fr {
namespace {

// A solid, pure red square makes the glyph's borders visible to the exact pixel and its greying
// easy to detect.
QPixmap redGlyph() {
    QPixmap glyph(8, 8);
    glyph.fill(Qt::red);
    return glyph;
}

// grab() renders the widget off screen, so it need not be shown first.
QImage shot(QWidget& widget) {
    return widget.grab().toImage();
}

// Sends the event directly, without moving a real cursor. sendEvent returns after the widget has
// handled it, so the new state can be checked at once.
void hover(QWidget& widget, bool inside) {
    if (inside) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(&widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&widget, &leave);
    }
}

// Equal channels count as grey, black and white included.
bool isGrey(QRgb pixel) {
    return qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel);
}

// Buttons of one parent, 24 x 24, as on the preview's toolbar.
class SpeedButtonTest : public testing::Test {
protected:
    // The panel is the Qt parent and deletes the button, so tests keep plain pointers. Index 0
    // leaves the button outside any group.
    template <class Button>
    Button* add(int groupIndex = 0) {
        auto* button = new Button(&panel_);
        button->resize(24, 24);
        button->setGroupIndex(groupIndex);
        return button;
    }
    QWidget panel_;
};

TEST_F(SpeedButtonTest, AGroupKeepsOneButtonDownUnlessItAllowsAllUp) {
    TfrSpeedButton* a = add<TfrSpeedButton>(1);
    TfrSpeedButton* b = add<TfrSpeedButton>(1);
    TfrSpeedButton* other = add<TfrSpeedButton>(2);
    TfrSpeedButton* plain = add<TfrSpeedButton>(0);
    // A group is the index together with the parent: this button shares index 1 but must not react
    // to clicks on the panel.
    QWidget elsewhere;
    auto* sameIndexElsewhere = new TfrSpeedButton(&elsewhere);
    sameIndexElsewhere->setGroupIndex(1);
    sameIndexElsewhere->setChecked(true);
    other->setChecked(true);

    a->click();
    EXPECT_TRUE(a->isChecked());
    b->click();
    EXPECT_TRUE(b->isChecked());
    EXPECT_FALSE(a->isChecked());
    b->click();  // the group does not allow all up
    EXPECT_TRUE(b->isChecked());
    EXPECT_TRUE(other->isChecked());
    EXPECT_TRUE(sameIndexElsewhere->isChecked());

    b->setAllowAllUp(true);
    b->click();
    EXPECT_FALSE(b->isChecked());
    a->setChecked(true);  // set by the program, as the help mode does
    // The button called other is still down from group 2. Joining group 1 while down releases a,
    // just as a click would.
    other->setGroupIndex(1);
    EXPECT_FALSE(a->isChecked());

    int clicks = 0;
    QObject::connect(plain, &QAbstractButton::clicked, [&] { ++clicks; });
    plain->click();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(plain->isChecked());
    EXPECT_EQ(plain->focusPolicy(), Qt::NoFocus);
}

TEST_F(SpeedButtonTest, TheFlatLookShowsAnEdgeOnlyWhenHighlightedOrDown) {
    TfrSpeedButton* button = add<TfrSpeedButton>(1);
    // The button has neither glyph nor text, so its centre shows the plain background.
    const QRgb background = shot(*button).pixel(12, 12);
    EXPECT_EQ(shot(*button).pixel(0, 0), background) << "flat: no edge";

    hover(*button, true);
    EXPECT_TRUE(button->isHighlighted());
    QImage raised = shot(*button);
    EXPECT_NE(raised.pixel(0, 0), background) << "raised edge under the mouse";
    EXPECT_NE(raised.pixel(0, 0), raised.pixel(23, 23)) << "light top left, dark bottom right";

    button->clearHighlight();
    EXPECT_EQ(shot(*button).pixel(0, 0), background) << "help mode drops the highlight";

    button->setChecked(true);
    QImage down = shot(*button);
    // The sunken edge uses the raised edge's two colours with the corners swapped.
    EXPECT_EQ(down.pixel(0, 0), raised.pixel(23, 23)) << "sunken: dark top left";
    EXPECT_EQ(down.pixel(23, 23), raised.pixel(0, 0));

    button->setChecked(false);
    button->setFlat(false);
    EXPECT_EQ(shot(*button).pixel(0, 0), raised.pixel(0, 0)) << "not flat: always raised";

    // The button is highlighted before it is disabled and then made flat again, so an edge could
    // now come only from a highlight that survived disabling.
    hover(*button, true);
    button->setEnabled(false);
    button->setFlat(true);
    EXPECT_EQ(shot(*button).pixel(0, 0), background) << "a disabled button is never highlighted";
}

TEST_F(SpeedButtonTest, GlyphFollowsMarginAndState) {
    TfrTBButton* button = add<TfrTBButton>();
    button->setGlyph(redGlyph());
    button->setMargin(3);  // as the zoom button: glyph 3 pixels from the left edge
    QImage normal = shot(*button);
    // The glyph is 8 pixels wide and starts at 3, so it covers columns 3 to 10; columns 2 and 11
    // must stay free of it.
    EXPECT_EQ(normal.pixel(3, 12), qRgb(255, 0, 0));
    EXPECT_NE(normal.pixel(2, 12), qRgb(255, 0, 0));
    EXPECT_EQ(normal.pixel(10, 12), qRgb(255, 0, 0));
    EXPECT_NE(normal.pixel(11, 12), qRgb(255, 0, 0));

    button->setGrayedInactive(true);
    EXPECT_TRUE(isGrey(shot(*button).pixel(5, 12))) << "grey while the mouse is away";
    hover(*button, true);
    EXPECT_EQ(shot(*button).pixel(5, 12), qRgb(255, 0, 0)) << "in colour under the mouse";
    hover(*button, false);
    EXPECT_TRUE(isGrey(shot(*button).pixel(5, 12)));

    button->setGrayedInactive(false);
    button->setEnabled(false);
    EXPECT_NE(shot(*button).pixel(5, 12), qRgb(255, 0, 0)) << "disabled: greyed";

    button->setEnabled(true);
    // A margin of -1 centres the glyph: (24 - 8) / 2 = 8, so it covers columns 8 to 15.
    button->setMargin(-1);
    QImage centred = shot(*button);
    EXPECT_EQ(centred.pixel(8, 12), qRgb(255, 0, 0));
    EXPECT_EQ(centred.pixel(15, 12), qRgb(255, 0, 0));
    EXPECT_NE(centred.pixel(7, 12), qRgb(255, 0, 0));
    EXPECT_NE(centred.pixel(16, 12), qRgb(255, 0, 0));
}

TEST_F(SpeedButtonTest, TheCaptionStandsAfterTheGlyphAndSpacing) {
    TfrTBButton* button = add<TfrTBButton>();
    button->resize(53, 24);
    button->setGlyph(redGlyph());
    button->setMargin(3);
    button->setSpacing(4);
    QImage bare = shot(*button);
    button->setText("200%");
    QImage captioned = shot(*button);
    // Reports whether adding the caption altered a pixel in the columns from 'from' up to, but not
    // including, 'to'.
    auto columnsChanged = [&](int from, int to) {
        for (int x = from; x < to; ++x) {
            for (int y = 0; y < 24; ++y) {
                if (bare.pixel(x, y) != captioned.pixel(x, y)) return true;
            }
        }
        return false;
    };
    // The caption begins at margin 3 + glyph 8 + spacing 4 = column 15.
    EXPECT_FALSE(columnsChanged(0, 15)) << "glyph and spacing stay";
    EXPECT_TRUE(columnsChanged(15, 53)) << "the caption is drawn after them";
    EXPECT_GT(button->sizeHint().width(), 3 + 8 + 4);
}

TEST(TfrTBSeparatorTest, IsAnEightPixelGap) {
    QWidget panel;
    auto* separator = new TfrTBSeparator(&panel);
    EXPECT_EQ(separator->width(), 8);
    // The hint is QWidget's invalid one, so the width of 8 is set on the widget and does not come
    // from a layout hint.
    EXPECT_EQ(separator->sizeHint().width(), -1);
}

}  // namespace
}  // namespace fr
