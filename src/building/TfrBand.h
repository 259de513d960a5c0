#pragma once
// A band while a report is built: made from a band object of a template page, it prints the
// objects in the band object's strip into the prepared page being filled. It holds its
// band object's settings, its data set, its links to the header, footer, child and group
// bands of its page, its counters, and the accumulators behind the aggregate functions
// printed in the band or summarising its records.
//
// Printing one band (PrintBand) runs its events and script, performs the page and column
// breaks the script asked for, tests whether it fits, stretches it to the height its
// contents need or splits it across pages, prints its objects and sub-reports, then its
// child band. The page and data loops (TfrPage) decide when a band prints.
//
// An accumulator is kept under an aggregate key: pieces each ended by the character code 1
// (kKeySeparator): an optional cross-column piece, the name of the band that prints the
// aggregate, the aggregate code (one character), the expression text and the flag text.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StringList.h"
#include "platform/TfrVariables.h"
#include "platform/Variant.h"
#include "platform/data/Component.h"
#include "platform/data/TfrDataset.h"

namespace fr {

class DataSet;
class TfrBandView;
class TfrDataset;
class TfrPage;
class TfrView;

constexpr char kKeySeparator = '\x01';

// The aggregate codes of aggregate keys.
enum AggregateCode : char {
    kAggregateSum = 11,
    kAggregateMin = 12,
    kAggregateMax = 13,
    kAggregateAvg = 14,
    kAggregateCount = 15,
};

class TfrBand {
public:
    // A band of that band type on page; visible, with no band object and no child, its line
    // counters at 1.
    TfrBand(std::uint8_t bandType, TfrPage* page) : Page(page), BandType(bandType) {}
    // Frees the bands chained behind it, then releases its data sets.
    ~TfrBand();
    TfrBand(const TfrBand&) = delete;
    TfrBand& operator=(const TfrBand&) = delete;

    // A group header takes text as its condition. Any other band resolves it into its data
    // set (a count makes a data set of its own), unless it is a Cross data band's pair list;
    // a Master data band left without one on a simple report takes the report's Dataset.
    // Raises what resolving raises (a count that is no number, a component that is no data
    // set), leaving the band without a data set.
    void SetDataSource(std::string_view text);
    // The condition in the expression parser's prepared form.
    void SetGroupCondition(std::string_view text);
    // Closes the data sets and frees those the band made. While a data loop of the band
    // runs, they stay alive and open until it ends (a script that sets the band's data
    // source anew does not move the loop's data set back to its first record).
    void ReleaseDataSets();
    // A data loop over the band's data sets begins and ends (see TfrBandLoop).
    void BeginLoop() { ++RunningLoops; }
    void EndLoop();

    // Prints the band at the page's print position (see above). True when it did not fit
    // there (on a sub-report page it is then left unprinted for the caller), or when its
    // sub-reports did not complete on the page.
    bool PrintBand();
    // Places the band and prints its objects, stretched or split as its options say, and
    // moves the print position below it.
    void DrawBand();
    // The height the band needs on this print (the chain of a record printed in parts
    // summed up); sets StretchedHeight.
    std::int32_t BandHeight();
    std::int32_t MeasureBandHeight();
    // The lowest bottom the stretchable objects need, at least Height; all counts the
    // objects of cross bands too. Saves every object's height first.
    std::int32_t MeasureObjects(bool all);
    // Stretched objects reach down to height; RestoreObjectHeights puts back what measuring
    // saved.
    void StretchObjects(std::int32_t height);
    void RestoreObjectHeights();
    // Whether top + height (and the column footer) passes the bottom limit; then, unless
    // noNewColumn, the next column or page starts. Never for a column footer, and never
    // while the page's headers or footers print.
    bool CheckPageEnd(std::int32_t top, std::int32_t height, bool noNewColumn);
    // Prints BandObjects; true when it printed sub-reports (which set the print position).
    bool PrintObjects();
    // Writes one object of the band into the prepared page being filled, at the band's
    // position; an error is recorded as a calculation error.
    void PrintObject(TfrView* object);
    // Prints a band that may be split: what fits on this page, the rest on the next.
    void SplitBand();
    // Moves the objects below and beside object down by distance.
    void PushDownObjects(TfrView* object, std::int32_t distance);
    // Some object of BandObjects belongs to another band (a cross band).
    bool HasCrossObjects() const;
    // Records the pages of the sub-report objects from FirstSubReport on, placed at the
    // band's position, and replays them until they are complete, page by page.
    void StartSubReports();
    void ContinueSubReports();

