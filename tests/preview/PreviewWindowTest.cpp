// The preview window of a report's own: its caption, showing and closing (modeless and
// modal), its position kept on closing, its keyboard table, and the buttons a report's
// settings give it.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTimer>
#include <vector>

#include "platform/registry/RegistryIniFile.h"
#include "preview/PreviewFixture.h"
#include "support/FakePrintSystem.h"

namespace fr {
namespace {

using test::PreviewTest;
using test::settle;

// Casting alone would also catch a preview form that is a top-level widget for other reasons, so
// ownWindow() is checked too. The list is built afresh on each call and borrows its pointers: they
// are good only until the window closes and its deletion has run.
std::vector<TfrPreviewForm*> ownWindows() {
    std::vector<TfrPreviewForm*> result;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<TfrPreviewForm*>(widget);
        if (window && window->ownWindow()) result.push_back(window);
    }
    return result;
}

class OwnWindowTest : public PreviewTest {
protected:
    // Shows the report's pages in a modeless window of its own.
    TfrPreviewForm& open(int pages) {
        // A modal preview would keep ShowPreview() from returning until the window closes, so the
        // tests that go on working with the window need this off.
        report->ModalPreview = false;
        addPages(*report, pages);
        report->ShowPreview();
        settle();
        // EXPECT_EQ does not stop the helper, so at(0) is used: with no window it throws and fails
        // the test instead of reading past the end. The reference handed back dies with the
        // window, so callers must not touch it after closing and settling.
        const auto windows = ownWindows();
        EXPECT_EQ(windows.size(), 1u);
        return *windows.at(0);
    }
    // Key in the window; true when it was consumed.
    static bool key(TfrPreviewForm& window, int code, bool ctrl = false) {
        // FormKeyDown takes the key by reference and sets it to 0 when it has handled it. The
        // local copy keeps the caller's code intact and shows the outcome.
        int pressed = code;
        window.FormKeyDown(pressed, ctrl ? Qt::ControlModifier : Qt::NoModifier);
        return pressed == 0;
    }
};

TEST_F(OwnWindowTest, AReportWithoutAPanelOpensItsOwnWindowCaptionedPreview) {
    TfrPreviewForm& window = open(3);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Preview");
    EXPECT_EQ(window.pageCount(), 3);
    // The pages are handed over, not copied: the window counts 3 while the report's own list is
    // empty. The same check after closing shows that they do not come back.
    EXPECT_EQ(report->EMFPages->PageCount(), 0);
    EXPECT_EQ(window.Label1->text(), "Page 1/3");
    EXPECT_EQ(window.WheelFactor, 1);
    EXPECT_FALSE(window.HelpBtn->isHidden());
    EXPECT_FALSE(window.ExitBtn->isHidden());

    // Closing frees the window and its pages, and keeps its place.
    window.ExitBtn->click();
    // After this the window is gone and the reference above dangles, so what follows asks
    // ownWindows() or the registry.
    settle();
    EXPECT_TRUE(ownWindows().empty());
    EXPECT_EQ(report->EMFPages->PageCount(), 0);
    // The fallback is false, so reading true proves that closing wrote the value.
    RegistryIniFile settings("Software\\ReportLib");
    EXPECT_TRUE(settings.readBool("Form\\TfrPreviewForm", "Maximized", false));

    // A title is appended after a dash, while an empty one gives the bare caption tested above.
    // open() expects exactly one window, so this also relies on the first being gone.
    report->Title = "Sales";
    EXPECT_EQ(open(1).windowTitle(), "Preview - Sales");
}

TEST_F(OwnWindowTest, AModalWindowReturnsOnceClosed) {
    addPages(*report, 2);
    QString seen;
    QTimer closer;
    // ShowPreview() blocks in the modal window's event loop, so the closing has to come from a
    // timer started beforehand. It repeats every 5 ms: a tick that finds no modal preview does
    // nothing and a later one tries again.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* window = qobject_cast<TfrPreviewForm*>(QApplication::activeModalWidget())) {
            seen = window->Label1->text();
            int escape = Qt::Key_Escape;
            window->FormKeyDown(escape, Qt::NoModifier);
        }
    });
    closer.start(5);
    report->ShowPreview();
    EXPECT_EQ(seen, "Page 1/2");
    settle();
    EXPECT_TRUE(ownWindows().empty());
}

