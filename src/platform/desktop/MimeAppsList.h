#pragma once
// The per-user default applications of mimeapps.list. Setting a default changes the one
// entry of the MIME type in the [Default Applications] group and keeps every other line
// of the file as it was, unreadable ones included.

#include <string>
#include <string_view>

namespace fr {

// existing with desktopId first in the list of defaults for mimeType; the ids that were
// there stay after it as fallbacks.
std::string mimeAppsWithDefault(std::string_view existing, std::string_view mimeType,
                                std::string_view desktopId);

}  // namespace fr
