#pragma once
// A registry value that could not be written, worded as the platform words it and followed
// by the cause, which names the hive file.

#include <string_view>

#include "platform/Exception.h"

namespace fr {

class RegistryError : public Exception {
public:
    // "Failed to set data for 'name'": cause.
    RegistryError(std::string_view valueName, std::string_view cause);
};

}  // namespace fr