TEST_F(OwnWindowTest, AReportThatGoesClosesItsWindow) {
    open(2);
    // Destroying the report while its modeless window is still open must take the window along, as
    // nothing else closes it here.
    report.reset();
    settle();
    EXPECT_TRUE(ownWindows().empty());
}

TEST_F(OwnWindowTest, TheKeyboardScrollsPagesAndConsumesItsKeys) {
    TfrPreviewForm& window = open(3);
    window.N2001->trigger();  // wide enough to scroll sideways
    QScrollBar& v = *window.VScrollBar;
    QScrollBar& h = *window.HScrollBar;

    // The values build on each other, so the order matters. Down adds 10 (0 to 10), PageDown adds
    // 200 (210), Up takes 10 off even with Ctrl held (200), and PageUp takes off 200 (0).
    EXPECT_TRUE(key(window, Qt::Key_Down));
    EXPECT_EQ(v.value(), 10);
    EXPECT_TRUE(key(window, Qt::Key_PageDown));
    EXPECT_EQ(v.value(), 210);
    EXPECT_TRUE(key(window, Qt::Key_Up, true));
    EXPECT_EQ(v.value(), 200);
    EXPECT_TRUE(key(window, Qt::Key_PageUp));
    EXPECT_EQ(v.value(), 0);
    EXPECT_TRUE(key(window, Qt::Key_Right));
    EXPECT_EQ(h.value(), 10);
    EXPECT_TRUE(key(window, Qt::Key_Left));
    EXPECT_EQ(h.value(), 0);

    // With Ctrl, PageDown and PageUp go by whole pages instead of 200 units, and End and Home go
    // to the last and first page.
    EXPECT_TRUE(key(window, Qt::Key_PageDown, true));
    EXPECT_EQ(window.Label1->text(), "Page 2/3");
    EXPECT_TRUE(key(window, Qt::Key_PageUp, true));
    EXPECT_EQ(window.Label1->text(), "Page 1/3");
    EXPECT_TRUE(key(window, Qt::Key_End, true));
    EXPECT_EQ(window.Label1->text(), "Page 3/3");
    EXPECT_TRUE(key(window, Qt::Key_Home, true));
    EXPECT_EQ(v.value(), 0);

    struct Passed {
        int code;
        bool ctrl;
        bool consumed;
    };
    // Being consumed and scrolling are separate matters: plain Home, End and X are passed on,
    // while Ctrl+X, Ctrl+O and F3 are consumed, yet none of the six moves the page.
    for (const Passed& p : {Passed{Qt::Key_Home, false, false}, Passed{Qt::Key_End, false, false},
                            Passed{Qt::Key_X, false, false}, Passed{Qt::Key_X, true, true},
                            Passed{Qt::Key_O, true, true}, Passed{Qt::Key_F3, false, true}}) {
        const int before = v.value();
        EXPECT_EQ(key(window, p.code, p.ctrl), p.consumed) << p.code << " ctrl " << p.ctrl;
        EXPECT_EQ(v.value(), before);
    }

    // Space opens the popup menu, which is closed again before Escape is tried. Escape comes last
    // because it closes the window that the other checks use.
    EXPECT_TRUE(key(window, Qt::Key_Space));
    EXPECT_TRUE(window.ProcMenu->isVisible());
    window.ProcMenu->close();
    EXPECT_TRUE(key(window, Qt::Key_Escape));
    settle();
    EXPECT_TRUE(ownWindows().empty());
}

