// Printing one band: its events and script, the breaks it asked for, the test whether it fits,
// stretching, band columns and the output of its objects into the prepared page.
#include <algorithm>

#include "building/CalculationError.h"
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

// Bands that stay where they are: the page footer at the bottom, the overlay and the objects
// outside every band at their page positions.
bool Moves(std::uint8_t type) {
    return type != kBandPageFooter && type != kBandOverlay && type != kBandNone;
}

std::int32_t ColumnFooterHeight(const TfrPage& page) {
    const TfrBand* footer = page.BandSlots[kBandColumnFooter].get();
    return footer ? footer->Height : 0;
}

// The page's print position is where the body of a fresh page or column starts (or its
// headers and footers are printing): a band that does not fit there fits nowhere.
bool AtFreshTop(const TfrPage& page) {
    return page.BreaksBlocked || page.PositionY <= page.BodyTop;
}

}  // namespace

bool TfrBand::PrintBand() {
    bool result = false;
    const Restore<std::uint8_t> printing(Printing);
    Printing = 1;
    CurrentObject = BandObject;
    CurrentBand = this;
    StretchedHeight = -1;
    PendingPages = 0;
    PendingColumns = 0;
    CutAtBottom = 0;
    HeightsSaved = 0;
    TfrReport* report = CurrentReport;
    TfrPage& page = *Page;
    if (report && report->OnBeginBand) report->OnBeginBand(this);

    // A row of band columns of another band ends: the print goes on below it. The row ends
    // once; the bands after this one that draw nothing must not move down again.
    TfrBand* previous = page.PreviousBand;
    if (previous && previous != this && page.BandInUse(previous) && previous->BandColumn > 1) {
        page.ShiftX = previous->BandColumnStart;
        page.PositionY = saturate32(std::int64_t{page.PositionY} + previous->Height);
        previous->BandColumn = 1;
    }

    KeepPositionY = 0;
    if (!SkipScriptOnce) {
        CurrentObject = BandObject;
        RunPreparedScript(ScriptLines);
    }
    SkipScriptOnce = 0;
    const std::int32_t y = page.PositionY;
    if (report && report->Terminated) return false;

    // Headers and footers printing for a page change make none themselves.
    if (!page.BreaksBlocked) {
        for (std::int32_t i = 0; i < PendingPages && !BuildTerminated(); ++i) {
            page.ColumnIndex = page.Columns - 1;
            page.NewColumn(this);
        }
        for (std::int32_t i = 0; i < PendingColumns && !BuildTerminated(); ++i)
            page.NewColumn(this);
    }
    if (KeepPositionY) page.PositionY = y;

    if (Visible) {
        if (BandType == kBandColumnHeader) page.ColumnTop = page.PositionY;
        if (BandType == kBandPageFooter) Top = page.BottomLimit;
        if (page.BandInUse(this)) {
            StretchedHeight = Height;
            if (BandType != kBandPageFooter && BandType != kBandOverlay &&
                BandType != kBandColumnFooter && BandType != kBandNone) {
                const std::int32_t h = BandHeight();
                if (std::int64_t{page.PositionY} + h > page.BottomLimit && !Breaked) {
                    if (page.SubReportPage) {
                        // The enclosing sub-report makes the new page and prints it again;
                        // at the top of a fresh one it never will.
                        if (page.PositionY <= page.BodyTop) {
                            CurrentObject = BandObject;
                            RecordCalculationError(Exception(
                                "The band " + Name + " of a sub-report is taller than its page"));
                        }
                        return true;
                    }
                    result = true;
                    CheckPageEnd(0, 10000, false);
                }
            }
            Completed = 1;
            if (IsDataBand(BandType) && DataSet && NextBand && !NextBand->DataSet) {
                for (TfrBand* part = this; part; part = part->NextBand.get()) {
                    part->CutAtBottom = CutAtBottom;
                    part->DrawBand();
                }
            } else {
                DrawBand();
                if (Child) Child->PrintBand();
                if (BandType != kBandMasterData && BandType != kBandDetailData &&
                    BandType != kBandSubDetailData && BandType != kBandGroupHeader && FormNewPage &&
                    Visible && !page.BreaksBlocked && !BuildTerminated()) {
                    page.NewPage();
                }
            }
            if (!Completed) result = true;
        }
    } else {
        if (Child && PrintChildIfInvisible) Child->PrintBand();
        if (IsDataBand(BandType)) AccumulateAggregates();
    }

    if (!KeepAggregates) {
        const bool lastPage = OuterReport && OuterReport->EMFPages &&
                              OuterReport->EMFPages->PageCount() - 1 == BuildPageIndex;
        if (BandType != kBandPageFooter || lastPage) ResetAggregates();
    }
    if (report && report->OnEndBand) report->OnEndBand(this);
    return result;
}

