/*
 * Saves and restores the bounds of real Qt widgets through the registry, with a temporary XDG home
 * in place, and checks what survives the trip. A test either saves one window and restores into
 * another, or writes registry values by hand and restores from those. The section path and value
 * names used here have to match the ones the store uses, or the two would not see each other's
 * data. A primary screen must exist, as stored bounds are checked against its available area.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <climits>

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryError.h"
#include "platform/ui/WindowPositionStore.h"
#include "support/TemporaryXdgHome.h"

namespace fr {
namespace {

constexpr const char* kSection = "Software\\ReportLib\\Form\\TfrPreviewForm";

class WindowPositionStoreTest : public testing::Test {
protected:
    static QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // Pairs pos with size, the two values that move and resize set. Qt's geometry would leave out
    // the window frame and could differ from pos.
    static QRect bounds(const QWidget& window) { return {window.pos(), window.size()}; }
    static void showAt(QWidget& window, const QRect& where) {
        window.move(where.topLeft());
        window.resize(where.size());
        window.show();
        // Lets Qt deliver the pending show, move and resize events before a test reads or saves
        // the bounds.
        QApplication::processEvents();
    }

    // Bypasses save, so that tests can store values no real window would have. A failed ASSERT
    // leaves only this helper, not the calling test.
    void store(int x, int y, int width, int height, bool maximized) {
        Registry registry;
        ASSERT_TRUE(registry.openKey(kSection, true));
        registry.writeInteger("XPosition", x);
        registry.writeInteger("YPosition", y);
        registry.writeInteger("Width", width);
        registry.writeInteger("Height", height);
        registry.writeBool("Maximized", maximized);
    }

    // Declared before store_, so it is constructed first and destroyed last, and the store exists
    // only while the temporary home does.
    test::TemporaryXdgHome home_;
    WindowPositionStore store_;
};

TEST_F(WindowPositionStoreTest, ANormalWindowOpensWhereTheLastOneClosed) {
    QWidget closing;
    showAt(closing, {100, 120, 400, 300});
    store_.save(closing, "TfrPreviewForm");

    Registry registry;
    ASSERT_TRUE(registry.openKey(kSection, false));
    EXPECT_EQ(registry.readInteger("XPosition"), 100);
    EXPECT_EQ(registry.readInteger("YPosition"), 120);
    EXPECT_EQ(registry.readInteger("Width"), 400);
    EXPECT_EQ(registry.readInteger("Height"), 300);
    EXPECT_EQ(registry.readBool("Maximized"), false);

    QWidget opening;
    opening.setWindowState(Qt::WindowMaximized);  // the preview's layout starts maximized
    store_.restore(opening, "TfrPreviewForm");
    opening.show();
    QApplication::processEvents();
    // The stored false has to override the maximized state the window was given before restore.
    EXPECT_FALSE(opening.isMaximized());
    EXPECT_EQ(bounds(opening), QRect(100, 120, 400, 300));
}

TEST_F(WindowPositionStoreTest, AMaximizedWindowStaysMaximizedAndKeepsItsNormalBounds) {
    QWidget closing;
    showAt(closing, {50, 60, 300, 200});
    closing.setWindowState(Qt::WindowMaximized);
    QApplication::processEvents();
    store_.save(closing, "TfrPreviewForm");
    Registry registry;
    ASSERT_TRUE(registry.openKey(kSection, false));
    EXPECT_EQ(registry.readBool("Maximized"), true);
    // The width is 300 and not the screen's, because save has to record the bounds the window
    // returns to when it leaves the maximized state.
    EXPECT_EQ(registry.readInteger("Width"), 300);
    EXPECT_EQ(registry.readInteger("XPosition"), 50);

    QWidget opening;
    opening.setWindowState(Qt::WindowMaximized);
    store_.restore(opening, "TfrPreviewForm");
    opening.show();
    QApplication::processEvents();
    EXPECT_TRUE(opening.isMaximized());
    EXPECT_EQ(opening.normalGeometry().size(), QSize(300, 200));

    // Nothing stored: a maximized window stays so, a normal one keeps its bounds.
    QWidget normal;
    normal.move(10, 20);
    normal.resize(200, 100);
    store_.restore(normal, "OtherForm");
    EXPECT_FALSE(normal.isMaximized());
    EXPECT_EQ(bounds(normal), QRect(10, 20, 200, 100));
}

TEST_F(WindowPositionStoreTest, StoredBoundsNeverPutTheWindowOffScreen) {
    const QRect area = screenArea();
    // Covers positions past either side, sizes above the screen's and sizes below 1. In the
    // extreme row x + width is twice INT_MAX, so a right edge computed in int would overflow.
    struct Case {
        const char* name;
        int x, y, width, height;
    } cases[] = {
        {"beyond the right and bottom", area.right() + 5000, area.bottom() + 5000, 400, 300},
        {"a screen to the left that is gone", -3000, 10, 400, 300},
        {"larger than the screen", 10, 10, 100000, 100000},
        {"extreme values", INT_MAX, INT_MIN, INT_MAX, INT_MAX},
        {"no size", 10, 10, 0, -5},
    };
    for (const Case& c : cases) {
        store(c.x, c.y, c.width, c.height, false);
        QWidget window;
        window.move(30, 40);
        window.resize(320, 240);
        store_.restore(window, "TfrPreviewForm");
        // The whole rectangle must lie in the available area, not just its corner, so an oversized
        // window has to shrink as well as move.
        EXPECT_TRUE(area.contains(QRect(window.pos(), window.size()))) << c.name;
        EXPECT_GT(window.width(), 0) << c.name;
    }
    store(10, 10, 0, -5, false);
    QWidget window;
    window.resize(320, 240);
    store_.restore(window, "TfrPreviewForm");
    EXPECT_EQ(window.size(), QSize(320, 240)) << "a size below 1 keeps the window's own";
}

TEST_F(WindowPositionStoreTest, DamagedValuesReadAsTheWindowsOwn) {
    Registry registry;
    ASSERT_TRUE(registry.openKey(kSection, true));
    registry.writeString("XPosition", "left");
    registry.writeString("Width", "");
    // The only usable value among those written. Each value falls back by itself: x stays 30, y
    // becomes 70, and the size stays 320 by 240, with Height not stored at all.
    registry.writeInteger("YPosition", 70);
    registry.writeString("Maximized", "yes");
    QWidget window;
    window.move(30, 40);
    window.resize(320, 240);
    store_.restore(window, "TfrPreviewForm");
    EXPECT_EQ(bounds(window), QRect(30, 70, 320, 240));
}

TEST_F(WindowPositionStoreTest, ASaveThatCannotBeWrittenRaises) {
    // A plain file where the configuration directory should be makes it impossible to create
    // anything below it, even for a user whom permission bits do not stop.
    test::putFile(home_.root() / "blocker", "");
    setenv("XDG_CONFIG_HOME", (home_.root() / "blocker").c_str(), 1);
    QWidget window;
    EXPECT_THROW(store_.save(window, "TfrPreviewForm"), RegistryError);
    EXPECT_NO_THROW(store_.restore(window, "TfrPreviewForm"));
}

}  // namespace
}  // namespace fr
