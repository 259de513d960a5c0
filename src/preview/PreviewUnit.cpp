#include "preview/PreviewUnit.h"

#include <QApplication>
#include <QPointer>
#include <vector>

#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "preview/TfrPreview.h"
#include "preview/TfrPreviewForm.h"

namespace fr {
namespace {

TfrPreview& previewPanel(QWidget& panel) {
    auto* preview = qobject_cast<TfrPreview*>(&panel);
    if (!preview) throw Exception("The report's preview is no preview panel");
    return *preview;
}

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

PreviewUnit::PreviewUnit() {
    PreviewService = this;
}

PreviewUnit::~PreviewUnit() {
    for (TfrPreviewForm* window : previewWindows()) {
        if (window->ownWindow()) delete window;
    }
    if (PreviewService == this) PreviewService = nullptr;
}

void PreviewUnit::AttachReport(QWidget& panel, TfrReport& report) {
    previewPanel(panel).AttachReport(report);
}

void PreviewUnit::DetachReport(QWidget& panel) {
    previewPanel(panel).DetachReport();
}

void PreviewUnit::ShowInWindow(TfrReport& report, const std::string& caption) {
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

void PreviewUnit::ReportDestroyed(TfrReport& report) {
    for (TfrPreviewForm* window : previewWindows()) {
        if (window->ShownReport == &report) window->forgetReport();
    }
}

}  // namespace fr
