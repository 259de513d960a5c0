/*
 * Prepares a progress window before its work runs, and lets Qt handle waiting events between
 * steps.
 */
#include "building/BuildProgress.h"

#include <QCoreApplication>

#include "document/TfrLocale.h"
#include "document/TfrReport.h"

namespace fr {

void PrepareProgressWindow(ReportProgressWindow& window, const TfrReport& report,
                           std::int32_t baseCaptionId, ReportProgressWindow::Work work) {
    const std::string caption = ResourceString(kPreparingReportId);
    window.SetCaption(report.Title.empty() ? caption : report.Title + " - " + caption);
    window.SetBaseCaption(ResourceString(baseCaptionId));
    // The label reads the base caption back, so SetBaseCaption must come first.
    window.SetLabel1(window.BaseCaption() + "  1");
    window.SetWorkHandler(std::move(work));
}

void ProcessPendingEvents() {
    // Without an application object the call is skipped, so a build can also run without one.
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

}  // namespace fr
