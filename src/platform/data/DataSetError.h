#pragma once
// A data set could not connect, run its query, read a record or find a field. The message
// names the data set and, where the database gave one, carries the database's own message.

#include <string_view>

#include "platform/Exception.h"

namespace fr {

class DataSetError : public Exception {
public:
    // "Data set "NAME": WHAT" (name in code page bytes, what in UTF-8).
    DataSetError(std::string_view dataSetName, std::string_view what);
};

}  // namespace fr
