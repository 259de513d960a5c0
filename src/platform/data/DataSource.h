#pragma once
// Links a platform data set to whatever shows or prints it: a report data set over a data
// source follows the data set the source names.

#include "platform/data/Component.h"
#include "platform/data/DataSet.h"

namespace fr {

class DataSource : public Component {
public:
    explicit DataSource(Component* owner = nullptr) : Component(owner) {}

    // Not owned; none once it is gone.
    ComponentPtr<fr::DataSet> DataSet;
};

}  // namespace fr
