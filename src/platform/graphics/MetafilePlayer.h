#pragma once
// Plays a parsed metafile onto a device: an EMF's frame, or a placeable WMF's box, mapped
// onto the destination rectangle. Records of types it does not draw are skipped; a record
// whose fields point outside it, or whose bitmap is damaged, raises
// InvalidGraphic::metafile(). Metafile::decode plays every metafile once onto the null
// device, so a metafile that loaded plays without raising.

#include <QRect>
#include <cstdint>
#include <span>

#include "platform/graphics/MetafileDevice.h"
#include "platform/graphics/MetafileFormat.h"

namespace fr {

void playMetafile(const MetafileFormat& format, std::span<const std::uint8_t> bytes,
                  MetafileDevice& device, const QRect& dest);

namespace metafile {
void playEnhanced(const MetafileFormat& format, std::span<const std::uint8_t> bytes,
                  MetafileDevice& device, const QRect& dest);
void playPlaceable(const MetafileFormat& format, std::span<const std::uint8_t> bytes,
                   MetafileDevice& device, const QRect& dest);
}  // namespace metafile

}  // namespace fr
