#pragma once
// The preview as the report library reaches it: showing a report's prepared pages in the
// report's preview panel or in a preview window of its own, and taking them back from the
// panel for a print. The preview implements it and registers it in PreviewService when it
// starts, so the report library never links the preview.

#include <string>

class QWidget;

namespace fr {

class TfrReport;

class ReportPreview {
public:
    virtual ~ReportPreview() = default;

    // Shows the report's prepared pages in panel (a preview panel; the report's Preview):
    // the panel takes the report's store and the report gets a new empty one. Raises
    // Exception when panel is no preview panel.
    virtual void AttachReport(QWidget& panel, TfrReport& report) = 0;
    // The pages panel holds go back to the report they came from; nothing when it holds none.
    virtual void DetachReport(QWidget& panel) = 0;
    // Opens a preview window of the report's own, captioned caption (ANSI code page), which
    // takes the report's pages. With the report's ModalPreview it returns once the window
    // is closed, else at once; the window frees the pages when it closes.
    virtual void ShowInWindow(TfrReport& report, const std::string& caption) = 0;
    // The report is being destroyed: its own preview windows close, and panels that show it
    // let its pages go, so nothing refers to it afterwards.
    virtual void ReportDestroyed(TfrReport& report) = 0;
};

// Not owned here; none until the preview starts.
inline ReportPreview* PreviewService = nullptr;

}  // namespace fr
