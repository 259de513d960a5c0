#pragma once
// The compression hook between page streams and the prepared report file. This class never
// compresses; a page stored compressed therefore reads as a page without objects.

#include <cstdint>

#include "platform/Stream.h"

namespace fr {

class TfrCompressor {
public:
    TfrCompressor() = default;
    virtual ~TfrCompressor() = default;
    TfrCompressor(const TfrCompressor&) = delete;
    TfrCompressor& operator=(const TfrCompressor&) = delete;

    // Writes the compressed form of source (from its position) into destination.
    virtual void CompressStream(Stream& source, Stream& destination) {
        (void)source;
        (void)destination;
    }
    // Writes the decompressed form of source (from its position) into destination.
    virtual void DecompressStream(Stream& source, Stream& destination) {
        (void)source;
        (void)destination;
    }

    // Set: the writer passes every page stream through CompressStream.
    std::uint8_t Compressing = 0;
};

}  // namespace fr
