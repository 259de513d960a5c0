// Handlers let no exception reach Qt: the message goes to a message box and work goes on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <stdexcept>

#include "platform/Exception.h"
#include "platform/ui/EventGuard.h"
#include "support/ModalDialogs.h"

namespace fr {
namespace {

// The text of the message box the action opens, which is closed at once.
std::string boxShownBy(const std::function<void()>& action) {
    std::string shown;
    test::onNextModalDialog([&](QDialog& dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
            shown = box->text().toStdString();
            EXPECT_EQ(box->icon(), QMessageBox::Critical);
        }
        dialog.reject();
    });
    action();
    return shown;
}

TEST(EventGuardTest, AnExceptionLeavingAHandlerIsShownAndGoesNoFurther) {
    EXPECT_EQ(boxShownBy([] { guarded([] { throw StreamReadError(); }); }), "Stream read error");
    EXPECT_EQ(boxShownBy([] { guarded([] { throw std::runtime_error("plain"); }); }), "plain");
    EXPECT_EQ(boxShownBy([] { guarded([] { throw 42; }); }), "An unknown error occurred");
    bool ran = false;
    guarded([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(EventGuardTest, AMessageForLaterWaitsForTheEventLoop) {
    showErrorLater(std::make_exception_ptr(Exception("later")));
    // Queued after the message, the closer runs inside the message box's own loop.
    EXPECT_EQ(boxShownBy([] { QApplication::processEvents(); }), "later");
}

}  // namespace
}  // namespace fr
