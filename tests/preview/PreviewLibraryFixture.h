#pragma once
// Tests of the preview's windows inside the report library's start-up and tear-down, with
// the preview registered, so the start-up objects make the progress window.

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

#include "document/ReportLibraryFixture.h"
#include "document/ReportProgressWindow.h"
#include "preview/PreviewRegistration.h"

namespace fr::test {

class PreviewLibraryTest : public ReportLibraryTest {
protected:
    void SetUp() override {
        RegisterPreview();
        ReportLibraryTest::SetUp();
    }
    void TearDown() override {
        ReportLibraryTest::TearDown();
        MakeProgressWindow = nullptr;
    }
};

// Calls check every time events are processed until it returns true (or the poll goes).
class Poll {
public:
    explicit Poll(std::function<bool()> check) : check_(std::move(check)) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (check_()) timer_.stop();
        });
        timer_.start();
    }

private:
    std::function<bool()> check_;
    QTimer timer_;
};

}  // namespace fr::test
