#pragma once
// What a build and an export share around the progress window: the window set up for a run
// of work under the report's caption, and pending events let through between steps.

#include <cstdint>

#include "document/ReportProgressWindow.h"

namespace fr {

class TfrReport;

// The string ids of the window's captions.
constexpr std::int32_t kPreparingReportId = 55203;
constexpr std::int32_t kFirstPassId = 55204;
constexpr std::int32_t kProcessingPageId = 55205;

// Caption "Title - Preparing report" (the second part alone without a title), the base
// caption of baseCaptionId, the first label "<base>  1", and work as the window's handler.
void PrepareProgressWindow(ReportProgressWindow& window, const TfrReport& report,
                           std::int32_t baseCaptionId, ReportProgressWindow::Work work);

// Lets the platform process pending events, when there is an application.
void ProcessPendingEvents();

}  // namespace fr
