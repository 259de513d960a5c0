// Handlers let no exception reach Qt: the message goes to a message box and work goes on.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QWidget>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/Exception.h"
#include "platform/ui/ErrorMessage.h"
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

TEST(ErrorMessageTest, AnErrorLeavingAHandlerIsShownAndGoesNoFurther) {
    QWidget parent;
    EXPECT_EQ(boxShownBy([&] { guarded(&parent, [] { throw StreamReadError(); }); }),
              "Stream read error");
    EXPECT_EQ(boxShownBy([&] { guarded(&parent, [] { throw std::runtime_error("plain"); }); }),
              "plain");
    bool ran = false;
    guarded(&parent, [&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(ErrorMessageTest, CarriageReturnsBreakTheLinesAsOnThePlatform) {
    QWidget parent;
    // The report library's list of missing classes: each name followed by a carriage return.
    EXPECT_EQ(boxShownBy([&] {
                  guarded(&parent, [] { throw ClassNotFoundError("TfrChartView\rTfrGauge\r"); });
              }),
              "TfrChartView\nTfrGauge\n");
    for (const auto& [text, shown] : {std::pair{"a\r\nb", "a\nb"}, std::pair{"a\n\rb", "a\n\nb"},
                                      std::pair{"a\nb", "a\nb"}, std::pair{"\r", "\n"}}) {
        EXPECT_EQ(messageText(text), QString::fromUtf8(shown)) << text;
    }
}

}  // namespace
}  // namespace fr
