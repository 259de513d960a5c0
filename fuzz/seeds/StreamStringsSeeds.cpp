/*
 * Gives one seed from the string writers after a leading 0, and one of raw bytes after a leading
 * 1.
 */
#include "FuzzSeeds.h"
#include "document/StreamStrings.h"
#include "platform/MemoryStream.h"

FRPRINT_FUZZ_SEEDS(stream_strings) {
    fr::MemoryStream stream;
    stream.writeU8(0);
    fr::WriteLenStringList(stream, {"a", "", "bc"});
    fr::WriteLenString(stream, "text");
    return {stream.bytes(), {1, 'a', 13, 'b', 0, 'x', 0}};
}