    // Cross cells and accumulators: the cells of the crossing bands' row (see
    // TfrBandCross.cpp), the update of the data band's accumulators for one record and for
    // the cell of the current cross column, and their reset by the band that prints them.
    void PrintCrossCells();
    void AccumulateAggregates();
    void AccumulateColumnAggregates();
    void ResetAggregates();

    // Accumulators[key] := value, adding the key when absent; its record count starts again.
    void RegisterAccumulator(std::string_view key, Variant value);
    // The value under key, Null when absent; an average divided by the records its
    // accumulator took, which raises ArithmeticError when it took none.
    Variant AccumulatorValue(std::string_view key) const;

    TfrPage* Page;                      // not owned
    TfrBandView* BandObject = nullptr;  // not owned
    // Copy of the band object's Flags.
    std::uint16_t Flags = 0;
    // The chain of bands of the same type, ordered by Top; a band owns the next one.
    std::unique_ptr<TfrBand> NextBand;
    TfrBand* PriorBand = nullptr;
    // Group headers of a data band: the next inner one; a data band's outermost and
    // innermost. Not owned.
    TfrBand* NextGroup = nullptr;
    TfrBand* FirstGroup = nullptr;
    TfrBand* LastGroup = nullptr;
    // The band printed right after this one (not owned).
    TfrBand* Child = nullptr;
    // The data band holding the accumulators of the aggregates printed in this band; for
    // the Cross data band while its cells print, the band being crossed. Not owned.
    TfrBand* AggregateBand = nullptr;
    // Index in BandObjects of the first sub-report object being printed.
    std::int32_t FirstSubReport = 0;
    // Lowest position the band's sub-reports reached on the current page.
    std::int32_t SubReportBottom = 0;
    // The band and its sub-reports are complete on the current page.
    std::uint8_t Completed = 0;
    // One flag per object from FirstSubReport on: that sub-report has finished.
    std::vector<std::uint8_t> SubReportDone;
    // Record numbers within the group or master record ("LINE#") and through the data set.
    std::int32_t LineNumber = 1;
    std::int32_t LineThroughNumber = 1;
    // Group header: its condition's value when it last printed.
    Variant GroupValue;
    // Data band: its header and footer; group header: its group footer (not owned).
    TfrBand* Header = nullptr;
    TfrBand* Footer = nullptr;
    // First band of a chain: the chain's last band (not owned).
    TfrBand* ChainTail = nullptr;
    TfrVariables Accumulators;
    // Records accumulated since the last reset.
    std::int32_t AccumulatedRecords = 0;
    // Per accumulator, by index: the records it took since it was registered or reset (every
    // record of the band, hidden ones too; for a cross column's copy the cells of its
    // column), by which an average divides, and whether it took a value (a maximum starts
    // from its first value).
    struct AccumulatorState {
        std::int32_t records = 0;
        std::uint8_t taken = 0;
    };
    std::vector<AccumulatorState> AccumulatorStates;
    // Crossed data band: the cross columns 1 to CopiedColumns have their accumulator copies.
    std::int32_t CopiedColumns = 0;
    // Set while a header prints again after a page or column change: no aggregate reset.
    std::uint8_t KeepAggregates = 0;
    // The height the band needs on this print; -1 until measured.
    std::int32_t StretchedHeight = -1;
    // Band columns: the column the next print goes to, and ShiftX when the row began.
    std::int32_t BandColumn = 1;
    std::int32_t BandColumnStart = 0;
    // The script set the print position after asking for page or column breaks.
    std::uint8_t KeepPositionY = 0;
    // Cross data band: the most records its data set had.
    std::int32_t MaxCrossRecord = 0;
    // The next print does not run the script.
    std::uint8_t SkipScriptOnce = 0;
    // The strip, report units: horizontal bands use Top and Height, cross bands Left and Width.
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    // The height the band took in its last print.
    std::int32_t PrintedHeight = 0;
    std::uint8_t BandType;
    std::string Name;
    // Option bits of Flags, for horizontal bands.
    std::uint8_t PrintIfSubsetEmpty = 0;
    std::uint8_t FormNewPage = 0;
    std::uint8_t Stretched = 0;
    // The band may be split across pages.
    std::uint8_t Breaked = 0;
    std::uint8_t PrintChildIfInvisible = 0;
    std::uint8_t Visible = 1;
    // The objects the band prints, in page order: plain objects, those shared with a cross
    // band, then sub-report objects (not owned).
    std::vector<TfrView*> BandObjects;
    // The band object's script, prepared.
    StringList ScriptLines;
    // Group header: the condition, prepared.
    std::string GroupCondition;
    // The data source text the band's data set was resolved from.
    std::string DataSource;
    // The band's data source and that of its cross cells; none when it has none. A data set
    // the band made itself (a count) is owned by it.
    ComponentPtr<TfrDataset> DataSet;
    ComponentPtr<TfrDataset> CrossDataSet;
    std::uint8_t OwnsDataSet = 0;
    std::uint8_t OwnsCrossDataSet = 0;
    // Page and column breaks the script asked for ("NEWPAGE", "NEWCOLUMN").
    std::int32_t PendingPages = 0;
    std::int32_t PendingColumns = 0;

