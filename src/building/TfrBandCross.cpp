// The cells that the cross bands (vertical strips of the page) add to the row of a horizontal
// band: the cross header's cell, one cell per record of the cross data, the cross footer's
// cell, side by side from left to right. A cell holds the objects that lie in both strips.
// Cells that pass the page's right edge go on, at the same height, on the following prepared
// pages, made when missing; the next band goes on on the row's own page.
#include <algorithm>
#include <memory>
#include <vector>

#include "building/CalculationError.h"
#include "building/DataAccess.h"
#include "building/PreparedScript.h"
#include "building/TfrBand.h"
#include "document/CurrentState.h"
#include "document/TfrBandView.h"
#include "document/TfrEMFPages.h"
#include "document/TfrGlobals.h"
#include "document/TfrMemoView.h"
#include "document/TfrPage.h"
#include "document/TfrReport.h"
#include "platform/Exception.h"
#include "platform/Restore.h"
#include "platform/Rounding.h"

namespace fr {
namespace {

// One row of cells of a horizontal band.
class CrossRow {
public:
    explicit CrossRow(TfrBand& band) : band_(band), page_(*band.Page), start_(BuildPageIndex) {}
    // The next band goes on on the row's own page.
    ~CrossRow() { BuildPageIndex = start_; }
    CrossRow(const CrossRow&) = delete;
    CrossRow& operator=(const CrossRow&) = delete;

    void Print();

private:
    TfrBand* CrossBand(int type) const {
        TfrBand* band = page_.BandSlots[type].get();
        return page_.BandInUse(band) ? band : nullptr;
    }
    void PrintDataCells(TfrBand& data);
    // Moves on to the next prepared page when a cell of that width does not fit beside the
    // last one. False when the build was stopped: the row ends.
    bool PageBreak(std::int32_t width);
    void PrintCell(TfrBand& cross, std::int32_t x);

