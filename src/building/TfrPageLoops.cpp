// A template page's output: a new prepared page with its overlay, title and headers, the
// data levels (master, detail and subdetail records with their headers and footers), the
// closing column footer, summary and page footer; page and column changes on the way. A page
// serving a sub-report records the bands it would print instead, for the band holding the
// sub-report to replay at its own position.
#include <QCoreApplication>
#include <algorithm>
#include <limits>
#include <vector>

#include "building/CalculationError.h"
#include "building/TfrBand.h"
#include "document/CurrentState.h"
#include "document/TfrBandView.h"
#include "document/TfrEMFPages.h"
#include "document/TfrGlobals.h"
#include "document/TfrMemoView.h"
#include "document/TfrPage.h"
#include "document/TfrReport.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/Restore.h"
#include "platform/rtl/VariantArithmetic.h"
#include "platform/script/TfrParser.h"

namespace fr {
namespace {

TfrEMFPages& PreparedPages() {
    return *OuterReport->EMFPages;
}

// Sets the page's BreaksBlocked while it lives, and puts the old value back.
class BlockBreaks {
public:
    explicit BlockBreaks(TfrPage& page) : saved_(page.BreaksBlocked) { page.BreaksBlocked = 1; }

private:
    Restore<std::uint8_t> saved_;
};

void NotifyEndPage(std::int32_t index) {
    TfrReport* current = CurrentReport;
    if (current && current->OnEndPage) current->OnEndPage(index);
    TfrReport* outer = OuterReport;
    if (outer && outer != current && outer->OnEndPage) outer->OnEndPage(index);
}

// A new prepared page for page; the one before it is finished, its bytes kept packed.
void AppendPreparedPage(TfrPage& page) {
    TfrEMFPages& pages = PreparedPages();
    if (pages.PageCount() > 0) pages.PreparedPageAt(pages.PageCount() - 1).PageStream.shrinkToFit();
    pages.AppendPage(page);
}

constexpr int kDataBandTypes[] = {kBandMasterData, kBandDetailData, kBandSubDetailData};

// The data levels of one BuildPage: bands queued by the levels and shown together before
// the next record prints.
class DataLevels {
public:
    explicit DataLevels(TfrPage& page) : page_(page) {
        for (int level = 1; level <= 3; ++level) {
            if (page.BandInUse(page.BandSlots[kDataBandTypes[level - 1]].get())) depth_ = level;
        }
    }

    void Print(int level);

private:
    void Add(TfrBand* band) {
        if (band) pending_.push_back(band);
    }
    void Flush() {
        std::vector<TfrBand*> bands = std::move(pending_);
        pending_.clear();
        for (TfrBand* band : bands) {
            if (page_.BandInUse(band)) page_.ShowBand(band);
        }
    }
    // The group header and the inner ones after it count a new group and are queued.
    void AdvanceGroups(TfrBand* group) {
        for (; group; group = group->NextGroup) {
            ++group->LineNumber;
            ++group->LineThroughNumber;
            Add(group);
        }
    }
    // The outermost group of d whose value changed with the record now current (or every
    // group when the data has ended); none while all groups go on.
    TfrBand* ChangedGroup(TfrBand& d);
    // The footers of the groups from changed inwards, innermost first, on the group's last
    // record; then the new group's headers.
    void ChangeGroups(TfrBand& d, TfrBand& changed);

