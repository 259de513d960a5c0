/*
 * Checks how an exception becomes the text of a message box and how guarded contains it. The first
 * test calls messageText directly, the second goes through guarded and reads what the box showed.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "client/ClientFixture.h"
#include "platform/Exception.h"
#include "platform/ui/Application.h"

namespace fr {
namespace {

TEST(ApplicationErrors, MessageEndsInAFullStopAsThePlatformShowsIt) {
    struct Case {
        std::string message;
        std::string shown;
    };
    // A full stop is added after a letter, Chinese ones included, but not after a full stop or
    // closing bracket, nor to an empty text.
    const Case cases[] = {
        {"Stream read error", "Stream read error."},
        {"Cannot open file \"a.frp\". No such file or directory.",
         "Cannot open file \"a.frp\". No such file or directory."},
        {"List index out of bounds (3)", "List index out of bounds (3)"},
        {"无法打开", "无法打开."},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Application::messageText(Exception(c.message)), c.shown) << c.message;
    }
    EXPECT_EQ(Application::messageText(std::runtime_error("bad")), "bad.");
    EXPECT_EQ(Application::messageText(std::bad_alloc()), "Out of memory.");
}

TEST(ApplicationErrors, GuardShowsTheMessageAndGoesOn) {
    // Must exist before guarded opens a box, because it is what closes it.
    test::MessageBoxRecorder boxes;
    bool after = false;
    EXPECT_FALSE(guarded([] { throw StreamReadError(); }));
    EXPECT_TRUE(guarded([&] { after = true; }));
    EXPECT_TRUE(after);
    EXPECT_EQ(boxes.texts(), QStringList{"Stream read error."});
}

}  // namespace
}  // namespace fr
