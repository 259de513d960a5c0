#pragma once
// A page: a template page of a report, or the page object built from a prepared page's page
// stream. It owns its report objects, in drawing order. Its paper is what the printer object
// made of the paper asked for; the content area, in which objects are placed and aligned,
// follows from the margins and the printer's printable area for that paper.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/TfrBandHandle.h"
#include "document/TfrObject.h"
#include "document/TfrPageMetrics.h"
#include "document/TfrView.h"
#include "platform/Stream.h"
#include "platform/StringList.h"
#include "platform/gdi/Color.h"

class QDialog;

namespace fr {

class TfrBand;

// One band the page recorded while it served a sub-report: show the band (action 0), move
// its data set to the first record (1) or to the next (2).
struct TfrPlayItem {
    TfrBand* Band = nullptr;  // not owned
    std::uint8_t Action = 0;
};

// Frees a dialog page's window (defined where QDialog is known).
struct TfrPageFormDeleter {
    void operator()(QDialog* form) const noexcept;
};

class TfrPage : public TfrObject {
public:
    // A page without paper: Size, paper sizes and Metrics stay 0 until ApplyPaper.
    TfrPage();
    // A page on a paper: ApplyPaper with the five arguments. Needs ReportPrinter.
    TfrPage(std::int32_t size, std::int32_t width, std::int32_t height, std::int32_t bin,
            std::uint8_t orientation);
    ~TfrPage() override;

    const char* className() const override { return "TfrPage"; }

    // Script properties (with the building engine): a report page's paper, margins (in
    // DocumentMode the content area's edges), orientation and columns; a dialog page's
    // window. The list follows the page type when it is filled.
    void AssignProperty(const std::string& name, const Variant& value) override;
    Variant QueryProperty(const std::string& name) const override;
    void RegisterProperties() override;
    // Runs script through ScriptInterpreter with no current object; nothing when it has no
    // lines. Raises what preparing and running raise.
    void RunScript(const StringList& script);
    // Hands ScriptLines to MemoEditorHook on a window-control object and takes them back;
    // nothing when no hook is installed.
    void EditPageScript();

    // Asks ReportPrinter for the paper (size code, tenths of a millimetre as oriented, bin,
    // 0 portrait or 1 landscape) and fills Metrics; a paper the printer refuses falls back
    // to a custom size of that width and height in the default bin. The page then records
    // what the printer selected; an error of the fallback propagates. Raises Exception when
    // ReportPrinter does not exist.
    void ApplyPaper(std::int32_t size, std::int32_t width, std::int32_t height, std::int32_t bin,
                    std::uint8_t orientation);

    // The template page record at the stream's position, by StreamVersion: the current form
    // (marker -1) or the older one that starts with the paper code. The paper goes through
    // ApplyPaper; a page of a stream before version 24 is named by MakeUniquePageName. A
    // record cut short raises StreamReadError.
    void ReadPageRecord(Stream& stream);
    // The record in the current form of version 24.
    void WritePageRecord(Stream& stream) const;

    // Frees every object, first to last.
    void ClearObjects();
    // Frees the object at index; ListIndexError outside the list.
    void DeleteObject(int index);
    // The first object whose Name equals name without regard to case; none when absent.
    TfrView* ObjectByName(std::string_view name) const;

    // The content area in report units: the whole paper when UseMargins is clear; else
    // within the margins, a margin of 0 meaning the printer's printable area. While a page
    // is built (DocumentMode), the bottom lies above the room of its page footer.
    std::int32_t ContentLeft() const;
    std::int32_t ContentTop() const;
    std::int32_t ContentRight() const;
    std::int32_t ContentBottom() const;
    // Horizontal shift of the content area; always 0.
    std::int32_t ContentShift() const { return 0; }

    // Paper: Windows paper code (256 custom size), size in tenths of a millimetre as
    // oriented, 0 portrait or 1 landscape, bin (0xFFFF the printer's default bin).
    std::int32_t Size = 0;
    std::int32_t PaperWidth = 0;
    std::int32_t PaperHeight = 0;
    // Report units; 0 means the printer's unprintable border.
    std::int32_t LeftMargin = 0;
    std::int32_t TopMargin = 0;
    std::int32_t RightMargin = 0;
    std::int32_t BottomMargin = 0;
    std::uint8_t Orientation = 0;
    std::int32_t Bin = 0;
    // The page continues on the previous page while building.
    std::uint16_t PrintToPrevPage = 0;
    // Set: the content area lies within the margins; clear: the whole paper.
    std::uint16_t UseMargins = 0xFFFF;
    TfrPageMetrics Metrics;
    // Page columns while building.
    std::int32_t Columns = 0;
    std::int32_t ColumnWidth = 0;
    std::int32_t ColumnGap = 0;
    std::uint8_t Type = 0;  // 0 report page, 1 dialog page
    std::vector<std::unique_ptr<TfrView>> ObjectList;
    std::string Name;
    // The window of a dialog page: border (3 dialog, 2 sizeable), caption, colour, bounds
    // in pixels and placement (4 screen centre, 0 as designed).
    std::uint8_t BorderStyle = 3;
    std::string Caption = "Form";
    fr::Color Color = kColorBtnFace;
    std::int32_t Left = 220;
    std::int32_t Top = 120;
    std::int32_t Width = 380;
    std::int32_t Height = 300;
    std::uint8_t Position = 4;
    StringList ScriptLines;
    // The page takes part in a build.
    std::uint8_t Visible = 1;

