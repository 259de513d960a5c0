#include "preview/PreviewWindows.h"

#include <QApplication>
#include <QPointer>
#include <vector>

#include "platform/CodePage.h"
#include "preview/TfrPreviewForm.h"

namespace fr {
namespace {

// Every preview window is a top-level widget: shown as a window of its own, or hidden while
// it lends its page area to a panel.
std::vector<TfrPreviewForm*> previewWindows() {
    std::vector<TfrPreviewForm*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<TfrPreviewForm*>(widget)) windows.push_back(window);
    }
    return windows;
}

}  // namespace

void PreviewWindowsOfReports::ShowInWindow(TfrReport& report, const std::string& caption) {
    // The window frees itself once closed, which a modal one is when this returns.
    QPointer<TfrPreviewForm> window = new TfrPreviewForm;
    try {
        window->setWindowTitle(CodePage::ansi().toUnicode(caption));
        window->ShowInWindow(report);
    } catch (...) {
        // A window that never opened gives the pages back before it goes.
        if (window && !window->isVisible()) {
            window->ReturnPages();
            delete window.data();
        }
        throw;
    }
}

void PreviewWindowsOfReports::ReportDestroyed(TfrReport& report) {
    for (TfrPreviewForm* window : previewWindows()) {
        if (window->ShownReport == &report) window->forgetReport();
    }
}

}  // namespace fr
