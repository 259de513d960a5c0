// Every string and list reader over arbitrary bytes, in both stream versions.
#include <cstddef>
#include <cstdint>

#include "document/CurrentState.h"
#include "document/StreamStrings.h"
#include "platform/Exception.h"
#include "platform/MemoryStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fr;
    if (size == 0) return 0;
    // Bit 0 of the first byte decides: an odd byte reads as version 22, an even one as 24.
    StreamVersion = data[0] & 1 ? 22 : 24;
    MemoryViewStream stream({data + 1, size - 1});
    StringList list;
    try {
        // One list serves every round, and the loop ends on an empty stream or a raised error.
        while (stream.remaining() > 0) {
            ReadVersionedStringList(stream, list);
            ReadVersionedString(stream);
        }
    } catch (const Exception&) {
    }
    return 0;
}
