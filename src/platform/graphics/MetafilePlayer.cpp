/*
 * Hands a parsed metafile to the record reader for its kind, passing the bytes, device and
 * destination on unchanged.
 */
#include "platform/graphics/MetafilePlayer.h"

namespace fr {

void playMetafile(const MetafileFormat& format, std::span<const std::uint8_t> bytes,
                  MetafileDevice& device, const QRect& dest) {
    if (format.kind == MetafileFormat::Kind::Enhanced)
        metafile::playEnhanced(format, bytes, device, dest);
    else
        metafile::playPlaceable(format, bytes, device, dest);
}

}  // namespace fr
