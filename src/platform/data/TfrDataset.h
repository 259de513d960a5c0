#pragma once
// A report's data source: what a band or a build runs over, record by record. RecNo counts
// the moves to the next record since the first, including the move that ends the records;
// once Eof the last record stays current. The range ends with the data (reLast), with the
// record that was current when the data set was initialised (reCurrent), or after
// RangeEndCount records (reCount); it begins at the first record (rbFirst) or at the one
// current when initialised (rbCurrent).

#include <cstdint>

#include "platform/data/Component.h"

namespace fr {

enum TRangeBegin : std::uint8_t { rbFirst, rbCurrent };
enum TRangeEnd : std::uint8_t { reLast, reCurrent, reCount };

class TfrDataset : public Component {
public:
    explicit TfrDataset(Component* owner = nullptr) : Component(owner) {}

    // Before a band or a build uses the data set; after it.
    virtual void Initialize() {}
    virtual void Finish() {}
    virtual void Open() {}
    virtual void Close() {}

    // To the first record of the range; RecNo 0.
    void First();
    // One record on; nothing once Eof.
    void Next();
    // One record back; nothing on the first record of the range.
    void Prior();
    // True when no record is left in the range (also when there is none).
    bool Eof() const { return ended_; }
    std::int32_t RecNo() const { return recNo_; }

    TRangeBegin RangeBegin = rbFirst;
    TRangeEnd RangeEnd = reLast;
    std::int32_t RangeEndCount = 0;

protected:
    // The records as the kind keeps them. MoveFirst goes to the range's first record;
    // MoveNext returns whether the current record changed (it stays on the last one when
    // no record follows); RecordsEnded says whether the last move found no record;
    // AtCurrentEnd whether the current record is the one a reCurrent range ends with.
    virtual void MoveFirst() = 0;
    virtual bool MoveNext() = 0;
    virtual void MovePrior() = 0;
    virtual bool RecordsEnded() = 0;
    virtual bool AtCurrentEnd() = 0;

private:
    std::int32_t recNo_ = 0;
    bool ended_ = true;
    // The move that reached Eof changed the current record.
    bool movedAtEnd_ = false;
};

}  // namespace fr