TEST_F(OwnWindowTest, KeysReachTheTableOnlyInTheWindowOfItsOwn) {
    const auto down = [](QWidget& target) {
        // Here the key goes through Qt's event delivery, whereas key() calls the handler directly.
        // One press on the scroll box and one on the window give 10 and then 20, so each press is
        // handled exactly once.
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(&target, &event);
    };
    TfrPreviewForm& own = open(3);
    down(*own.ScrollBox1);
    EXPECT_EQ(own.VScrollBar->value(), 10);
    down(own);
    EXPECT_EQ(own.VScrollBar->value(), 20);

    // Replacing the report also closes the window opened above. The new one is shown in the
    // fixture's embedded window, where the same key must leave the scroll bar at 0.
    report = std::make_unique<TfrReport>();
    show(3);
    down(*window().ScrollBox1);
    EXPECT_EQ(window().VScrollBar->value(), 0);
}

TEST_F(PreviewTest, ButtonsFollowTheReportsSettings) {
    embed().setShowToolbar(true);
    report->PreviewButtons = {pbLoad, pbPrint, pbHelp, pbExit, pbPageSetup};
    report->GrayedButtons = true;
    show(1);
    TfrPreviewForm& w = window();
    struct Shown {
        QWidget* control;
        bool shown;
    };
    for (const Shown& s :
         {Shown{w.ZoomBtn, false}, Shown{w.frTBSeparator1, false}, Shown{w.LoadBtn, true},
          Shown{w.SaveBtn, false}, Shown{w.PrintBtn, true}, Shown{w.PageSetupBtn, true},
          Shown{w.FindBtn, false}, Shown{w.frTBSeparator3, false},
          // Help and exit only while the toolbar is the window's own.
          Shown{w.HelpBtn, false}, Shown{w.ExitBtn, false}}) {
        // isHidden() tells whether the control itself was hidden. isVisible() would also be false
        // just because a parent is not on screen.
        EXPECT_EQ(!s.control->isHidden(), s.shown) << s.control->objectName().toStdString();
    }
    for (QAction* item : {w.N4, w.N5, w.N6, w.N7})
        EXPECT_FALSE(item->isVisible()) << item->objectName().toStdString();
    EXPECT_TRUE(w.LoadBtn->grayedInactive());
    // Graying is applied to the exit button as well, although it is hidden here.
    EXPECT_TRUE(w.ExitBtn->grayedInactive());
    // The virtual printer is no printer to print on.
    EXPECT_FALSE(w.PrintBtn->isEnabled());
    EXPECT_FALSE(w.PageSetupBtn->isEnabled());
    // Removing a page needs two (a hidden action reports itself disabled, so look while
    // it is shown).
    w.N7->setVisible(true);
    EXPECT_FALSE(w.N7->isEnabled());

    // The separator hidden with the zoom button stays hidden.
    panel->DetachReport();
    // With a system printer installed, printing and page setup become enabled below even though
    // their buttons are not in the new set: whether a button is shown and whether it is enabled
    // are decided separately.
    useSystemPrinters({test::FakePrintSystem::officePrinter("Office")});
    report->PreviewButtons = {pbZoom, pbFind};
    report->GrayedButtons = false;
    // This page joins the one shown before, which makes the two that N7 needs to be enabled at the
    // end.
    addPages(*report, 1);
    report->ShowPreview();
    EXPECT_FALSE(w.ZoomBtn->isHidden());
    EXPECT_TRUE(w.frTBSeparator1->isHidden());
    EXPECT_FALSE(w.frTBSeparator3->isHidden());
    EXPECT_TRUE(w.PrintBtn->isEnabled());
    EXPECT_TRUE(w.PageSetupBtn->isEnabled());
    EXPECT_FALSE(w.LoadBtn->grayedInactive());
    w.N7->setVisible(true);
    EXPECT_TRUE(w.N7->isEnabled());
}

}  // namespace
}  // namespace fr
