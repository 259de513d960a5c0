#include "platform/data/TfrDataset.h"

namespace fr {

void TfrDataset::First() {
    recNo_ = 0;
    movedAtEnd_ = false;
    MoveFirst();
    ended_ = RecordsEnded() || (RangeEnd == reCount && RangeEndCount <= 0);
}

void TfrDataset::Next() {
    if (ended_) return;
    const bool rangeEnds = (RangeEnd == reCount && recNo_ + 1 >= RangeEndCount) ||
                           (RangeEnd == reCurrent && AtCurrentEnd());
    ++recNo_;
    if (rangeEnds) {
        ended_ = true;
        movedAtEnd_ = false;
        return;
    }
    movedAtEnd_ = MoveNext();
    ended_ = RecordsEnded();
}

void TfrDataset::Prior() {
    if (recNo_ == 0) return;
    --recNo_;
    // At the end the last record may still be current: then going back is only leaving Eof.
    const bool move = !ended_ || movedAtEnd_;
    ended_ = false;
    if (move) MovePrior();
}

}  // namespace fr
