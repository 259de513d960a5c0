#pragma once
// A band while a report is built: made from a band object of a template page, it prints the
// objects in the band object's strip. This holds what a band object's script properties
// reach while a report is built: the strip, the visible and split flags, the child band, the
// group condition and the data source; and the accumulators behind the aggregate functions
// printed in the band or summarising its records.
//
// An accumulator is kept under an aggregate key: pieces each ended by the character code 1
// (kKeySeparator): an optional cross-column piece, the name of the band that prints the
// aggregate, the aggregate code (one character), the expression text and the flag text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TfrVariables.h"
#include "platform/Variant.h"

namespace fr {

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
    // A band of that band type on page; visible, with no band object and no child.
    TfrBand(std::uint8_t bandType, TfrPage* page) : Page(page), BandType(bandType) {}
    TfrBand(const TfrBand&) = delete;
    TfrBand& operator=(const TfrBand&) = delete;

    // A group header takes text as its condition; every other band as its data source.
    void SetDataSource(std::string_view text);
    // The condition in the expression parser's prepared form.
    void SetGroupCondition(std::string_view text);

    // Some object of BandObjects belongs to another band (a cross band).
    bool HasCrossObjects() const;

    // Accumulators[key] := value, adding the key when absent.
    void RegisterAccumulator(std::string_view key, Variant value);
    // The value under key, Null when absent; an average (code piece 2 is AVG) divided by
    // AccumulatedRecords, which raises ArithmeticError when no record was accumulated.
    Variant AccumulatorValue(std::string_view key) const;

    TfrPage* Page;                      // not owned
    TfrBandView* BandObject = nullptr;  // not owned
    // The band printed right after this one (not owned).
    TfrBand* Child = nullptr;
    // The data band holding the accumulators of the aggregates printed in this band; for
    // the Cross data band while its cells print, the band being crossed. Not owned.
    TfrBand* AggregateBand = nullptr;
    // Group header: the condition, prepared.
    std::string GroupCondition;
    // The data source text the band's data set is resolved from.
    std::string DataSource;
    // The band's data set; none when the band has no data source of its own.
    TfrDataset* DataSet = nullptr;
    // The band before this one in the chain of bands of its type on the page (not owned).
    TfrBand* PriorBand = nullptr;
    // Record number within the current group or master record ("LINE#"), and through the
    // whole data set ("LINETHROUGH#").
    std::int32_t LineNumber = 1;
    std::int32_t LineThroughNumber = 1;
    // Page and column breaks the band's script asked for (NEWPAGE, NEWCOLUMN), performed
    // after the script; KeepPositionY: the script set CURY after asking for them, and the
    // band goes on at that position on the new page or column.
    std::int32_t PendingPages = 0;
    std::int32_t PendingColumns = 0;
    std::uint8_t KeepPositionY = 0;
    TfrVariables Accumulators;
    // Records accumulated since the last reset.
    std::int32_t AccumulatedRecords = 0;
    // The strip, report units: horizontal bands use Top and Height, cross bands Left and Width.
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::uint8_t BandType;
    std::string Name;
    // The band may be split across pages.
    std::uint8_t Breaked = 0;
    std::uint8_t Visible = 1;
    // The objects the band prints, in page order (not owned).
    std::vector<TfrView*> BandObjects;
};

// The band whose counters "LINE#" and "LINETHROUGH#" read: CurrentBand when it has a data
// set, else the first band of its chain; none without a current band.
TfrBand* LineCounterBand();

// The text between the (n-1)-th and the n-th separator of key (from the start for n = 1);
// empty when the key has fewer than n separators.
std::string KeyPiece(std::string_view key, int n);

}  // namespace fr
