// The hive reader over arbitrary bytes: it ends, and what it keeps writes and reads back
// unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/registry/RegistryHive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fr;
    RegistryHive hive = RegistryHive::parse({reinterpret_cast<const char*>(data), size});
    std::string text = hive.text("fuzz");
    if (!(RegistryHive::parse(text) == hive)) std::abort();
    return 0;
}
