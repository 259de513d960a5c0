/*
 * Passes each move on to the host's events; without OnCheckEOF only a reLast range counts as ended
 * after a move.
 */
#include "platform/data/TfrUserDataset.h"

namespace fr {

void TfrUserDataset::MoveFirst() {
    if (OnFirst) OnFirst(*this);
}

bool TfrUserDataset::MoveNext() {
    if (OnNext) OnNext(*this);
    return true;
}

void TfrUserDataset::MovePrior() {
    if (OnPrior) OnPrior(*this);
}

bool TfrUserDataset::RecordsEnded() {
    if (!OnCheckEOF) return RangeEnd == reLast;
    bool eof = false;
    OnCheckEOF(*this, eof);
    return eof;
}

}  // namespace fr