void TfrBand::DrawBand() {
    TfrPage& page = *Page;
    if (!page.BandInUse(this)) return;
    const std::int32_t saved = Top;
    const bool moving = Moves(BandType);
    if (moving) Top = page.PositionY;
    // Headers and footers printing for a page change cannot split across pages.
    if (Breaked && page.BreaksBlocked) CutAtBottom = 1;
    const bool split = Breaked && !CutAtBottom;
    const std::int32_t startY = page.PositionY;
    bool subs = false;
    if (Stretched) {
        const std::int32_t h = StretchedHeight;
        StretchObjects(h);
        PrintedHeight = h;
        if (!Breaked && !CutAtBottom) CheckPageEnd(Top, h, false);
        if (moving) Top = page.PositionY;
        if (split) {
            SplitBand();
        } else {
            subs = PrintObjects();
            if (HasCrossObjects()) PrintCrossCells();
        }
        RestoreObjectHeights();
        if (!split && !subs && moving)
            page.PositionY = saturate32(std::int64_t{page.PositionY} + h);
    } else {
        if (moving) {
            if (!Breaked && !CutAtBottom) CheckPageEnd(Top, Height, false);
            Top = page.PositionY;
        }
        if (split) {
            PrintedHeight = StretchedHeight;
            SplitBand();
        } else {
            subs = PrintObjects();
            if (HasCrossObjects()) PrintCrossCells();
            if (moving && !subs) page.PositionY = saturate32(std::int64_t{page.PositionY} + Height);
        }
    }
    if (CutAtBottom && moving) {
        // What was cut off takes no room.
        const std::int32_t limit =
            saturate32(std::int64_t{page.BottomLimit} - ColumnFooterHeight(page));
        if (page.PositionY > limit) page.PositionY = std::max(limit, startY);
    }

    // Band columns: the next record goes beside this one until the row is full.
    if (page.PreviousBand != this) BandColumn = 1;
    page.PreviousBand = this;
    if (BandObject && BandObject->Columns > 1 && BandObject->NewColumnAfter == 1) {
        if (BandColumn == 1) BandColumnStart = page.ShiftX;
        ++BandColumn;
        if (BandColumn > BandObject->Columns) {
            page.ShiftX = BandColumnStart;
            BandColumn = 1;
        } else {
            page.ShiftX = saturate32(
                (std::int64_t{BandObject->ColumnWidth} + BandObject->ColumnGap) * (BandColumn - 1) +
                BandColumnStart);
            page.PositionY = saturate32(std::int64_t{page.PositionY} - StretchedHeight);
        }
    }
    Top = saved;
    if (IsDataBand(BandType)) AccumulateAggregates();
}

bool TfrBand::CheckPageEnd(std::int32_t top, std::int32_t height, bool noNewColumn) {
    if (BandType == kBandColumnFooter) return false;
    const TfrPage& page = *Page;
    if (std::int64_t{top} + height + ColumnFooterHeight(page) <= page.BottomLimit) return false;
    if (!noNewColumn) {
        if (AtFreshTop(*Page)) {
            // A fresh page or column has no more room than this one, and a page change
            // while the page's headers or footers print would print them again without
            // end: the band prints here, cut at the bottom.
            CutAtBottom = 1;
            return false;
        }
        Page->NewColumn(this);
    }
    return true;
}

bool TfrBand::PrintObjects() {
    for (std::size_t i = 0; i < BandObjects.size(); ++i) {
        TfrView* object = BandObjects[i];
        if (object->ObjectType == kSubReportObject && object->Visible) {
            // The objects after it are sub-report objects too.
            FirstSubReport = static_cast<std::int32_t>(i);
            TfrPage& page = *Page;
            const std::int64_t bottom = std::int64_t{page.PositionY} + Height;
            const std::int32_t index = BuildPageIndex;
            StartSubReports();
            ContinueSubReports();
            if (BuildPageIndex == index && bottom > page.PositionY)
                page.PositionY = saturate32(bottom);
            CurrentPage = Page;
            return true;
        }
        PrintObject(object);
        if (BuildTerminated()) break;
    }
    return false;
}

void TfrBand::PrintObject(TfrView* object) {
    TfrPage& page = *Page;
    CurrentPage = Page;
    CurrentBand = this;
    if (object->OwnerBand != this) return;  // its cross cells print it
    auto* memo = dynamic_cast<TfrMemoView*>(object);
    try {
        if (Breaked || !DrawingSuppressed) {
            Restore<std::int32_t> left(object->Left);
            Restore<std::int32_t> top(object->Top);
            Restore<std::int32_t> height(object->Height);
            object->Left = saturate32(std::int64_t{object->Left} + page.ShiftX -
                                      page.ContentLeft() + page.ContentShift());
            object->Top = saturate32(std::int64_t{object->Top} + Top);
            if (CutAtBottom) {
                // Nothing below the page's bottom is printed.
                const std::int64_t limit =
                    std::int64_t{page.BottomLimit} - ColumnFooterHeight(page);
                if (object->Top >= limit) return;
                if (std::int64_t{object->Top} + object->Height > limit)
                    object->Height = saturate32(limit - object->Top);
            }
            TfrEMFPages& pages = *OuterReport->EMFPages;
            MemoryStream& stream = pages.PreparedPageAt(BuildPageIndex).PageStream;
            stream.seek(0, SeekOrigin::End);
            object->EmitRecord(stream);
        } else if (!memo || memo->LayoutMode == 0) {
            // Counting pages only: the script still runs.
            CurrentObject = object;
            RunPreparedScript(object->ScriptLines);
        }
        if (memo && memo->LayoutMode <= 1 && (Breaked || !DrawingSuppressed)) RunPrintHooks();
    } catch (const Exception& error) {
        CurrentObject = object;
        RecordCalculationError(error);
    }
}

}  // namespace fr
