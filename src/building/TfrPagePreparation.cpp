// Preparing a template page for a build: a dialog page shows its window; a report page gets a
// band for every band object and gives every object to the band whose strip holds it, links
// headers, footers, groups, child bands and cross data sources, and lets its aggregate calls
// register their accumulators. Links that would print without end are refused here.
#include <QApplication>
#include <QScreen>
#include <algorithm>
#include <unordered_set>

#include "building/CalculationError.h"
#include "building/DataAccess.h"
#include "building/TAggregateFunctionsSplitter.h"
#include "building/TfrBand.h"
#include "building/TfrDataDictionary.h"
#include "building/TfrDialogForm.h"
#include "document/CurrentState.h"
#include "document/ReportProgressWindow.h"
#include "document/TfrBandView.h"
#include "document/TfrControl.h"
#include "document/TfrGlobals.h"
#include "document/TfrMemoView.h"
#include "document/TfrPage.h"
#include "document/TfrPages.h"
#include "document/TfrReport.h"
#include "document/TfrSubReportView.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/data/DataSet.h"
#include "platform/gdi/Color.h"
#include "platform/script/TfrInterpretator.h"
#include "platform/script/TfrParser.h"

namespace fr {
namespace {

// False without an outer report and in a single-pass report, so such a build goes through the full
// preparation just as a counting pass does.
bool FinalPassOfTwo() {
    return OuterReport && OuterReport->DoublePass && OuterReport->FinalPass;
}

// Not the opposite of FinalPassOfTwo: in a single-pass report both are false, and FinishBuild then
// frees the bands at once.
bool CountingPass() {
    return OuterReport && OuterReport->DoublePass && !OuterReport->FinalPass;
}

// Every band of the page, chain by chain.
template <typename Visit>
void ForEachBand(TfrPage& page, int firstType, int lastType, Visit visit) {
    // Both type bounds are inclusive. A type whose slot is empty is passed over.
    for (int type = firstType; type <= lastType; ++type) {
        for (TfrBand* band = page.BandSlots[type].get(); band; band = band->NextBand.get())
            visit(*band);
    }
}

// A calculation error that names the object it concerns.
void RecordErrorOf(TfrView* object, const std::exception& error) {
    // CurrentObject is set first so that the recorded error names this object; it stays current
    // after the return.
    CurrentObject = object;
    RecordCalculationError(error);
}

// The index of page among CurrentReport's template pages; -1 when it is none of them.
int TemplateIndexOf(const TfrPage& page) {
    if (!CurrentReport) return -1;
    const auto& pages = CurrentReport->Pages->PageList;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].get() == &page) return static_cast<int>(i);
    }
    return -1;
}

// Whether the sub-report objects of the template page at index lead, through the pages they
// name, to the page at target.
bool SubReportsReach(int index, int target) {
    // CurrentReport must be set and index must be in range. The caller checks the range, and it
    // asks only when TemplateIndexOf has found the page, which needs CurrentReport.
    const TfrPages& pages = *CurrentReport->Pages;
    std::vector<int> stack{index};
    std::unordered_set<int> seen;
    while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        // Tested before the seen check, so a start equal to the target counts as reached. If page
        // 1 names page 2 and page 2 names page 0, a call with (1, 0) visits 1, 2, 0 and returns
        // true.
        if (at == target) return true;
        // Pages that name each other in a ring without the target would otherwise be pushed
        // forever.
        if (!seen.insert(at).second) continue;
        for (const auto& object : pages.PageAt(at).ObjectList) {
            const auto* subReport = dynamic_cast<const TfrSubReportView*>(object.get());
            if (subReport && subReport->PageIndex >= 0 && subReport->PageIndex < pages.PageCount())
                stack.push_back(subReport->PageIndex);
        }
    }
    return false;
}

void PrepareScriptInPlace(TfrView& object) {
    if (object.ScriptLines.empty() || !ScriptInterpreter) return;
    ScriptInterpreter->Prepare(object.ScriptLines, object.ScriptLines, *ScratchLines);
}

