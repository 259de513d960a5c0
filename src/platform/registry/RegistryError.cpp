/*
 * Joins the value name and the cause into one message for a failed write.
 */
#include "platform/registry/RegistryError.h"

#include <string>

namespace fr {

RegistryError::RegistryError(std::string_view valueName, std::string_view cause)
    : Exception("Failed to set data for '" + std::string(valueName) + "': " + std::string(cause)) {}

}  // namespace fr
