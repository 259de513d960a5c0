#pragma once
// A report data set over a platform data set: the data set of its DataSource when that
// names one, else its own DataSet. It opens the platform data set when first used and
// closes it again only when it opened it; a report data set without a platform data set
// has no records.

#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/TfrDataset.h"

namespace fr {

class TfrDBDataSet : public TfrDataset {
public:
    explicit TfrDBDataSet(Component* owner = nullptr) : TfrDataset(owner) {}

    // The platform data set the records come from; none when neither is set (or gone).
    fr::DataSet* GetDataSet() const;

    // Opens the platform data set and remembers its current record, where an rbCurrent
    // range begins and a reCurrent range ends.
    void Initialize() override;
    // Closes what Initialize or Open opened.
    void Finish() override;
    void Open() override;
    void Close() override;

    // Not owned; none once gone.
    ComponentPtr<fr::DataSource> DataSource;
    ComponentPtr<fr::DataSet> DataSet;

protected:
    void MoveFirst() override;
    bool MoveNext() override;
    void MovePrior() override;
    bool RecordsEnded() override;
    bool AtCurrentEnd() override;

private:
    bool opened_ = false;
    int startRecord_ = -1;
    int endRecord_ = -1;
};

}  // namespace fr