// The band takes the settings of its band object.
void TakeBandObject(TfrBand& band, TfrBandView& view) {
    // DistributeObjects prepares the scripts of all objects before it calls this, so the band
    // copies lines that have already been through PrepareScriptInPlace.
    band.ScriptLines.assign(view.ScriptLines);
    band.BandObject = &view;
    band.Flags = view.Flags;
    band.Visible = view.Visible != 0 ? 1 : 0;
    band.Name = view.Name;
    // The way back from a band object to its band. Child bands and groups are named by object, and
    // their links are found through this pointer.
    view.OwnerBand = &band;
    // A data source that cannot be set is recorded against the band object, and the band stays in
    // the layout with its other settings.
    try {
        band.SetDataSource(view.FormatText);
    } catch (const Exception& error) {
        RecordErrorOf(&view, error);
    }
}

bool IsCrossType(int type) {
    return type == kBandCrossHeader || type == kBandCrossData || type == kBandCrossFooter;
}

}  // namespace

// The none band has no band object, so holding objects is what makes it count. For any other type,
// true means that BandObject is set and may be dereferenced.
bool TfrPage::BandInUse(const TfrBand* band) const {
    if (!band) return false;
    return band->BandObject || (band->BandType == kBandNone && !band->BandObjects.empty());
}

void TfrPage::PrepareForBuild() {
    if (FinalPassOfTwo()) {
        // The bands of the counting pass serve again: only their data starts anew.
        if (Type == 1) return;
        // Distribution must not run a second time here: it turns the Left and Top of objects into
        // offsets within their band, and another run would subtract the band position again.
        ForEachBand(*this, 0, kBandTypeCount - 1, [](TfrBand& band) {
            if (band.DataSet) band.DataSet->First();
        });
        return;
    }
    if (Type == 1) {
        CurrentPage = this;
        // Windows need a widget application; without one no window is made.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            PageForm.reset(new TfrDialogForm);
        bool any = false;
        for (const auto& owned : ObjectList) {
            owned->OwnerPage = this;
            // A dialog page shows window controls only.
            auto* control = dynamic_cast<TfrControl*>(owned.get());
            if (!control) continue;
            if (PageForm) control->AttachToDialog(*PageForm);
            control->AssignProperty("Visible", Variant(control->Visible != 0));
            any = true;
        }
        // Without a control, or with the page hidden, no window opens and the page script alone
        // runs.
        if (any && Visible) {
            if (!PageForm) throw Exception("A dialog page cannot be shown without a window system");
            auto& form = static_cast<TfrDialogForm&>(*PageForm);
            QWidget* progress = dynamic_cast<QWidget*>(ProgressWindow);
            // Remembered so that a progress window that was already hidden is not brought up after
            // the dialog closes.
            const bool progressShown = progress && progress->isVisible();
            if (progress) progress->hide();
            const CodePage& codePage = CodePage::ansi();
            form.setWindowTitle(codePage.toUnicode(Caption));
            QPalette palette = form.palette();
            palette.setColor(QPalette::Window, toQColor(Color));
            form.setPalette(palette);
            form.setAutoFillBackground(true);
            if (BorderStyle == 2) {
                form.resize(Width, Height);
            } else {
                form.setFixedSize(Width, Height);
            }
            QScreen* screen = QGuiApplication::primaryScreen();
            // The size has to be set before this, since centring uses the form's own rectangle. An
            // available area of 1920 by 1040 at the origin has its centre at (959, 519), a 400 by
            // 300 form at (199, 149), so the form moves to (760, 370). Without a screen it falls
            // back to Left and Top.
            if (Position == 4 && screen) {
                form.move(screen->availableGeometry().center() - form.rect().center());
            } else {
                form.move(Left, Top);
            }
            form.ConnectModalButtons();
            // The page script runs once, before the window shows; it may answer for it.
            RunDialogScript();
            // A result set by the script stands and the window is not opened. In that case
            // DialogCancelled is written either way; after exec it is only raised, on cancel, and
            // otherwise keeps its value.
            if (form.result() != mrNone) {
                DialogCancelled = form.result() == mrCancel ? 1 : 0;
            } else if (form.exec() == mrCancel) {
                DialogCancelled = 1;
            }
            if (progress) progress->setVisible(progressShown);
        } else {
            RunScript(ScriptLines);
        }
    } else {
        for (int type = 0; type < kBandTypeCount; ++type)
            BandSlots[type].reset(new TfrBand(static_cast<std::uint8_t>(type), this));
        DistributeObjects();
        RecordNumber = 1;
        ColumnNumber = 1;
    }
    // Reached only when nothing above has thrown. FinishBuild does its clean-up on this mark,
    // which also survives from the counting pass into the final one.
    BuildReady = 1;
}

