/*
 * Assembles and splits integers with shifts, so the result depends neither on the host's byte
 * order nor on the alignment of p. The signed and floating-point functions go through the unsigned
 * ones and keep the bit pattern. Lengths are not checked: the caller provides 2, 4 or 8 accessible
 * bytes at p.
 */
#pragma once
// Little-endian field access on raw bytes. Every byte format here is little-endian and is
// read and written field by field, never as a struct image.

#include <cstdint>
#include <cstring>

namespace fr::le {

inline std::uint16_t get16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t get32(const std::uint8_t* p) {
    // The bytes are widened to unsigned before shifting, because a byte promoted to int and
    // shifted by 24 could reach the sign bit. Bytes 78 56 34 12 give 0x12345678.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::uint64_t get64(const std::uint8_t* p) {
    // The high half must be 64 bits wide before the shift; shifting a 32-bit value by 32 is
    // undefined.
    return static_cast<std::uint64_t>(get32(p)) | (static_cast<std::uint64_t>(get32(p + 4)) << 32);
}
inline std::int16_t getI16(const std::uint8_t* p) {
    return static_cast<std::int16_t>(get16(p));
}
inline std::int32_t getI32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(get32(p));
}
inline float getF32(const std::uint8_t* p) {
    std::uint32_t bits = get32(p);
    float value;
    // Copies the bit pattern; a static_cast would convert the number instead, and a pointer cast
    // would break the aliasing rules.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
inline double getF64(const std::uint8_t* p) {
    std::uint64_t bits = get64(p);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline void put16(std::uint8_t* p, std::uint16_t v) {
    // The cast keeps the low eight bits, so 0x1234 is stored as 34 12.
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void put64(std::uint8_t* p, std::uint64_t v) {
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void putF32(std::uint8_t* p, float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    put32(p, bits);
}
inline void putF64(std::uint8_t* p, double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    put64(p, bits);
}

}  // namespace fr::le
