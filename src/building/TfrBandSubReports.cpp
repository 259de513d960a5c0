// Sub-reports: the template page a sub-report object names records what it would print, and
// the band that holds the object replays it at the object's place, page after page, until
// every sub-report of the band is complete.
#include <algorithm>
#include <limits>

#include "building/CalculationError.h"
#include "building/TfrBand.h"
#include "document/CurrentState.h"
#include "document/TfrBandView.h"
#include "document/TfrPage.h"
#include "document/TfrPages.h"
#include "document/TfrReport.h"
#include "document/TfrSubReportView.h"
#include "platform/Exception.h"

namespace fr {
namespace {

// The template page the object prints; none for an index the template does not have (the
// page preparation skipped such objects already).
TfrPage* SubReportPageOf(const TfrView* object) {
    const auto* subReport = dynamic_cast<const TfrSubReportView*>(object);
    if (!subReport || !CurrentReport) return nullptr;
    const TfrPages& pages = *CurrentReport->Pages;
    if (subReport->PageIndex < 0 || subReport->PageIndex >= pages.PageCount()) return nullptr;
    return &pages.PageAt(subReport->PageIndex);
}

}  // namespace

void TfrBand::StartSubReports() {
    TfrPage& page = *Page;
    const std::size_t first = static_cast<std::size_t>(FirstSubReport);
    SubReportDone.assign(BandObjects.size() - first, 0);
    for (std::size_t i = first; i < BandObjects.size(); ++i) {
        TfrView* object = BandObjects[i];
        TfrPage* sub = object->Visible ? SubReportPageOf(object) : nullptr;
        if (!sub) continue;
        sub->Recording = 1;
        sub->BuildPage();
        sub->PositionY = object->Top + Top;
        sub->BottomLimit = page.BottomLimit;
        sub->ShiftX = page.ShiftX + object->Left;
        sub->UseMargins = page.UseMargins;
        sub->LeftMargin = page.LeftMargin;
        sub->TopMargin = page.TopMargin;
        sub->RightMargin = page.RightMargin;
        sub->BottomMargin = page.BottomMargin;
        sub->Columns = 1;
        sub->PlayPosition = 0;
        // It starts inside the page, not at the top of a fresh one.
        sub->BodyTop = std::numeric_limits<std::int32_t>::min();
    }
    page.ResumeBand = nullptr;
}

void TfrBand::ContinueSubReports() {
    TfrPage& page = *Page;
    const std::size_t first = static_cast<std::size_t>(FirstSubReport);
    SubReportDone.resize(BandObjects.size() - first, 0);
    do {
        if (!Completed) {
            // The sub-reports go on at the top of the new page.
            for (std::size_t i = first; i < BandObjects.size(); ++i) {
                if (TfrPage* sub = SubReportPageOf(BandObjects[i])) {
                    sub->PositionY = page.PositionY;
                    sub->BottomLimit = page.BottomLimit;
                    sub->BodyTop = page.PositionY;
                }
            }
        }
        Completed = 1;
        SubReportBottom = page.PositionY;
        for (std::size_t i = first; i < BandObjects.size(); ++i) {
            TfrView* object = BandObjects[i];
            TfrPage* sub = object->Visible ? SubReportPageOf(object) : nullptr;
            if (SubReportDone[i - first] || !sub) continue;
            if (sub->ReplayPlayList()) {
                Completed = 0;
            } else {
                SubReportDone[i - first] = 1;
                SubReportBottom = std::max(SubReportBottom, sub->PositionY);
            }
        }
        if (!Completed) {
            if (page.SubReportPage) {
                // The enclosing sub-report goes on with this band on its next page.
                page.ResumeBand = this;
                return;
            }
            if (page.BreaksBlocked) {
                // Printed with a page's headers or footers, which make no new page.
                CurrentObject = BandObject;
                RecordCalculationError(
                    Exception("The sub-reports of the band " + Name + " do not fit on its page"));
                break;
            }
            if (CurrentBand) CurrentBand->SkipScriptOnce = 1;
            page.NewPage();
        }
    } while (!Completed && !BuildTerminated());
    for (std::size_t i = first; i < BandObjects.size(); ++i) {
        if (TfrPage* sub = SubReportPageOf(BandObjects[i])) sub->ClearPlayList();
    }
    page.PositionY = SubReportBottom;
    page.ResumeBand = nullptr;
}

}  // namespace fr