// An error in the script is recorded and goes no further, so the caller still reads the form's
// result and may open the window.
void TfrPage::RunDialogScript() {
    try {
        RunScript(ScriptLines);
    } catch (const Exception& error) {
        RecordCalculationError(error);
    }
}

void TfrPage::FinishBuild() {
    if (CountingPass()) return;  // the bands serve the final pass
    if (BuildReady) {
        if (Type == 1) {
            // The controls live on the window; the template is read anew after the build.
            ClearObjects();
            // The window goes after the objects, because their controls are attached to it.
            PageForm.reset();
        } else {
            // The plain pointers to bands are cleared before the slots are emptied. Each slot owns
            // its whole chain, so they would otherwise point at destroyed bands.
            PreviousBand = nullptr;
            ResumeBand = nullptr;
            ClearPlayList();
            CurrentBand = nullptr;
            AggregateDataBand = nullptr;
            for (TfrBandHandle& slot : BandSlots)
                slot.reset();
        }
    }
    BuildReady = 0;
}

// Selected means "still to be placed" here. Cross bands claim objects by setting OwnerBand but
// leave the mark, horizontal bands take marked objects and clear it, and the none band gets the
// rest. The links between bands come last, because they need the finished chains and the OwnerBand
// of every band object.
void TfrPage::DistributeObjects() {
    // With -1, for a page outside the report, the test for a sub-report that leads back to this
    // page is not made.
    const int pageIndex = TemplateIndexOf(*this);
    for (const auto& owned : ObjectList) {
        TfrView* object = owned.get();
        object->Compact = 1;
        if (auto* memo = dynamic_cast<TfrMemoView*>(object); memo && ExpressionParser)
            memo->HighlightCondition = ExpressionParser->Prepare(memo->HighlightCondition);
        if ((object->Flags & kFlagPrintHook) && PrintHookList) PrintHookList->push_back(object);
        // Band objects start unmarked, which keeps them out of every BandObjects list.
        object->Selected = object->ObjectType != kBandObject ? 1 : 0;
        // Strips tell objects claimed by a cross band from free ones by this pointer, so it has to
        // start empty.
        object->OwnerBand = nullptr;
        try {
            PrepareScriptInPlace(*object);
        } catch (const Exception& error) {
            RecordErrorOf(object, error);
        }
        if (auto* subReport = dynamic_cast<TfrSubReportView*>(object)) {
            const TfrPages& pages = *CurrentReport->Pages;
            const int target = subReport->PageIndex;
            if (target < 0 || target >= pages.PageCount()) {
                object->Selected = 0;  // names no page: it prints nothing
            } else if (target == pageIndex ||
                       (pageIndex >= 0 && SubReportsReach(target, pageIndex))) {
                // Unmarked, the sub-report enters no band, which is what breaks the endless
                // printing.
                object->Selected = 0;
                RecordErrorOf(object, Exception("The sub-report " + subReport->Name +
                                                " prints the page that holds it"));
            } else {
                // The target page reads this in its own distribution, where it switches off
                // FormNewPage and Breaked for its bands.
                pages.PageAt(target).SubReportPage = 1;
            }
        }
    }

    // Cross bands: vertical strips; their objects go to a horizontal band too.
    bool anyCross = false;
    for (const auto& owned : ObjectList) {
        auto* view = dynamic_cast<TfrBandView*>(owned.get());
        if (!view || !IsCrossType(view->BandType())) continue;
        // Cross types have no chain: if two band objects share a type, the later one in ObjectList
        // sets the band.
        TfrBand& band = *BandSlots[view->BandType()];
        band.Left = view->Left;
        band.Width = view->Width;
        TakeBandObject(band, *view);
        anyCross = true;
    }
    if (anyCross) {
        for (int type : {kBandCrossHeader, kBandCrossData, kBandCrossFooter}) {
            TfrBand& band = *BandSlots[type];
            if (!band.BandObject) continue;
            for (const auto& owned : ObjectList) {
                TfrView* object = owned.get();
                // The object must lie wholly between the side edges, which count as inside. For a
                // band at Left 100 with Width 50, an object at 110 with Width 40 ends at 150 and
                // belongs; with Width 41 it does not. The sums are 64-bit so that large
                // coordinates cannot overflow.
                if (!object->Selected || object->Left < band.Left ||
                    std::int64_t{object->Left} + object->Width >
                        std::int64_t{band.Left} + band.Width)
                    continue;
                object->Left -= band.Left;
                // Selected is left set on purpose: the object still has to be taken by the
                // horizontal band that crosses this strip.
                object->OwnerBand = &band;
                band.BandObjects.push_back(object);
            }
        }
    }

    // Horizontal bands, chained by type in the order of their Top.
    for (int type = 0; type < kBandNone; ++type) {
        if (IsCrossType(type)) continue;
        std::vector<std::unique_ptr<TfrBand>> chain;
        // The default band from the slot heads the chain. The first band object fills it and
        // further ones add bands, so a type without band objects keeps one band whose BandObject
        // is null.
        chain.emplace_back(BandSlots[type].release());
        bool first = true;
        for (const auto& owned : ObjectList) {
            auto* view = dynamic_cast<TfrBandView*>(owned.get());
            if (!view || view->FrameTyp != type) continue;
            if (!first)
                chain.push_back(std::make_unique<TfrBand>(static_cast<std::uint8_t>(type), this));
            first = false;
            TfrBand& band = *chain.back();
            band.Top = view->Top;
            band.Height = view->Height;
            band.BandColumn = 1;
            TakeBandObject(band, *view);
            // Bands that stay in place do not stretch: nothing measures them before they print.
            const bool fixed =
                type == kBandPageFooter || type == kBandOverlay || type == kBandColumnFooter;
            band.Stretched = !fixed && (band.Flags & kFlagStretched) ? 1 : 0;
            band.PrintIfSubsetEmpty = band.Flags & kBandPrintIfSubsetEmpty ? 1 : 0;
            band.PrintChildIfInvisible = band.Flags & kBandPrintChildIfInvisible ? 1 : 0;
            band.FormNewPage = !SubReportPage && (band.Flags & kBandFormNewPage) ? 1 : 0;
            band.Breaked = !SubReportPage && (band.Flags & kBandBreaked) ? 1 : 0;
            // Only the object's Top is tested, with both ends included: a band at 100 with Height
            // 20 takes tops from 100 to 120, however far the object hangs below. An object on the
            // shared edge of two bands goes to the one handled first.
            const std::int64_t stripBottom = std::int64_t{band.Top} + band.Height;
            auto inStrip = [&](const TfrView& object) {
                return object.Selected && object.Top >= band.Top && object.Top <= stripBottom;
            };
            // Top becomes an offset within the band. Clearing Selected keeps other strips from
            // testing that offset as if it were a page position.
            auto take = [&](TfrView& object, bool becomesOwner) {
                object.Top -= band.Top;
                if (becomesOwner) object.OwnerBand = &band;
                object.Selected = 0;
                band.BandObjects.push_back(&object);
            };
            // Three passes fix the order of BandObjects: the band's own objects, then those
            // claimed by a cross band, then sub-reports. Objects taken in one pass are no longer
            // Selected and cannot enter twice.
            for (const auto& each : ObjectList) {
                TfrView& object = *each;
                if (inStrip(object) && !object.OwnerBand && object.ObjectType != kSubReportObject)
                    take(object, true);
            }
            // These keep the cross band as OwnerBand, so they are listed in both bands but owned
            // by the vertical one.
            for (const auto& each : ObjectList) {
                TfrView& object = *each;
                if (inStrip(object) && object.OwnerBand) take(object, false);
            }
            for (const auto& each : ObjectList) {
                TfrView& object = *each;
                if (inStrip(object) && !object.OwnerBand && object.ObjectType == kSubReportObject)
                    take(object, true);
            }
        }
        // By Top; the first met among equals.
        for (std::size_t i = 0; i < chain.size(); ++i) {
            // Sorting follows the distribution, so where strips of one type overlap, ObjectList
            // order and not Top has decided who got the objects.
            std::size_t lowest = i;
            for (std::size_t j = i + 1; j < chain.size(); ++j) {
                if (chain[j]->Top < chain[lowest]->Top) lowest = j;
            }
            std::swap(chain[i], chain[lowest]);
        }
        // Taken now because the loop below moves the last pointer out of the vector.
        TfrBand* tail = chain.back().get();
        // Linking runs from the end so that each band already owns its successors when it is
        // moved. For A, B, C, B first takes C, then A takes B, and the slot ends up owning all
        // three through A. PriorBand is set before the move empties the entry.
        for (std::size_t i = chain.size() - 1; i > 0; --i) {
            chain[i]->PriorBand = chain[i - 1].get();
            chain[i - 1]->NextBand = std::move(chain[i]);
        }
        chain[0]->PriorBand = nullptr;
        chain[0]->ChainTail = tail;
        BandSlots[type].reset(chain[0].release());
    }

    // What lies outside every band prints at its page position.
    TfrBand& noneBand = *BandSlots[kBandNone];
    for (const auto& owned : ObjectList) {
        // Objects no horizontal strip has taken, including those claimed by a cross band alone,
        // whose OwnerBand is replaced here.
        if (!owned->Selected) continue;
        owned->OwnerBand = &noneBand;
        noneBand.BandObjects.push_back(owned.get());
    }
    noneBand.Top = 0;

    // Headers and footers of the data bands. Default bands have no band object and take
    // part in no link.
    struct Level {
        int header, data, footer;
    };
    // The numbers are slot indexes. Every chain is in order of Top by now, and the searches below
    // depend on that.
    for (const Level level : {Level{4, 5, 6}, Level{7, 8, 9}, Level{10, 11, 12}}) {
        TfrBand* data = BandSlots[level.data].get();
        if (!data || !data->BandObject) continue;
        for (TfrBand* h = BandSlots[level.header].get(); h && h->BandObject;
             h = h->NextBand.get()) {
            TfrBand* d = data;
            // Finds the first data band that starts strictly below the header. A header at 100
            // with Height 20 ends at 120: a data band at 120 is passed over, one at 121 is taken.
            // If several headers find the same band, the topmost keeps it.
            while (d && d->Top <= std::int64_t{h->Top} + h->Height)
                d = d->NextBand.get();
            if (d && !d->Header) d->Header = h;
        }
        for (TfrBand* f = BandSlots[level.footer].get(); f && f->BandObject;
             f = f->NextBand.get()) {
            TfrBand* taken = nullptr;
            TfrBand* d = data;
            // Finds the last data band that ends at or above the footer, touching included: data
            // at 100 with Height 20 accepts a footer at 120. The first footer in order of Top
            // keeps the band.
            while (d && std::int64_t{d->Top} + d->Height <= f->Top) {
                taken = d;
                d = d->NextBand.get();
            }
            if (taken && !taken->Footer) taken->Footer = f;
        }
    }
    // Group footers: the innermost header gets the first footer.
    TfrBand* groupHeader = BandSlots[kBandGroupHeader].get();
    TfrBand* groupFooter = BandSlots[kBandGroupFooter].get();
    if (groupHeader && groupHeader->BandObject && groupFooter && groupFooter->BandObject) {
        // Headers are walked upwards from the tail and footers downwards. Headers G1, G2 with
        // footers F1, F2 pair as G2 with F1 and G1 with F2; when footers run out, the outer
        // headers stay without one.
        for (TfrBand *h = groupHeader->ChainTail, *f = groupFooter; h && f;
             h = h->PriorBand, f = f->NextBand.get())
            h->Footer = f;
    }

    // Cross data sources per band: "name=source;" pairs.
    TfrBand* crossData = BandSlots[kBandCrossData].get();
    // BandInUse guarantees the band object here, as this is not the none band. Text without a
    // semicolon is not read as a list of pairs.
    if (BandInUse(crossData) && crossData->BandObject->FormatText.find(';') != std::string::npos) {
        const std::string& text = crossData->BandObject->FormatText;
        const CodePage& codePage = CodePage::ansi();
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t equals = text.find('=', at);
            if (equals == std::string::npos) break;  // a name without a source ends the list
            // The last pair may lack its semicolon. In "Orders=Q1;Items=Q2" the first round gives
            // Orders and Q1, the second Items and Q2, after which the position is past the end and
            // the loop stops.
            std::size_t end = text.find(';', equals + 1);
            if (end == std::string::npos) end = text.size();
            const std::string name = text.substr(at, equals - at);
            const std::string source = text.substr(equals + 1, end - equals - 1);
            at = end + 1;
            ForEachBand(*this, kBandMasterHeader, kBandChild, [&](TfrBand& band) {
                if (!band.BandObject || !codePage.sameText(band.BandObject->Name, name)) return;
                try {
                    // Resolved before the old set is closed, so a source that fails leaves the
                    // band with the one it had. Each band that matches the name resolves the
                    // source for itself.
                    ResolvedDataSet resolved = ResolveDataSet(source);
                    if (band.CrossDataSet) band.CrossDataSet->Close();
                    band.CrossDataSet = resolved.dataSet;
                    // When the resolver hands over ownership, the band keeps the data set alive
                    // here; otherwise CrossDataSet is borrowed. The assignment also releases a set
                    // owned before, which is why that one is closed first.
                    band.OwnedCrossDataSet = std::move(resolved.owned);
                    band.OwnsCrossDataSet = band.OwnedCrossDataSet ? 1 : 0;
                } catch (const Exception& error) {
                    // Recorded against the cross band object, since the faulty pair stands in its
                    // text.
                    RecordErrorOf(crossData->BandObject, error);
                }
            });
        }
    }

    // Child bands: a band object that leads back to the band is refused, as is any other
    // object.
    ForEachBand(*this, 0, kBandChild, [&](TfrBand& band) {
        if (!band.BandObject || band.BandObject->ChildBand.empty()) return;
        const std::string& name = band.BandObject->ChildBand;
        TfrView* named = ObjectByName(name);
        if (!named) return;  // names nothing: no child
        auto* childView = dynamic_cast<TfrBandView*>(named);
        TfrBand* child = childView ? childView->OwnerBand : nullptr;
        if (!childView) {
            RecordErrorOf(
                band.BandObject,
                Exception(name + " is not a band and cannot be the child band of " + band.Name));
        } else if (ChildBandsReach(child, band)) {
            RecordErrorOf(band.BandObject,
                          Exception(name + " cannot be the child band of " + band.Name +
                                    ": its child bands lead back to it"));
        } else {
            band.Child = child;
        }
    });

    // Groups of the data bands.
    TfrBand* master = BandSlots[kBandMasterData].get();
    if (BandInUse(master)) {
        for (TfrBand* g = BandSlots[kBandGroupHeader].get(); g && g->BandObject;
             g = g->NextBand.get()) {
            // A group that names no master belongs to the topmost master data band.
            const std::string& name =
                g->BandObject->Master.empty() ? master->BandObject->Name : g->BandObject->Master;
            auto* view = dynamic_cast<TfrBandView*>(ObjectByName(name));
            TfrBand* d = view ? view->OwnerBand : nullptr;
            if (!d) continue;
            // Groups are appended in order of their Top, so the list from FirstGroup through
            // NextGroup runs from the outer group to the inner.
            if (!d->LastGroup) {
                d->FirstGroup = g;
            } else {
                d->LastGroup->NextGroup = g;
            }
            d->LastGroup = g;
        }
    }

    // Page columns.
    if (Columns < 1) Columns = 1;
    // The gaps come off before the division: a content width of 1000 with 3 columns and a gap of
    // 20 leaves 960, so each column is 320 wide. A remainder is dropped.
    const std::int64_t across =
        std::int64_t{ContentRight()} - ContentLeft() - std::int64_t{Columns - 1} * ColumnGap;
    ColumnWidth = static_cast<std::int32_t>(across / Columns);
}

