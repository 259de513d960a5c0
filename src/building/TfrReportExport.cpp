// Exports: the prepared pages go page by page, object by object, to an export filter of the
// host's, which writes them into a file; and the table of the filters a host registers.
#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "building/BuildProgress.h"
#include "building/TfrExportFilterBase.h"
#include "document/CurrentState.h"
#include "document/ReportPreviewPanel.h"
#include "document/ReportProgressWindow.h"
#include "document/TfrReport.h"
#include "platform/FileStream.h"

namespace fr {
TfrExportFilterBase::~TfrExportFilterBase() {
    UnregisterExportFilter(*this);
}

bool RegisterExportFilter(TfrExportFilterBase& filter, std::string description,
                          std::string extensionMask) {
    const auto used = ExportFilters.begin() + ExportFilterCount;
    if (ExportFilterCount >= kMaxExportFilters ||
        std::any_of(ExportFilters.begin(), used,
                    [&](const TfrExportFilterInfo& info) { return info.Filter == &filter; }))
        return false;
    ExportFilters[static_cast<std::size_t>(ExportFilterCount++)] = {&filter, std::move(description),
                                                                    std::move(extensionMask)};
    return true;
}

void UnregisterExportFilter(const TfrExportFilterBase& filter) {
    const auto used = ExportFilters.begin() + ExportFilterCount;
    const auto kept = std::remove_if(ExportFilters.begin(), used,
                                     [&](const auto& info) { return info.Filter == &filter; });
    std::fill(kept, used, TfrExportFilterInfo{});
    ExportFilterCount = static_cast<std::int32_t>(kept - ExportFilters.begin());
}

void TfrReport::ExportToFile(TfrExportFilterBase& filter, const std::string& fileName) {
    DocumentMode = 1;
    ExportFilter = &filter;
    filter.FileName = fileName;
    // A panel holding the pages gives them back for the export; whatever happens, it takes
    // them again, and the filter is the report's for the length of the export only. The
    // panel may go while the export processes events.
    struct Ending {
        TfrReport& report;
        TfrExportFilterBase& filter;
        QPointer<QWidget> held;
        ~Ending() {
            filter.Stream = nullptr;
            report.ExportFilter = nullptr;
            if (auto* panel = dynamic_cast<ReportPreviewPanel*>(held.data()))
                panel->AttachReport(report);
        }
    } ending{*this, filter, {}};
    if (auto* panel = dynamic_cast<ReportPreviewPanel*>(Preview.data());
        panel && EMFPages->PageCount() == 0) {
        panel->DetachReport();
        ending.held = Preview;
    }

    bool proceed = true;
    if (filter.OnBeforeExport) filter.OnBeforeExport(filter.FileName, proceed);
    if (!proceed || filter.ShowSetupDialog() != mrOk) return;
    {
        // The file the handler left named; an export that fails leaves the old one.
        SaveFileStream file(filter.FileName);
        filter.Stream = &file;
        CurrentReport = this;
        OuterReport = this;
        TotalPageCount = EMFPages->PageCount();
        filter.BeginExport();
        if (ShowProgress && ProgressWindow) {
            PrepareProgressWindow(
                *ProgressWindow, *this, kProcessingPageId,
                [this](ReportProgressWindow& sender) { ExportAllPages(&sender); });
            ProgressWindow->RunModal(*this);
        } else {
            ExportAllPages(nullptr);
        }
        filter.Stream = nullptr;
        file.commit();
    }
    if (filter.OnAfterExport) filter.OnAfterExport(filter.FileName);
}

void TfrReport::ExportAllPages(ReportProgressWindow* sender) {
    ProcessPendingEvents();
    TfrExportFilterBase& filter = *ExportFilter;
    for (int i = 0; i < EMFPages->PageCount(); ++i) {
        filter.BeginPage();
        EMFPages->ExportPage(i);
        NotifyProgress(i + 1);
        ProcessPendingEvents();
        filter.EndPage();
    }
    filter.EndExport();
    if (sender) sender->SetModalResult(mrOk);
}

}  // namespace fr
