// The band's data sources, its measuring and stretching, and what document code asks of it.
#include "building/TfrBand.h"

#include <algorithm>
#include <unordered_set>

#include "building/CalculationError.h"
#include "building/DataAccess.h"
#include "document/CurrentState.h"
#include "document/TfrBandView.h"
#include "document/TfrGlobals.h"
#include "document/TfrPage.h"
#include "document/TfrReport.h"
#include "document/TfrStretcheable.h"
#include "document/TfrView.h"
#include "platform/Exception.h"
#include "platform/data/TfrDBDataSet.h"
#include "platform/script/TfrParser.h"

namespace fr {

void TfrBandDeleter::operator()(TfrBand* band) const noexcept {
    delete band;
}

std::int32_t BandTop(const TfrBand& band) {
    return band.Top;
}

bool BandStretches(const TfrBand& band) {
    return (band.Flags & kFlagStretched) != 0;
}

std::int32_t PageFooterReserve(const TfrBand* footer) {
    return footer && footer->BandObject ? footer->Height : 0;
}

TfrBand::~TfrBand() {
    // A long chain goes band by band rather than through nested destructors.
    std::unique_ptr<TfrBand> next = std::move(NextBand);
    while (next)
        next = std::move(next->NextBand);
    try {
        // No loop runs any more: whatever waited for one closes now.
        RunningLoops = 1;
        ReleaseDataSets();
        EndLoop();
    } catch (...) {
        // Closing a data set that fails must not stop the bands from going.
    }
}

void TfrBand::SetDataSource(std::string_view text) {
    if (BandType == kBandGroupHeader) {
        SetGroupCondition(text);
        return;
    }
    DataSource = text;
    if (text.find(';') == std::string_view::npos) {
        ResolvedDataSet resolved = ResolveDataSet(text);
        DataSet = resolved.dataSet;
        OwnedDataSet = std::move(resolved.owned);
        OwnsDataSet = OwnedDataSet ? 1 : 0;
    }
    if (BandType == kBandMasterData && !DataSet && CurrentReport &&
        CurrentReport->ReportType == rtSimple) {
        DataSet = CurrentReport->Dataset;
    }
}

void TfrBand::SetGroupCondition(std::string_view text) {
    // Any text is its own prepared form; the parser only compiles it ahead.
    GroupCondition = ExpressionParser ? ExpressionParser->Prepare(text) : std::string(text);
}

void TfrBand::ReleaseDataSets() {
    auto release = [this](ComponentPtr<TfrDataset>& dataSet, std::unique_ptr<TfrDataset>& owned,
                          std::uint8_t& ownsFlag) {
        TfrDataset* present = dataSet.get();
        dataSet = nullptr;
        ownsFlag = 0;
        std::unique_ptr<TfrDataset> made = std::move(owned);
        if (RunningLoops > 0) {
            // A loop still stands on it.
            if (present) DeferredCloses.emplace_back(present);
            if (made) RetiredDataSets.push_back(std::move(made));
        } else if (present) {
            present->Close();
        }
    };
    release(DataSet, OwnedDataSet, OwnsDataSet);
    release(CrossDataSet, OwnedCrossDataSet, OwnsCrossDataSet);
}

void TfrBand::EndLoop() {
    if (--RunningLoops > 0) return;
    std::vector<ComponentPtr<TfrDataset>> closes = std::move(DeferredCloses);
    DeferredCloses.clear();
    for (const ComponentPtr<TfrDataset>& pending : closes) {
        TfrDataset* dataSet = pending.get();
        // One the band took again stays open for it.
        if (dataSet && dataSet != DataSet.get() && dataSet != CrossDataSet.get()) dataSet->Close();
    }
    RetiredDataSets.clear();
}

bool TfrBand::HasCrossObjects() const {
    for (const TfrView* object : BandObjects) {
        if (object->OwnerBand != this) return true;
    }
    return false;
}

// --- Measuring ---------------------------------------------------------------------------

std::int32_t TfrBand::BandHeight() {
    if (IsDataBand(BandType) && NextBand && !NextBand->DataSet) {
        // A record printed in parts: the bands after it have no data of their own.
        std::int64_t sum = 0;
        for (TfrBand* part = this; part; part = part->NextBand.get())
            sum += part->MeasureBandHeight();
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
    }
    StretchedHeight = Height;
    return Stretched ? MeasureBandHeight() : Height;
}

std::int32_t TfrBand::MeasureBandHeight() {
    std::int32_t result = Height;
    if (HasCrossObjects() && BandType != kBandPageFooter) {
        Page->ColumnNumber = 1;
        TfrReport* report = CurrentReport;
        if (report && report->OnBeginColumn) report->OnBeginColumn(this);
        TfrBand* crossData = Page->BandSlots[kBandCrossData].get();
        if (Page->BandInUse(crossData)) {
            TfrDataset* columns =
                crossData->DataSet ? crossData->DataSet.get() : CrossDataSet.get();
            if (!columns) {
                // No cross data: the cells are the header's and the footer's as they stand.
                result = std::max(result, MeasureObjects(true));
            } else {
                // Scripts of the cells may release the data set; it stays alive meanwhile.
                const TfrBandLoop crossLoop(*crossData);
                const TfrBandLoop ownLoop(*this);
                columns->First();
                while (!columns->Eof()) {
                    if (report && report->OnPrintColumn) {
                        std::int32_t width = 0;  // the measure uses no width
                        report->OnPrintColumn(Page->ColumnNumber, width);
                    }
                    const std::int32_t h = MeasureObjects(true);
                    StretchedHeight = h;
                    result = std::max(result, h);
                    ++Page->ColumnNumber;
                    columns->Next();
                    if (BuildTerminated()) break;
                }
            }
        }
    } else {
        result = MeasureObjects(false);
    }
    StretchedHeight = result;
    return result;
}

std::int32_t TfrBand::MeasureObjects(bool all) {
    CurrentBand = this;
    std::int64_t result = Height;
    for (TfrView* object : BandObjects)
        object->SavedHeight = object->Height;
    HeightsSaved = 1;
    for (TfrView* object : BandObjects) {
        auto* stretchable = object->AsStretcheable();
        if (!stretchable || (object->OwnerBand != this && !all)) continue;
        try {
            const std::int64_t bottom =
                std::int64_t{stretchable->MeasureContentHeight()} + object->Top;
            result = std::max(result, bottom);
        } catch (const Exception& error) {
            // As when it prints: the object is named, and the build stops.
            CurrentObject = object;
            RecordCalculationError(error);
            stretchable->LayoutMode = 0;
            break;
        }
        if (all) stretchable->LayoutMode = 0;
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(result, INT32_MIN, INT32_MAX));
}

void TfrBand::StretchObjects(std::int32_t height) {
    // A band that was not measured in this print keeps its objects' heights to put back.
    if (!HeightsSaved) {
        for (TfrView* object : BandObjects)
            object->SavedHeight = object->Height;
        HeightsSaved = 1;
    }
    for (TfrView* object : BandObjects) {
        if (!object->AsStretcheable()) continue;
        if ((object->Flags & kFlagStretched) && object->Height > 0)
            object->Height = static_cast<std::int32_t>(
                std::clamp<std::int64_t>(std::int64_t{height} - object->Top, INT32_MIN, INT32_MAX));
    }
}

void TfrBand::RestoreObjectHeights() {
    if (!HeightsSaved) return;
    for (TfrView* object : BandObjects)
        object->Height = object->SavedHeight;
    HeightsSaved = 0;
}

// --- The page's data band of the band being built ------------------------------------------

fr::DataSet* BandDataSet() {
    TfrDataset* dataSet = CurrentReport ? CurrentReport->Dataset : nullptr;
    if (CurrentBand && CurrentPage && CurrentPage->Type == 0) {
        int slot = -1;
        switch (CurrentBand->BandType) {
            case 0:
            case 1:
            case 2:
            case 3:
            case 4:
            case 5:
            case 6:
            case 16:
            case 17:
                slot = kBandMasterData;
                break;
            case 8:
            case 9:
                slot = kBandDetailData;
                break;
            case 11:
            case 12:
                slot = kBandSubDetailData;
                break;
            case 19:
            case 20:
                slot = kBandCrossData;
                break;
            default:
                break;
        }
        if (slot >= 0) {
            const TfrBand* band = CurrentPage->BandSlots[slot].get();
            dataSet = band ? band->DataSet.get() : nullptr;
        }
    }
    auto* database = dynamic_cast<TfrDBDataSet*>(dataSet);
    return database ? database->GetDataSet() : nullptr;
}

bool IsDataBand(std::uint8_t type) {
    return type == kBandMasterData || type == kBandDetailData || type == kBandSubDetailData;
}

bool BuildTerminated() {
    return OuterReport && OuterReport->Terminated;
}

bool ChildBandsReach(const TfrBand* child, const TfrBand& band) {
    std::unordered_set<const TfrBand*> seen;
    while (child && seen.insert(child).second) {
        if (child == &band) return true;
        child = child->Child;
    }
    return false;
}

void RunPrintHooks() {
    if (!PrintHookList) return;
    // A hook may print; the list is not changed meanwhile, but is read by index all the same.
    for (std::size_t i = 0; i < PrintHookList->size(); ++i)
        (*PrintHookList)[i]->BeforePrintHook(CurrentObject);
}

}  // namespace fr
