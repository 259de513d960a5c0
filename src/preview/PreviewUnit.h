#pragma once
// The preview as the report library reaches it (PreviewService): reports show their pages
// through it in their preview panel or in a window of their own. The program makes one at
// start-up, after the report library's start-up objects, and keeps it until tear-down.

#include "document/ReportPreview.h"

namespace fr {

class PreviewUnit : public ReportPreview {
public:
    // Registers itself in PreviewService.
    PreviewUnit();
    // Closes the preview windows reports opened of their own, then unregisters itself.
    ~PreviewUnit() override;
    PreviewUnit(const PreviewUnit&) = delete;
    PreviewUnit& operator=(const PreviewUnit&) = delete;

    void AttachReport(QWidget& panel, TfrReport& report) override;
    void DetachReport(QWidget& panel) override;
    void ShowInWindow(TfrReport& report, const std::string& caption) override;
    void ReportDestroyed(TfrReport& report) override;
};

}  // namespace fr