// Needs the bands and OwnerBand links that PrepareForBuild makes. In the final pass of two it does
// nothing, as the calls were registered in the counting pass.
void TfrPage::PrepareAggregates() {
    if (Type == 1 || FinalPassOfTwo()) return;
    CurrentPage = this;
    // Objects whose whole text is one field reference may load a blob field.
    for (const auto& owned : ObjectList) {
        TfrView* object = owned.get();
        // Cleared for every object, so one that fails the tests below is left without a field
        // name.
        object->BlobFieldName.clear();
        std::string text;
        for (int i = 0; i < object->Memo.count(); ++i) {
            if (i > 0) text += "\r\n";
            text += object->Memo[i];
        }
        const auto* memo = dynamic_cast<const TfrMemoView*>(object);
        if (text.size() <= 2 || text[0] != '[' || (memo && (memo->Flags & kFlagTextOnly))) continue;
        // The last bracket closes the expression, so "[A] and [B]" gives "A] and [B" and is tried
        // as one reference, not two.
        const std::size_t close = text.rfind(']');
        if (close == std::string::npos || close == 0) continue;
        const std::string expression = text.substr(1, close - 1);
        object->BlobDataSet = nullptr;
        // The name is looked up with the object's own band current.
        CurrentBand = object->OwnerBand;
        try {
            TfrDataDictionary* dictionary =
                CurrentReport ? CurrentReport->Dictionary.get() : nullptr;
            // A name the dictionary knows is settled there: if it has no cached field, it is not
            // tried as a direct reference.
            if (dictionary && dictionary->IsDictionaryName(expression, BandDataSet())) {
                if (const auto* cached = dictionary->FindCachedField(expression)) {
                    object->BlobDataSet = cached->dataSet.get();
                    object->BlobFieldName = cached->fieldName;
                }
            } else {
                fr::DataSet* dataSet = BandDataSet();
                std::string field = ParseFieldReference(expression, dataSet);
                if (!field.empty()) {
                    object->BlobDataSet = dataSet;
                    object->BlobFieldName = std::move(field);
                }
            }
        } catch (const Exception&) {
            // Not a field after all: the object shows what its expression gives.
            object->BlobDataSet = nullptr;
            object->BlobFieldName.clear();
        }
    }

    // A destructor ends the prepass, so the flag is also cleared when an exception of another type
    // leaves this method.
    struct PrepassEnd {
        ~PrepassEnd() { AggregatePrepass = 0; }
    } prepassEnd;
    AggregatePrepass = 1;
    CurrentPage = this;
    // One failing call ends the collection for the whole page, with a single error recorded.
    try {
        // Slot indexes again: each deeper level adds its own footer, 9 for detail and 12 for
        // sub-detail, to those of the levels above it.
        const std::vector<int> masterTypes{3, 15, 6, 17, 1};
        const std::vector<int> detailTypes{3, 15, 6, 9, 17, 1};
        const std::vector<int> subdetailTypes{3, 15, 6, 9, 12, 17, 1};
        for (const auto& [dataType, types] :
             {std::pair{kBandMasterData, masterTypes}, std::pair{kBandDetailData, detailTypes},
              std::pair{kBandSubDetailData, subdetailTypes}}) {
            TfrBand* d = BandSlots[dataType].get();
            // The first band of a type is handled even without a data set; later ones only up to
            // the first that lacks one. Each round collects the same types again for another
            // AggregateDataBand.
            do {
                AggregateDataBand = d;
                CollectAggregatesOfTypes(types);
                d = d->NextBand.get();
            } while (d && d->DataSet);
        }
        AggregateDataBand = BandSlots[kBandCrossData].get();
        CollectAggregatesOfTypes({kBandCrossFooter});
    } catch (const Exception& error) {
        RecordCalculationError(error);
    }
}

