// A band that may be split across pages prints what fits on the page, and the rest, moved
// up by the room it had, on the next page; a text crossing the page's bottom prints the lines
// that fit and goes on with the rest.
#include <algorithm>

#include "building/TfrBand.h"
#include "document/CurrentState.h"
#include "document/TfrBandView.h"
#include "document/TfrMemoView.h"
#include "document/TfrPage.h"
#include "document/TfrReport.h"

namespace fr {
void TfrBand::SplitBand() {
    TfrPage& page = *Page;
    // A band that does not stretch was not measured: the lines to split are laid out now, so
    // that they are this record's.
    if (!HeightsSaved) MeasureObjects(false);
    for (TfrView* object : BandObjects) {
        object->Selected = 1;  // not printed completely yet
        object->PrintAtEnd = 0;
        object->SplitSaved = {object->Left, object->Top, object->Width, object->Height};
        if (object->BandAlign == baBottom)
            object->Top = saturate32(std::int64_t{StretchedHeight} - object->Height);
        // Nothing starts above the band: such an object would never be reached.
        object->Top = std::max(object->Top, 0);
    }
    const TfrBand* columnFooter = page.BandSlots[kBandColumnFooter].get();
    const std::int64_t footerHeight = columnFooter ? columnFooter->Height : 0;

    if (!CheckPageEnd(Top, PrintedHeight, true)) {
        PrintObjects();
    } else {
        std::int64_t bottom = 0;
        bool pending = false;
        do {
            // On a fresh page or column an object gets all the room there is: one that
            // cannot use it is printed cut, or dropped, instead of waiting for ever.
            const bool fresh = page.PositionY <= page.BodyTop;
            const std::int64_t limit = std::int64_t{page.BottomLimit} - footerHeight - Top - 2;
            bottom = 0;
            // Prints an object at the band's top cut at the page's bottom; it is done then.
            auto printCut = [&](TfrView* object) {
                const std::int32_t saved = object->Height;
                object->Height = saturate32(limit);
                CurrentObject = object;
                PrintObject(object);
                object->Height = saved;
                object->Selected = 0;
                bottom = std::max(bottom, limit);
            };
            if (fresh && limit <= 0) {
                for (TfrView* object : BandObjects)
                    object->Selected = 0;
                break;
            }
            for (TfrView* object : BandObjects) {
                if (!object->Selected) continue;
                auto* stretchable = object->AsStretcheable();
                auto* memo = dynamic_cast<TfrMemoView*>(object);
                const std::int64_t top = object->Top;
                const std::int64_t height = object->Height;
                if (top >= 0 && top < limit) {
                    if (top + height < limit) {
                        bottom = std::max(bottom, top + height);
                        CurrentObject = object;
                        PrintObject(object);
                        object->Selected = 0;
                    } else if (stretchable) {
                        const std::int32_t saved = object->Height;
                        object->Height = saturate32(limit - top + 1);
                        const std::int32_t r = stretchable->RemainderHeight();
                        const std::int32_t m = stretchable->MinimumHeight();
                        if (m < object->Height) {
                            stretchable->LayoutMode = 2;
                            CurrentObject = object;
                            PrintObject(object);
                            object->Height = saved;
                            PushDownObjects(object, r);
                            object->Height = saturate32(std::int64_t{object->Height} + r);
                        } else {
                            object->Height = saved;
                            // Not one line fits a whole page: printed as far as it goes.
                            if (fresh && top == 0) printCut(object);
                        }
                    } else if (fresh && top == 0) {
                        printCut(object);  // taller than a whole page
                    } else {
                        object->Top = saturate32(limit);  // the next page takes it whole
                    }
                } else if (top < 0 && top + height >= 0 && stretchable) {
                    // The rest of an object begun on an earlier page.
                    if (top + height < limit) {
                        object->Height = saturate32(top + height);
                        object->Top = 0;
                        bottom = std::max<std::int64_t>(bottom, object->Height);
                        stretchable->LayoutMode = 2;
                        CurrentObject = object;
                        object->Selected = 0;
                        if (object->Flags & kFlagStretched) {
                            object->PrintAtEnd = 1;
                        } else {
                            PrintObject(object);
                        }
                    } else {
                        const std::int32_t savedTop = object->Top;
                        const std::int32_t savedHeight = object->Height;
                        object->Top = 0;
                        object->Height = saturate32(limit);
                        const std::int32_t r = stretchable->RemainderHeight();
                        stretchable->LayoutMode = 2;
                        PrintObject(object);
                        object->Top = savedTop;
                        object->Height = savedHeight;
                        PushDownObjects(object, r);
                        object->Height = saturate32(std::int64_t{object->Height} + r);
                        // A line taller than a whole page never prints: the rest is dropped.
                        if (fresh && memo && memo->LinesPainted == 0) object->Selected = 0;
                    }
                }
            }
            pending = false;
            for (TfrView* object : BandObjects) {
                if (!object->Selected) continue;
                pending = true;
                object->Top = saturate32(object->Top - limit);
            }
            // The rest goes to the next column or page, however fresh this one is.
            if (pending) page.NewColumn(this);
            Top = page.PositionY;
        } while (pending && !BuildTerminated());
        PrintedHeight = saturate32(bottom);
    }
    for (TfrView* object : BandObjects) {
        if (object->PrintAtEnd) {
            object->Height = PrintedHeight;
            PrintObject(object);
        }
        object->Top = object->SplitSaved.Top;
        object->Height = object->SplitSaved.Height;
    }
    page.PositionY = saturate32(std::int64_t{page.PositionY} + PrintedHeight);
}

void TfrBand::PushDownObjects(TfrView* object, std::int32_t distance) {
    const std::int64_t below = std::int64_t{object->Top} + object->Height;
    const std::int64_t right = std::int64_t{object->Left} + object->Width;
    for (TfrView* other : BandObjects) {
        if (other == object) continue;
        if (other->Top >= below && other->Left >= object->Left && other->Left <= right)
            other->Top = saturate32(std::int64_t{other->Top} + distance);
    }
}

}  // namespace fr
#include "platform/Rounding.h"
