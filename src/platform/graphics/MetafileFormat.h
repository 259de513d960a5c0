#pragma once
// The two metafile forms a picture may hold, parsed down to where their records lie:
// the enhanced metafile (EMF) and the placeable Windows metafile (WMF, with the Aldus
// header). Every record is checked to lie inside the bytes and validated with libuemf.

#include <cstdint>
#include <span>
#include <vector>

namespace fr {

struct MetafileFormat {
    enum class Kind { Enhanced, Placeable };

    Kind kind = Kind::Enhanced;
    // EMF: the picture frame in hundredths of a millimetre, inclusive as stored.
    // WMF: the bounding box in logical units.
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    // EMF: the reference device, in pixels and in millimetres.
    std::int32_t devicePixelsX = 0, devicePixelsY = 0;
    std::int32_t deviceMillimetresX = 0, deviceMillimetresY = 0;
    // WMF: logical units per inch.
    std::uint16_t inch = 0;
    // Where each record starts and its length, the end record included.
    struct Record {
        std::uint32_t offset;
        std::uint32_t size;
    };
    std::vector<Record> records;
    // The bytes the metafile itself spans (anything after is not its own).
    std::uint64_t length = 0;
};

namespace metafile {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr std::size_t kPlaceableHeaderSize = 22;
constexpr std::size_t kWmfHeaderSize = 18;
constexpr std::size_t kEmfHeaderMinimum = 88;

// Parses bytes as an EMF or a placeable WMF; damage raises InvalidGraphic::metafile().
MetafileFormat parse(std::span<const std::uint8_t> bytes);
// The length the metafile starting at head gives for itself, from its header alone (at
// least the first kEmfHeaderMinimum bytes, or fewer when that is all there is).
std::uint64_t declaredLength(std::span<const std::uint8_t> head);

}  // namespace metafile
}  // namespace fr
