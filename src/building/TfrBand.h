#pragma once
// A band of a template page while a report is built: the band object's settings, the
// objects in its strip, and the accumulators behind the aggregate functions printed in it or
// summarising its records.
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
    TfrBand(std::uint8_t bandType, TfrPage* page);
    TfrBand(const TfrBand&) = delete;
    TfrBand& operator=(const TfrBand&) = delete;

    // Some object of BandObjects belongs to another band (a cross band).
    bool HasCrossObjects() const;

    // Accumulators[key] := value, adding the key when absent.
    void RegisterAccumulator(std::string_view key, Variant value);
    // The value under key, Null when absent; an average (code piece 2 is AVG) divided by
    // AccumulatedRecords, which raises ArithmeticError when no record was accumulated.
    Variant AccumulatorValue(std::string_view key) const;

    TfrPage* Page;  // not owned
    // The data band holding the accumulators of the aggregates printed in this band; for
    // the Cross data band while its cells print, the band being crossed. Not owned.
    TfrBand* AggregateBand = nullptr;
    TfrVariables Accumulators;
    // Records accumulated since the last reset.
    std::int32_t AccumulatedRecords = 0;
    std::uint8_t BandType;  // 0 to 22
    std::string Name;
    // The objects the band prints, in page order (not owned).
    std::vector<TfrView*> BandObjects;
};

// The text between the (n-1)-th and the n-th separator of key (from the start for n = 1);
// empty when the key has fewer than n separators.
std::string KeyPiece(std::string_view key, int n);

}  // namespace fr