    // PrintBand of this band is running.
    std::uint8_t Printing = 0;
    // The data loops running over the band's data sets.
    std::int32_t RunningLoops = 0;
    // Set for one print that could not break to a new page or column (at the top of a
    // fresh one, or while the page's headers and footers print): objects end at the limit.
    std::uint8_t CutAtBottom = 0;
    // MeasureObjects saved the objects' heights in this print.
    std::uint8_t HeightsSaved = 0;

    // Data sets released while a loop still ran over them: those the band made, kept alive,
    // and those to close when the loops have ended.
    std::vector<std::unique_ptr<TfrDataset>> RetiredDataSets;
    std::vector<ComponentPtr<TfrDataset>> DeferredCloses;
    std::unique_ptr<TfrDataset> OwnedDataSet;
    std::unique_ptr<TfrDataset> OwnedCrossDataSet;
};

// A data loop over a band's data sets, from its making to its end.
class TfrBandLoop {
public:
    explicit TfrBandLoop(TfrBand& band) : band_(band) { band.BeginLoop(); }
    ~TfrBandLoop() { band_.EndLoop(); }
    TfrBandLoop(const TfrBandLoop&) = delete;
    TfrBandLoop& operator=(const TfrBandLoop&) = delete;

private:
    TfrBand& band_;
};

// Master, detail or subdetail data.
bool IsDataBand(std::uint8_t type);
// The build was stopped: the terminate flag of OuterReport is set.
bool BuildTerminated();

// Whether the child bands that follow child (child itself first) lead to band. A chain
// that closes on itself elsewhere ends the walk.
bool ChildBandsReach(const TfrBand* child, const TfrBand& band);

// Runs BeforePrintHook of every object of PrintHookList with CurrentObject.
void RunPrintHooks();

// The platform data set behind the data source of the band being built (CurrentBand on
// CurrentPage): the data set of the page's data band its type belongs to, else the report's
// Dataset, when that is a database data set; none otherwise.
fr::DataSet* BandDataSet();
// The band whose counters "LINE#" and "LINETHROUGH#" read: CurrentBand when it has a data
// set, else the first band of its chain; none without a current band.
TfrBand* LineCounterBand();

// The text between the (n-1)-th and the n-th separator of key (from the start for n = 1);
// empty when the key has fewer than n separators. A view into key.
std::string_view KeyPiece(std::string_view key, int n);

}  // namespace fr