    TfrPage& page_;
    // Grows as the levels need: a queue of fixed size would overflow with deep nesting.
    std::vector<TfrBand*> pending_;
    int depth_ = 0;
};

TfrBand* DataLevels::ChangedGroup(TfrBand& d) {
    TfrDataset& data = *d.DataSet.get();
    for (TfrBand* g = d.FirstGroup; g; g = g->NextGroup) {
        if (data.Eof() || g->GroupValue.isUnassigned()) return g;
        // The condition reads the fields of the group's own data band.
        CurrentBand = g;
        CurrentObject = g->BandObject;
        const Variant value =
            ExpressionParser ? ExpressionParser->Evaluate(g->GroupCondition) : Variant();
        if (VarCompare(value, g->GroupValue) != 0) return g;
    }
    return nullptr;
}

void DataLevels::ChangeGroups(TfrBand& d, TfrBand& changed) {
    TfrDataset& data = *d.DataSet.get();
    bool stepped = true;
    if (!data.Eof()) {
        try {
            data.Prior();
        } catch (const Exception&) {
            // A data set that cannot go back: the footers show the next group's first record.
            stepped = false;
        }
    }
    // The groups inside the changed one, walked on d's own chain of groups, so the walk
    // ends with it whatever the page's other group headers are.
    std::vector<TfrBand*> inner;
    for (TfrBand* g = changed.NextGroup; g; g = g->NextGroup)
        inner.push_back(g);
    for (auto g = inner.rbegin(); g != inner.rend(); ++g) {
        Add((*g)->Footer);
        TfrPage::ResetBandCounter(*g, 0);
        if ((*g)->Footer) TfrPage::ResetBandCounter((*g)->Footer, 0);
    }
    Add(changed.Footer);
    Flush();
    if (data.Eof()) return;
    if (stepped) data.Next();
    if (changed.FormNewPage && changed.Visible) page_.NewPage();
    AdvanceGroups(&changed);
    TfrPage::ResetBandCounter(&d, 0);
}

void DataLevels::Print(int level) {
    const bool recording = page_.Recording != 0;
    for (TfrBand* d = page_.BandSlots[kDataBandTypes[level - 1]].get(); d; d = d->NextBand.get()) {
        TfrDataset* data = d->DataSet.get();
        if (!data) continue;
        const TfrBandLoop running(*d);
        CurrentObject = d->BandObject;  // a data set that fails names its band
        data->First();
        if (recording) {
            page_.RecordPlayItem(d, 1);
        } else {
            TfrPage::ResetBandCounter(d, 1);
            d->LineThroughNumber = 1;
        }
        for (TfrBand* g = d->FirstGroup; g; g = g->NextGroup) {
            TfrPage::ResetBandCounter(g, 0);
            g->LineThroughNumber = 0;
        }
        if (data->Eof()) continue;
        AdvanceGroups(d->FirstGroup);
        Add(d->Header);
        if (d->Footer) d->Footer->ResetAggregates();
        while (!data->Eof()) {
            if (BuildTerminated()) break;
            Add(d);
            if (d->PrintIfSubsetEmpty) Flush();
            bool printed = true;
            if (depth_ > level) {
                Print(level + 1);
                if (!pending_.empty()) {
                    // The inner level printed no record.
                    if (d->PrintIfSubsetEmpty) {
                        Flush();
                    } else {
                        pending_.pop_back();
                        printed = false;
                    }
                }
            } else {
                Flush();
            }
            CurrentObject = d->BandObject;
            data->Next();
            if (d->FirstGroup) {
                if (TfrBand* changed = ChangedGroup(*d)) ChangeGroups(*d, *changed);
            }
            if (recording) {
                page_.RecordPlayItem(d, 2);
            } else if (printed) {
                ++page_.RecordNumber;
                ++d->LineThroughNumber;
                ++d->LineNumber;
                if (!data->Eof() && d->FormNewPage && d->Visible) page_.NewPage();
            }
            if (BuildTerminated()) break;
        }
        if (pending_.empty()) {
            page_.ShowBand(d->Footer);
        } else {
            pending_.pop_back();  // the level printed nothing: no footer either
        }
    }
}

}  // namespace

void TfrPage::ShowBand(TfrBand* band) {
    if (!band) return;
    if (Recording) {
        RecordPlayItem(band, 0);
    } else {
        band->PrintBand();
    }
}

void TfrPage::ShowBandByName(const std::string& name) {
    const CodePage& codePage = CodePage::ansi();
    for (const TfrBandHandle& slot : BandSlots) {
        for (TfrBand* band = slot.get(); band; band = band->NextBand.get()) {
            if (!band->BandObject || !codePage.sameText(band->BandObject->Name, name)) continue;
            // Printed at once, also while the page records. A band showing itself from its own
            // script would never end.
            if (!band->Printing) band->PrintBand();
            return;
        }
    }
}

void TfrPage::RecordPlayItem(TfrBand* band, std::uint8_t action) {
    PlayList.push_back({band, action});
}

void TfrPage::ClearPlayList() {
    PlayList.clear();
}

bool TfrPage::ReplayPlayList() {
    while (PlayPosition >= 0 && PlayPosition < static_cast<std::int32_t>(PlayList.size())) {
        const TfrPlayItem item = PlayList[static_cast<std::size_t>(PlayPosition)];
        TfrBand& band = *item.Band;
        switch (item.Action) {
            case 0:
                if (ResumeBand) {
                    ResumeBand->ContinueSubReports();
                    if (ResumeBand) return true;
                } else if (band.PrintBand()) {
                    return true;
                }
                break;
            case 1:
                if (band.DataSet) band.DataSet->First();
                ResetBandCounter(&band, 1);
                break;
            case 2:
                if (band.DataSet) band.DataSet->Next();
                ++RecordNumber;
                ++band.LineThroughNumber;
                ++band.LineNumber;
                break;
            default:
                break;
        }
        ++PlayPosition;
    }
    return false;
}

void TfrPage::ResetBandCounter(TfrBand* band, std::int32_t number) {
    band->LineNumber = number;
    // Suppress prints the next value again.
    for (TfrView* object : band->BandObjects) {
        if (auto* memo = dynamic_cast<TfrMemoView*>(object)) memo->LastText.clear();
    }
}

void TfrPage::BuildPage() {
    // Only a page prepared for the build has its bands.
    if (!BandSlots[kBandNone]) return;
    TfrReport* report = CurrentReport;
    const bool manual = report && report->OnManualBuild;
    if (report && !report->PrintIfEmpty) {
        // Only a page without master data counts as empty; data that fails stops the build.
        bool empty = true;
        TfrBand* master = BandSlots[kBandMasterData].get();
        if (master && master->DataSet) {
            try {
                master->DataSet->First();
                empty = master->DataSet->Eof();
            } catch (const Exception& error) {
                CurrentObject = master->BandObject;
                RecordCalculationError(error);
            }
        }
        if (empty) {
            if (ContinueOnPreviousPage) ++BuildPageIndex;
            return;
        }
    }
    SummaryInProgress = 0;
    if (!Recording) {
        RunScript(ScriptLines);
        TfrEMFPages& pages = PreparedPages();
        // Nothing built yet to continue on, or the previous page is full: a new page.
        const bool nothingBuilt = BuildPageIndex < 0 || BuildPageIndex >= pages.PageCount();
        if (ContinueOnPreviousPage && (nothingBuilt || LastPagePositionY == LastPageBottom)) {
            ContinueOnPreviousPage = 0;
            LastPageFooterPrinted = 0;
            BuildPageIndex = pages.PageCount();
        }
        BottomLimit =
            ContinueOnPreviousPage && LastPageFooterPrinted ? LastPageBottom : ContentBottom();
        ColumnIndex = 0;
        ShiftX = ContentLeft();
        if (!ContinueOnPreviousPage) {
            AppendPreparedPage(*this);
            PositionY = ContentTop();
            ShowBand(BandSlots[kBandOverlay].get());
            ShowBand(BandSlots[kBandNone].get());
            BodyTop = PositionY;
        } else {
            PositionY = LastPagePositionY;
            BodyTop = std::numeric_limits<std::int32_t>::min();
        }
        const std::int32_t index = BuildPageIndex;
        if (!manual) ShowBand(BandSlots[kBandReportTitle].get());
        if (BuildPageIndex == index) {
            TfrBand* header = BandSlots[kBandPageHeader].get();
            if (BandInUse(header) && (header->Flags & kBandOnFirstPage)) ShowBand(header);
            ShowBand(BandSlots[kBandColumnHeader].get());
        }
    }
    if (!manual) {
        try {
            DataLevels(*this).Print(1);
        } catch (const Exception& error) {
            // A data set that fails, or a group condition that cannot be calculated, stops
            // the build; the page still ends as every stopped page does.
            RecordCalculationError(error);
        }
    }
    if (!Recording) {
        if (manual) {
            report->OnManualBuild(this);
        } else {
            SummaryInProgress = 1;
            ShowBand(BandSlots[kBandColumnFooter].get());
            // The summary fits as long as it fits above the bottom: the column footer has
            // printed already.
            TfrBand& columnFooter = *BandSlots[kBandColumnFooter];
            const Restore<std::int32_t> footerHeight(columnFooter.Height);
            columnFooter.Height = 0;
            ShowBand(BandSlots[kBandReportSummary].get());
        }
        SummaryInProgress = 0;
        LastPagePositionY = PositionY;
        LastPageBottom = BottomLimit;
        // A page that ended in a later page column counts as full.
        if (ColumnIndex > 0) LastPagePositionY = ContentBottom();
        ColumnIndex = 0;
        ShiftX = ContentLeft();
        const std::int32_t index = BuildPageIndex;
        LastPageFooterPrinted = 0;
        TfrBand* footer = BandSlots[kBandPageFooter].get();
        if (!manual && footer &&
            ((index == 0 && (footer->Flags & kBandOnFirstPage)) ||
             (footer->Flags & kBandOnLastPage))) {
            const Restore<std::uint16_t> flags(footer->Flags);
            footer->Flags |= kBandOnFirstPage;
            LastPageFooterPrinted = BandInUse(footer) ? 1 : 0;
            if (LastPageFooterPrinted) PrintPageFooters();
        }
        NotifyEndPage(BuildPageIndex);
        BuildPageIndex = index + 1;
    }
    PreviousBand = nullptr;
}

void TfrPage::NewPage() {
    // The page's headers and footers print once per page, whatever their height.
    BlockBreaks blocked(*this);
    if (CurrentReport) CurrentReport->NotifyProgress(BuildPageIndex + 1);
    if (!SummaryInProgress) ShowBand(BandSlots[kBandColumnFooter].get());
    PrintPageFooters();
    BottomLimit = ContentBottom();
    AppendPreparedPage(*this);
    ContinueOnPreviousPage = 0;
    ShowBand(BandSlots[kBandOverlay].get());
    PositionY = ContentTop();
    ShowBand(BandSlots[kBandPageHeader].get());
    ShowBand(BandSlots[kBandColumnHeader].get());
    BodyTop = PositionY;
}

void TfrPage::NewColumn(TfrBand* band) {
    BlockBreaks blocked(*this);
    if (ColumnIndex < Columns - 1) {
        ShowBand(BandSlots[kBandColumnFooter].get());
        ++ColumnIndex;
        ShiftX = static_cast<std::int32_t>(std::clamp<std::int64_t>(
            std::int64_t{ShiftX} + ColumnWidth + ColumnGap, INT32_MIN, INT32_MAX));
        PositionY = ColumnTop;
        ShowBand(BandSlots[kBandColumnHeader].get());
    } else {
        NewPage();
    }
    for (TfrBand* header = BandSlots[kBandGroupHeader].get(); header && header != band;
         header = header->NextBand.get()) {
        header->KeepAggregates = 1;
        if ((header->Flags & kBandRepeatHeader) && !SummaryInProgress) ShowBand(header);
        header->KeepAggregates = 0;
    }
    if (band &&
        (band->BandType == kBandMasterData || band->BandType == kBandDetailData ||
         band->BandType == kBandSubDetailData) &&
        band->Header && (band->Header->Flags & kBandRepeatHeader)) {
        ShowBand(band->Header);
    }
    BodyTop = PositionY;
}

void TfrPage::PrintPageFooters() {
    BlockBreaks blocked(*this);
    ColumnIndex = 0;
    ShiftX = ContentLeft();
    TfrEMFPages& pages = PreparedPages();
    TfrBand* footer = BandSlots[kBandPageFooter].get();
    if (BuildPageIndex != 0 || (footer && (footer->Flags & kBandOnFirstPage))) {
        while (BuildPageIndex < pages.PageCount()) {
            if (!(ContinueOnPreviousPage && LastPageFooterPrinted)) {
                NotifyEndPage(BuildPageIndex);
                ShowBand(footer);
            }
            ++BuildPageIndex;
        }
    }
    BuildPageIndex = pages.PageCount();
}

}  // namespace fr
