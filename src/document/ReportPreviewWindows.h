#pragma once
// The preview's windows as the report library reaches them: a report without a preview
// panel shows its pages in a preview window of its own, and a report that goes must leave
// no preview window holding its pages. The preview registers PreviewWindows when it starts
// (RegisterPreview), so the report library never links the preview. The panel itself is
// reached as a ReportPreviewPanel.

#include <string>

namespace fr {

class TfrReport;

class ReportPreviewWindows {
public:
    virtual ~ReportPreviewWindows() = default;

    // Opens a preview window of the report's own, captioned caption (ANSI code page), which
    // takes the report's pages. With the report's ModalPreview it returns once the window
    // is closed, else at once; the window frees the pages when it closes.
    virtual void ShowInWindow(TfrReport& report, const std::string& caption) = 0;
    // The report is being destroyed: its own preview windows close, and panels that show it
    // let its pages go, so nothing refers to it afterwards.
    virtual void ReportDestroyed(TfrReport& report) = 0;
};

// Not owned here; none until the preview is registered.
inline ReportPreviewWindows* PreviewWindows = nullptr;

}  // namespace fr
