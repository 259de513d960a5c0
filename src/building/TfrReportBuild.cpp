// The top of a build: the report's template becomes prepared pages, in the progress window or
// directly, and is read back from a copy afterwards, so that nothing the report's scripts
// change in it lasts.
#include <QDateTime>

#include "building/BuildProgress.h"
#include "building/DataAccess.h"
#include "building/TfrDataDictionary.h"
#include "document/CurrentState.h"
#include "document/ReportDataManager.h"
#include "document/ReportProgressWindow.h"
#include "document/TfrBandView.h"
#include "document/TfrGlobals.h"
#include "document/TfrLocale.h"
#include "document/TfrPage.h"
#include "document/TfrPages.h"
#include "document/TfrReport.h"
#include "platform/Exception.h"
#include "platform/MemoryStream.h"
#include "platform/data/TfrDBDataSet.h"
#include "platform/data/TfrDataset.h"
#include "platform/rtl/DateTimeEncoding.h"
#include "platform/script/TfrParser.h"
#include "platform/ui/StandardDialogs.h"

namespace fr {
namespace {

constexpr std::int32_t kErrorCaptionId = 55206;

void ConnectParser(TfrReport& report) {
    if (!ExpressionParser) return;
    ExpressionParser->OnGetValue = [&report](const std::string& name, Variant& value) {
        report.GetVariableValue(name, value);
    };
    ExpressionParser->OnFunction = [&report](const std::string& name, const Variant& p1,
                                             const Variant& p2, const Variant& p3, Variant& value) {
        report.CallFunction(name, p1, p2, p3, value);
    };
}

// Every report page, then every dialog page.
void FinishPages(TfrPages& pages) {
    for (const auto& page : pages.PageList) {
        if (page->Type != 1) page->FinishBuild();
    }
    for (const auto& page : pages.PageList) {
        if (page->Type == 1) page->FinishBuild();
    }
}

}  // namespace

bool TfrReport::BuildReport() {
    SelectPrinterByName(PrinterName);
    DocumentMode = 1;
    const QDateTime now = QDateTime::currentDateTime();
    BuildDate = EncodeDate(now.date().year(), now.date().month(), now.date().day());
    BuildTime =
        EncodeTime(now.time().hour(), now.time().minute(), now.time().second(), now.time().msec());
    Pages->ApplyBandAlign();
    CurrentPage = nullptr;
    CurrentBand = nullptr;
    OuterReport = this;
    CurrentReport = this;
    SavedDoublePass = DoublePass != 0 ? 1 : 0;
    ConnectParser(*this);
    bool result = false;
    MemoryStream saved;
    SaveTemplate(saved);
    // Whatever happens, the template is read back as it was, nothing points into the pages
    // and bands that go with it, and a build that raised leaves no half-built pages.
    struct TemplateBack {
        TfrReport& report;
        MemoryStream& saved;
        bool done = false;
        void restore() {
            done = true;
            CurrentBand = nullptr;
            AggregateDataBand = nullptr;
            report.BuildingPage = nullptr;
            saved.setPosition(0);
            report.LoadTemplate(saved);
            if (PrintHookList) PrintHookList->clear();
        }
        ~TemplateBack() {
            if (done) return;
            try {
                restore();
            } catch (...) {
                // The error that ended the build goes on.
            }
            report.EMFPages->ClearPages();
            report.FinalPass = 0;
            DrawingSuppressed = 0;
            CurrentBand = nullptr;
        }
    } templateBack{*this, saved};

    if (OnBeginDoc) OnBeginDoc();
    bool go = true;
    if (DataManagerHook) {
        PrepareDataManager();
        go = DataManagerHook->CanBuild();
    }
    // Cancel in the window, as against a build that stopped itself (STOPREPORT).
    bool cancelled = false;
    if (go) {
        result = BuildWithProgress();
        cancelled = !result && ProgressWindow && !OnProgress && ShowProgress &&
                    ProgressWindow->CancelPressed();
    }
    if (OnEndDoc) OnEndDoc();
    const bool error = ErrorRecorded != 0;
    const std::string errorText = ErrorText;
    templateBack.restore();
    // Reading the template clears the error record; the build's error stays readable.
    ErrorRecorded = error ? 1 : 0;
    ErrorText = errorText;
    FinalPass = 0;
    if (DialogCancelled) result = false;
    if (error) {
        MessageBox(errorText, ResourceString(kErrorCaptionId), MB_OK | MB_ICONERROR);
        EMFPages->ClearPages();
    } else if (DialogCancelled || cancelled) {
        // A build the user stopped keeps nothing half built.
        EMFPages->ClearPages();
    }
    DrawingSuppressed = 0;
    CurrentBand = nullptr;
    return result;
}

bool TfrReport::PrepareReport() {
    return BuildReport();
}

void TfrReport::ShowReport() {
    if (PrepareReport()) ShowPreview();
}

void TfrReport::PrepareDataManager() {
    if (!DataManagerHook) return;
    DataManagerHook->BeginPrepare();
    if (Dataset) RegisterHookDataSet(Dataset);
    for (const auto& page : Pages->PageList) {
        for (const auto& object : page->ObjectList) {
            const auto* band = dynamic_cast<const TfrBandView*>(object.get());
            if (!band) continue;
            // A data source that names no data set (a count, nothing) adds nothing; one that
            // names a missing form is the build's to report.
            try {
                Component* found = FindComponentByPath(Owner(), band->FormatText);
                RegisterHookDataSet(dynamic_cast<TfrDataset*>(found));
            } catch (const Exception&) {
            }
        }
    }
    DataManagerHook->Finish();
}

void TfrReport::RegisterHookDataSet(TfrDataset* dataSet) {
    auto* database = dynamic_cast<TfrDBDataSet*>(dataSet);
    if (!DataManagerHook || !database) return;
    if (fr::DataSet* data = database->GetDataSet()) DataManagerHook->AddDataSet(*data);
}

bool TfrReport::BuildWithProgress() {
    bool result = true;
    Terminated = 0;
    ContinueOnPreviousPage = 0;
    DrawingSuppressed = 0;
    FinalPass = 1;
    BuildPageIndex = 0;
    EMFPages->ClearPages();
    ReportProgressWindow* window = !OnProgress && ShowProgress ? ProgressWindow : nullptr;
    auto prepareWindow = [&](std::int32_t baseId) {
        PrepareProgressWindow(*window, *this, baseId,
                              [this](ReportProgressWindow& sender) { RunBuildPass(&sender); });
    };
    if (DoublePass) {
        // The first pass counts the pages.
        DrawingSuppressed = 1;
        FinalPass = 0;
        if (window) {
            prepareWindow(kFirstPassId);
            result = window->RunModal(*this) != mrCancel;
        } else {
            RunBuildPass(nullptr);
        }
    } else if (window) {
        prepareWindow(kProcessingPageId);
        if (SavedDoublePass) {
            // The final pass, inside the window of the first.
            DoublePass = 0xFFFF;
            RunBuildPass(window);
        } else {
            TotalPageCount = 0;
            result = window->RunModal(*this) != mrCancel;
        }
    } else {
        DoublePass = SavedDoublePass ? 0xFFFF : 0;
        // A single pass counts no pages: the count of an earlier build is not this one's.
        if (!SavedDoublePass) TotalPageCount = 0;
        RunBuildPass(nullptr);
    }
    return result;
}

void TfrReport::RunBuildPass(ReportProgressWindow* sender) {
    BuildPages();
    if (FinalPass) {
        if (sender) sender->SetModalResult(Terminated ? mrCancel : mrOk);
        return;
    }
    TotalPageCount = EMFPages->PageCount();
    DoublePass = 0;
    if (Terminated) {
        // No final pass follows: what the counting pass kept for it goes now.
        FinishPages(*Pages);
        EMFPages->ClearPages();
        if (sender) sender->SetModalResult(mrCancel);
    } else {
        BuildWithProgress();
    }
    DoublePass = 0xFFFF;
}

void TfrReport::BuildPages() {
    ProcessPendingEvents();
    DocumentMode = 1;
    CurrentReport = this;
    if (Dictionary) Dictionary->ClearFieldCache();
    ConnectParser(*this);
    ErrorRecorded = 0;
    const bool multi = Dataset && ReportType == rtMultiple;
    if (multi) {
        Dataset->Initialize();
        Dataset->First();
    }
    const bool finalOfTwo = OuterReport && OuterReport->DoublePass && OuterReport->FinalPass;
    std::vector<std::unique_ptr<TfrPage>>& pages = Pages->PageList;
    if (!finalOfTwo) {
        if (PrintHookList) PrintHookList->clear();
        for (const auto& page : pages)
            page->SubReportPage = 0;
        DialogCancelled = 0;
    }
    for (const auto& page : pages) {
        if (page->Type != 1) continue;
        page->PrepareForBuild();
        if (DialogCancelled) break;
    }
    TfrReport& outer = OuterReport ? *OuterReport : *this;
    if (!DialogCancelled) {
        for (const auto& page : pages) {
            if (page->Type != 1) page->PrepareForBuild();
        }
        for (const auto& page : pages) {
            if (page->Type != 1) page->PrepareAggregates();
        }
        do {
            NotifyProgress(BuildPageIndex + 1);
            for (std::size_t j = 0; j < pages.size(); ++j) {
                TfrPage& page = *pages[j];
                BuildingPage = &page;
                CurrentPage = &page;
                page.PageNumber = static_cast<std::int32_t>(j + 1);
                if (!page.Visible) page.RunScript(page.ScriptLines);
                if (page.SubReportPage || page.Type == 1 || !page.Visible) continue;
                // A build stopped while it was prepared builds nothing.
                if (outer.Terminated) break;
                page.Recording = 0;
                page.BuildPage();
                ContinueOnPreviousPage = 0;
                if (j + 1 < pages.size() && pages[j + 1]->PrintToPrevPage) {
                    --BuildPageIndex;
                    ContinueOnPreviousPage = 1;
                }
                if (!ContinueOnPreviousPage) {
                    BuildPageIndex = outer.EMFPages->PageCount();
                    NotifyProgress(BuildPageIndex);
                }
                if (outer.Terminated) break;
            }
            NotifyProgress(BuildPageIndex);
            if (multi) Dataset->Next();
        } while (!outer.Terminated && multi && !Dataset->Eof());
    }
    FinishPages(*Pages);
    if (multi) Dataset->Finish();
    if (DataManagerHook && outer.FinalPass) DataManagerHook->Finish();
}

}  // namespace fr
