// Setting the default in an arbitrary mimeapps.list ends, and setting it again changes
// nothing more.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/desktop/MimeAppsList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fr;
    std::string once = mimeAppsWithDefault({reinterpret_cast<const char*>(data), size},
                                           "application/x-frp", "frprint.desktop");
    if (mimeAppsWithDefault(once, "application/x-frp", "frprint.desktop") != once) std::abort();
    if (once.find("application/x-frp=frprint.desktop;") == std::string::npos) std::abort();
    return 0;
}
