#pragma once
// The preview's answer to the report library's ReportPreviewWindows: own preview windows
// opened for a report, and every preview window letting a report go that is destroyed.
// RegisterPreview makes it PreviewWindows.

#include "document/ReportPreviewWindows.h"

namespace fr {

class PreviewWindowsOfReports : public ReportPreviewWindows {
public:
    void ShowInWindow(TfrReport& report, const std::string& caption) override;
    void ReportDestroyed(TfrReport& report) override;
};

}  // namespace fr
