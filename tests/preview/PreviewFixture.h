#pragma once
// Tests of the preview's real windows (offscreen): the report library started on the
// virtual printer with the preview registered, and reports whose pages have the sizes a test
// chooses. A preview panel sits on a shown host form, sized so that its page box has the
// size a test asks for.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "document/TfrReport.h"
#include "platform/ui/TfrSpeedButton.h"
#include "platform/ui/TfrTBButton.h"
#include "platform/ui/TfrTBSeparator.h"
#include "preview/PreviewLibraryFixture.h"
#include "preview/TfrPBox.h"
#include "preview/TfrPreview.h"
#include "preview/TfrPreviewForm.h"

namespace fr::test {

// Report units of the pages the tests use unless they say otherwise: 757 × 1070, the
// worked example's pages.
constexpr int kPageWidth = 757;
constexpr int kPageHeight = 1070;

struct PageSpec {
    int width = kPageWidth;
    int height = kPageHeight;
    // A text object of this text on the page; none when empty.
    std::string text;
};

class PreviewTest : public PreviewLibraryTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Pages appended to report's store; metrics give only the paper in report units.
    static void addPages(TfrReport& report, int count, const PageSpec& spec = {});
    // A preview panel on a shown host form whose page box is width × height pixels.
    TfrPreview& embed(int width = 800, int height = 600);
    // Attaches report (with pages added first when count is given) to the panel.
    void show(int count, const PageSpec& spec = {});

    TfrPreviewForm& window() { return panel->PreviewWindow(); }
    TfrPBox& box() { return *window().PageBox; }
    // The page box as it paints now.
    QImage grabBox();
    std::string label();

    std::unique_ptr<TfrReport> report;
    std::unique_ptr<QWidget> host;
    TfrPreview* panel = nullptr;
};

// Lets posted events (resizes, repaints, queued calls) run.
void settle();

// Closes every message box that opens while it lives, keeping its text.
class MessageBoxes {
public:
    MessageBoxes();
    std::vector<std::string> texts;

private:
    QTimer timer_;
};

}  // namespace fr::test