void TfrPage::CollectAggregatesOfTypes(const std::vector<int>& types) {
    for (int type : types) {
        TfrBand* first = BandSlots[type].get();
        if (!first) continue;
        // The order is the first band, then its child bands, then the rest of the chain.
        CollectAggregates(*first);
        // Child links were refused when they closed a cycle; the walk stays bounded anyway.
        std::unordered_set<const TfrBand*> seen{first};
        for (TfrBand* child = first->Child; child && seen.insert(child).second;
             child = child->Child)
            CollectAggregates(*child);
        for (TfrBand* band = first->NextBand.get(); band; band = band->NextBand.get())
            CollectAggregates(*band);
    }
}

void TfrPage::CollectAggregates(TfrBand& band) {
    CurrentBand = &band;
    if (!ExpressionParser) return;
    // The calls of each object register with that object current: a call in a cross cell
    // keeps an accumulator per cross column, one in the band's own objects one for the band.
    auto collect = [](TfrView* object, const StringList* memo, const StringList& script) {
        // Null for a default band's own script, since such a band has no band object.
        CurrentObject = object;
        StringList calls;
        {
            // The splitter is destroyed before the list is read, so nothing can still be adding to
            // it.
            TAggregateFunctionsSplitter splitter(calls);
            if (memo) splitter.SplitMemo(*memo);
            splitter.SplitScript(script);
        }
        // The results are dropped: with AggregatePrepass set, the calls are evaluated for what
        // they register.
        for (const std::string& call : calls.lines())
            ExpressionParser->Evaluate(call);
    };
    collect(band.BandObject, nullptr, band.ScriptLines);
    for (TfrView* object : band.BandObjects) {
        // Other kinds of object contribute their script alone, even if their Memo holds text.
        const bool text = dynamic_cast<TfrMemoView*>(object) != nullptr;
        collect(object, text ? &object->Memo : nullptr, object->ScriptLines);
    }
}

}  // namespace fr
