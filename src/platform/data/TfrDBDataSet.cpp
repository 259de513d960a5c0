/*
 * Carries the range moves of TfrDataset over to the platform data set, which GetDataSet looks up
 * anew on each call. Initialize opens it and notes the record that bounds a current-record range,
 * so it must run before the moves.
 */
#include "platform/data/TfrDBDataSet.h"

namespace fr {

fr::DataSet* TfrDBDataSet::GetDataSet() const {
    if (fr::DataSource* source = DataSource.get(); source && source->DataSet)
        return source->DataSet.get();
    return DataSet.get();
}

void TfrDBDataSet::Open() {
    fr::DataSet* data = GetDataSet();
    // An already active data set leaves opened_ as it is, so Close does not close what others
    // opened.
    if (!data || data->isActive()) return;
    data->open();
    opened_ = true;
}

void TfrDBDataSet::Close() {
    fr::DataSet* data = GetDataSet();
    if (data && opened_) data->close();
    opened_ = false;
}

void TfrDBDataSet::Initialize() {
    Open();
    fr::DataSet* data = GetDataSet();
    startRecord_ = endRecord_ = data ? data->recordIndex() : -1;
}

void TfrDBDataSet::Finish() {
    Close();
}

void TfrDBDataSet::MoveFirst() {
    fr::DataSet* data = GetDataSet();
    if (!data) return;
    // When moveTo fails, the range starts at the first record instead.
    if (RangeBegin == rbCurrent && data->isActive() && data->moveTo(startRecord_)) return;
    data->first();
}

bool TfrDBDataSet::MoveNext() {
    fr::DataSet* data = GetDataSet();
    if (!data) return false;
    data->next();
    return !data->eof();
}

void TfrDBDataSet::MovePrior() {
    if (fr::DataSet* data = GetDataSet()) data->prior();
}

bool TfrDBDataSet::RecordsEnded() {
    fr::DataSet* data = GetDataSet();
    return !data || data->eof();
}

bool TfrDBDataSet::AtCurrentEnd() {
    fr::DataSet* data = GetDataSet();
    return !data || data->recordIndex() >= endRecord_;
}

}  // namespace fr
