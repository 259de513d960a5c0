#pragma once
// What the report library asks of the preview panel a report names in Preview: give the
// prepared pages back for a print or export, and show them again afterwards. The panel
// (a widget of the preview) implements it; the report finds it by casting Preview.

namespace fr {

class TfrReport;

class ReportPreviewPanel {
public:
    virtual ~ReportPreviewPanel() = default;

    // Takes report's prepared-page store (report gets an empty one) and shows it from page 1.
    virtual void AttachReport(TfrReport& report) = 0;
    // Gives the pages it holds back to their report; nothing when it holds none.
    virtual void DetachReport() = 0;
};

}  // namespace fr
