#pragma once
// A data set whose records the host feeds itself through the events, or that only counts
// (RangeEnd reCount with RangeEndCount records, as a band's data source "5" makes). Without
// OnCheckEOF a range up to the last record has no record: nothing else would ever end it.

#include <functional>

#include "platform/data/TfrDataset.h"

namespace fr {

class TfrUserDataset : public TfrDataset {
public:
    explicit TfrUserDataset(Component* owner = nullptr) : TfrDataset(owner) {}

    // The host moves its own records; each fires as the data set moves.
    std::function<void(TfrUserDataset& sender)> OnFirst;
    std::function<void(TfrUserDataset& sender)> OnNext;
    std::function<void(TfrUserDataset& sender)> OnPrior;
    // Asked after every move: set eof when no record is there. It can end a range early,
    // never lengthen it.
    std::function<void(TfrUserDataset& sender, bool& eof)> OnCheckEOF;

protected:
    void MoveFirst() override;
    bool MoveNext() override;
    void MovePrior() override;
    bool RecordsEnded() override;
    bool AtCurrentEnd() override { return true; }
};

}  // namespace fr