    TfrBand& band_;
    TfrPage& page_;
    const std::int32_t start_;
    std::int32_t x_ = 0;
};

void CrossRow::Print() {
    page_.ColumnNumber = 1;
    if (band_.BandType == kBandPageFooter) return;
    if (CurrentReport) CurrentReport->NotifyBeginColumn(band_);
    if (TfrBand* header = CrossBand(kBandCrossHeader)) {
        RunPreparedScript(header->ScriptLines);
        PrintCell(*header, header->Left);
        x_ = saturate32(std::int64_t{header->Left} + header->Width);
    }
    if (TfrBand* data = CrossBand(kBandCrossData)) {
        if (x_ == 0) x_ = data->Left;
        PrintDataCells(*data);
    }
    if (TfrBand* footer = CrossBand(kBandCrossFooter)) {
        if (x_ == 0) x_ = footer->Left;
        RunPreparedScript(footer->ScriptLines);
        if (!PageBreak(footer->Width)) return;
        PrintCell(*footer, x_);
        footer->ResetAggregates();
    }
}

void CrossRow::PrintDataCells(TfrBand& data) {
    TfrDataset* columns = data.DataSet ? data.DataSet.get() : band_.CrossDataSet.get();
    if (!columns) return;  // the header's and the footer's cells only
    // Scripts of the cells may release the data set; it stays alive meanwhile.
    const TfrBandLoop dataLoop(data);
    const TfrBandLoop rowLoop(band_);
    std::unique_ptr<TfrDataset> made;
    columns->First();
    if (band_.BandType == kBandMasterFooter && columns->Eof()) {
        // The cross data of the last record ran out: the footer gets as many cells as it
        // ever had, and none when it never had any.
        if (data.MaxCrossRecord <= 0) return;
        ResolvedDataSet counted = ResolveDataSet(std::to_string(data.MaxCrossRecord));
        made = std::move(counted.owned);
        columns = counted.dataSet;
        if (!columns) return;
        columns->First();
    }
    const bool dataRow = band_.BandType == kBandMasterData || band_.BandType == kBandDetailData ||
                         band_.BandType == kBandSubDetailData;
    while (!columns->Eof()) {
        CurrentObject = data.BandObject;
        // A handler may change the cell's width, and the change stays.
        if (CurrentReport) CurrentReport->NotifyPrintColumn(page_.ColumnNumber, data.Width);
        RunPreparedScript(data.ScriptLines);
        if (!PageBreak(data.Width)) break;
        PrintCell(data, x_);
        data.AccumulateAggregates();
        if (dataRow) band_.AccumulateColumnAggregates();
        x_ = saturate32(std::int64_t{x_} + data.Width);
        ++page_.ColumnNumber;
        columns->Next();
        if (BuildTerminated()) break;
    }
    data.MaxCrossRecord = std::max(data.MaxCrossRecord, columns->RecNo());
}

bool CrossRow::PageBreak(std::int32_t width) {
    if (std::int64_t{x_} + width <= std::int64_t{page_.ContentRight()} - page_.ContentShift())
        return true;
    if (BuildTerminated()) return false;
    x_ = page_.ContentLeft();
    ++BuildPageIndex;
    TfrEMFPages& pages = *OuterReport->EMFPages;
    if (BuildPageIndex >= pages.PageCount()) {
        pages.AppendPage(page_);
        // The new page gets its overlay and page header as the row's page had them. A band
        // already printing (the header whose own cells made this page) does not print again
        // on it: its cells would ask for a page after this one, without end.
        const Restore<std::int32_t> positionY(page_.PositionY);
        const Restore<std::uint8_t> blocked(page_.BreaksBlocked);
        page_.BreaksBlocked = 1;
        TfrBand* overlay = page_.BandSlots[kBandOverlay].get();
        if (overlay && !overlay->Printing) page_.ShowBand(overlay);
        page_.PositionY = page_.ContentTop();
        TfrBand* header = page_.BandSlots[kBandPageHeader].get();
        if (header && !header->Printing && (start_ != 0 || (header->Flags & kBandOnFirstPage)))
            page_.ShowBand(header);
        if (CurrentReport) CurrentReport->NotifyProgress(BuildPageIndex);
    }
    TfrBand* crossHeader = CrossBand(kBandCrossHeader);
    if (crossHeader && (crossHeader->Flags & kBandRepeatHeader)) {
        PrintCell(*crossHeader, page_.ContentLeft());
        x_ = saturate32(std::int64_t{page_.ContentLeft()} + crossHeader->Width);
    }
    return true;
}

void CrossRow::PrintCell(TfrBand& cross, std::int32_t x) {
    CurrentBand = &cross;
    cross.LineThroughNumber = band_.LineThroughNumber;
    cross.LineNumber = band_.LineNumber;
    // Aggregates in the cell read the crossed band's accumulators of the current column.
    if (cross.BandType == kBandCrossData) cross.AggregateBand = &band_;
    const std::vector<TfrView*>& rowObjects = band_.BandObjects;
    for (TfrView* object : cross.BandObjects) {
        if (std::find(rowObjects.begin(), rowObjects.end(), object) == rowObjects.end()) continue;
        try {
            if (!DrawingSuppressed) {
                const Restore<std::int32_t> left(object->Left);
                const Restore<std::int32_t> top(object->Top);
                object->Left = saturate32(std::int64_t{object->Left} + page_.ContentShift() + x);
                object->Top = saturate32(std::int64_t{object->Top} + band_.Top);
                MemoryStream& stream =
                    OuterReport->EMFPages->PreparedPageAt(BuildPageIndex).PageStream;
                stream.seek(0, SeekOrigin::End);
                object->EmitRecord(stream);
                auto* memo = dynamic_cast<TfrMemoView*>(object);
                if (memo && memo->LayoutMode <= 1) RunPrintHooks();
                object->OwnerBand = &cross;
            } else {
                // Counting pages only: the script still runs.
                CurrentObject = object;
                RunPreparedScript(object->ScriptLines);
            }
        } catch (const Exception& error) {
            CurrentObject = object;
            RecordCalculationError(error);
            break;
        }
    }
}

}  // namespace

void TfrBand::PrintCrossCells() {
    CrossRow(*this).Print();
}

}  // namespace fr