    // --- Building (with the building engine) ----------------------------------------
    // Before a build: a dialog page shows its window; a report page gets its bands and its
    // objects distributed among them. In the final pass of a two-pass build the data sets
    // go back to their first records only.
    void PrepareForBuild();
    // Frees the bands, or a dialog page's window and objects.
    void FinishBuild();
    // Makes the bands of a report page from its band objects and gives every object to the
    // band whose strip holds it; the objects' Left and Top become band-relative.
    void DistributeObjects();
    // Links objects whose whole text is one bracketed field to that blob field, and lets
    // the aggregate calls of the bands register their accumulators.
    void PrepareAggregates();
    // The band exists and has a band object, or is the None band holding objects.
    bool BandInUse(const TfrBand* band) const;
    // A dialog page's script; its errors are recorded as calculation errors.
    void RunDialogScript();
    // The aggregate calls of the first band of each type, its child bands and the rest of
    // its chain, evaluated while AggregatePrepass is set.
    void CollectAggregatesOfTypes(const std::vector<int>& types);
    void CollectAggregates(TfrBand& band);

    // The page's output: title, headers, data levels, summary and last footer, into the
    // prepared pages of OuterReport from BuildPageIndex on. While Recording, the bands a
    // sub-report would print are recorded into PlayList instead.
    void BuildPage();
    // Ends the page being filled (column footer, page footers) and starts the next one.
    void NewPage();
    // The next page column, or a new page after the last; band is the band that caused it.
    void NewColumn(TfrBand* band);
    // Prints the page footer on every prepared page from BuildPageIndex to the last.
    void PrintPageFooters();
    // Prints band (nothing for none), or records it while Recording.
    void ShowBand(TfrBand* band);
    // Prints the first band of the page whose band object is named name (without regard to
    // case); nothing when none is.
    void ShowBandByName(const std::string& name);
    void RecordPlayItem(TfrBand* band, std::uint8_t action);
    // Replays the recorded bands from PlayPosition; true when it stopped at a band that did
    // not fit (PlayPosition stays on it).
    bool ReplayPlayList();
    void ClearPlayList();
    // The bands' line counter is number again; Suppress of their texts starts anew.
    static void ResetBandCounter(TfrBand* band, std::int32_t number);

    // Entry t: the first band of the chain of band type t (0 to 22) while built.
    std::array<TfrBandHandle, 23> BandSlots;
    // Prints only through sub-report objects.
    std::uint8_t SubReportPage = 0;
    // PrepareForBuild made the bands or the window.
    std::uint8_t BuildReady = 0;
    // Page column, from 0; where page columns start; the offset added to objects' Left.
    std::int32_t ColumnIndex = 0;
    std::int32_t ColumnTop = 0;
    std::int32_t ShiftX = 0;
    std::vector<TfrPlayItem> PlayList;
    std::uint8_t Recording = 0;
    std::int32_t PlayPosition = 0;
    // The band whose sub-reports go on when the replay resumes (not owned).
    TfrBand* ResumeBand = nullptr;
    // Cross column being printed, from 1 ("COLUMN#").
    std::int32_t ColumnNumber = 0;
    // Running record number ("CURRENT#").
    std::int32_t RecordNumber = 0;
    // The band printed last (not owned).
    TfrBand* PreviousBand = nullptr;
    // The closing column footer and report summary are printing.
    std::uint8_t SummaryInProgress = 0;
    // Print position ("CURY") and the lowest position bands may reach, report units.
    std::int32_t PositionY = 0;
    std::int32_t BottomLimit = 0;
    // 1-based position among the template pages during a build.
    std::int32_t PageNumber = 0;
    // The window of a dialog page during a build; its result is the modal result.
    std::unique_ptr<QDialog, TfrPageFormDeleter> PageForm;
    // Where the body of the current page column starts, below its headers: a band that does
    // not fit there would not fit on any new page either, and prints there, cut.
    std::int32_t BodyTop = std::numeric_limits<std::int32_t>::min();
    // Set while page and column headers and page footers print: they never change the page.
    std::uint8_t BreaksBlocked = 0;
};

// Names the page "Page" followed by the first number from 1 to 10000 that no template page of
// CurrentReport has as its name (case counts); "Page" when all are taken.
void MakeUniquePageName(TfrPage& page);

}  // namespace fr
