/*
 * Builds the message, turning the data set's name into UTF-8 to match the reason.
 */
#include "platform/data/DataSetError.h"

#include <string>

#include "platform/CodePage.h"

namespace fr {

DataSetError::DataSetError(std::string_view dataSetName, std::string_view what)
    : Exception("Data set \"" + CodePage::ansi().toUtf8(dataSetName) + "\": " + std::string(what)) {
}

}  // namespace fr
