/*
 * Turns the bytes of a metafile into a list of record offsets and sizes that a player can follow.
 * parse() picks one of two walkers by the first four bytes; each checks the header, takes the
 * declared length as its bound, and steps from record to record until the end record, which must
 * be present. Offsets count from the start of the bytes, so in a placeable file they include both
 * headers. declaredLength() reads the header alone and checks no records.
 */
#include "platform/graphics/MetafileFormat.h"

#include <uemf.h>
#include <uemf_safe.h>
#include <uwmf.h>

#include "platform/graphics/ByteReader.h"

namespace fr::metafile {
namespace {

constexpr std::uint32_t kEmrHeader = 1;
constexpr std::uint32_t kEmrEof = 14;
// Bounds the record list in both walkers at 1,048,576 entries.
constexpr std::uint32_t kMaxRecords = 1u << 20;

// The record types libuemf can check; for the others (reserved numbers and types it has no
// layout for) it only prints a warning.
bool libuemfChecks(std::uint32_t type) {
    switch (type) {
        case 69:
        case 96:
        case 97:
        case 102:
        case 103:
        case 105:
        case 106:
        case 107:
        case 109:
        case 110:
        case 111:
        case 112:
        case 113:
        case 117:
        case 119:
        case 120:
        case 121:
            return false;
        default:
            return type >= U_EMR_MIN && type <= U_EMR_MAX;
    }
}

MetafileFormat parseEnhanced(const ByteReader& in) {
    MetafileFormat format;
    format.kind = MetafileFormat::Kind::Enhanced;
    std::uint32_t headerSize = in.u32(4);
    // The 88-byte minimum covers the fixed fields read below, the last of which ends at byte 88.
    in.require(headerSize >= kEmfHeaderMinimum && headerSize % 4 == 0);
    in.require(in.u32(40) == kEmfSignature);
    std::uint32_t length = in.u32(48);
    in.require(length >= headerSize && length <= in.size());
    format.left = in.i32(24);
    format.top = in.i32(28);
    format.right = in.i32(32);
    format.bottom = in.i32(36);
    format.devicePixelsX = in.i32(72);
    format.devicePixelsY = in.i32(76);
    format.deviceMillimetresX = in.i32(80);
    format.deviceMillimetresY = in.i32(84);
    format.length = length;

    auto bytes = in.sub(0, length);
    std::uint32_t offset = 0;
    bool ended = false;
    while (offset < length && !ended) {
        // Eight bytes hold the type and size, which must be present before they are read.
        in.require(length - offset >= 8 && format.records.size() < kMaxRecords);
        std::uint32_t type = in.u32(offset);
        std::uint32_t size = in.u32(offset + 4);
        // The minimum size guarantees that the walk advances. Comparing with the remaining bytes
        // avoids adding offset and size, which could overflow 32 bits.
        in.require(size >= 8 && size % 4 == 0 && size <= length - offset);
        // The header record must come first and may not appear again.
        in.require((offset == 0) == (type == kEmrHeader));
        // Types libuemf cannot check are skipped by the player, so only their size counts.
        if (libuemfChecks(type)) {
            // This check is given no end pointer and relies on the record's own size, so it must
            // follow the size test above.
            in.require(U_emf_record_safe(reinterpret_cast<const char*>(bytes.data() + offset)) !=
                       0);
        }
        format.records.push_back({offset, size});
        ended = type == kEmrEof;
        offset += size;
    }
    in.require(ended);
    return format;
}

MetafileFormat parsePlaceable(const ByteReader& in) {
    MetafileFormat format;
    format.kind = MetafileFormat::Kind::Placeable;
    // The checksum is the XOR of the first ten 16-bit words, stored right after them at byte 20.
    std::uint16_t checksum = 0;
    for (std::size_t i = 0; i < 10; ++i)
        checksum ^= in.u16(2 * i);
    in.require(checksum == in.u16(20));
    format.left = in.i16(6);
    format.top = in.i16(8);
    format.right = in.i16(10);
    format.bottom = in.i16(12);
    format.inch = in.u16(14);
    in.require(format.inch != 0);

    const std::size_t header = kPlaceableHeaderSize;
    std::uint16_t type = in.u16(header);
    in.require((type == 1 || type == 2) && in.u16(header + 2) == kWmfHeaderSize / 2);
    // The size field counts 16-bit words from the standard header on: 100 words make 22 + 200 =
    // 222 bytes. 64-bit arithmetic keeps the doubling from overflowing.
    std::uint64_t length = kPlaceableHeaderSize + std::uint64_t{in.u32(header + 6)} * 2;
    in.require(length <= in.size() && length >= kPlaceableHeaderSize + kWmfHeaderSize);
    format.length = length;

    auto bytes = in.sub(0, length);
    const char* limit = reinterpret_cast<const char*>(bytes.data() + bytes.size());
    std::uint64_t offset = kPlaceableHeaderSize + kWmfHeaderSize;
    bool ended = false;
    while (offset < length && !ended) {
        in.require(length - offset >= 6 && format.records.size() < kMaxRecords);
        std::uint64_t size = std::uint64_t{in.u32(offset)} * 2;
        // The smallest record is three words: a 4-byte size and a 2-byte function number.
        in.require(size >= 6 && size <= length - offset);
        const char* record = reinterpret_cast<const char*>(bytes.data() + offset);
        in.require(U_WMRRECSAFE_get(record, limit) != 0);
        format.records.push_back(
            {static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(size)});
        // Function number 0 marks the end record, which is listed like the others.
        ended = in.u16(offset + 4) == 0;
        offset += size;
    }
    in.require(ended);
    return format;
}

}  // namespace

MetafileFormat parse(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes, InvalidGraphic::metafile);
    if (in.u32(0) == kPlaceableKey) return parsePlaceable(in);
    in.require(in.u32(0) == kEmrHeader);
    return parseEnhanced(in);
}

// The result is not compared with the size of head, which may be just the beginning of the
// metafile.
std::uint64_t declaredLength(std::span<const std::uint8_t> head) {
    ByteReader in(head, InvalidGraphic::metafile);
    if (in.u32(0) == kPlaceableKey)
        return kPlaceableHeaderSize + std::uint64_t{in.u32(kPlaceableHeaderSize + 6)} * 2;
    in.require(in.u32(0) == kEmrHeader && in.u32(40) == kEmfSignature);
    return in.u32(48);
}

}  // namespace fr::metafile
