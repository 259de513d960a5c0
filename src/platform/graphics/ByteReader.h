#pragma once
// Bounds-checked little-endian reads from a span of bytes: the picture decoders read their
// headers and records through it, so no offset taken from the bytes can leave them.

#include <cstdint>
#include <span>

#include "platform/LittleEndian.h"
#include "platform/graphics/GraphicError.h"

namespace fr {

class ByteReader {
public:
    // error is raised for every read outside the bytes.
    ByteReader(std::span<const std::uint8_t> bytes, InvalidGraphic (*error)())
        : bytes_(bytes), error_(error) {}

    std::size_t size() const { return bytes_.size(); }
    std::span<const std::uint8_t> bytes() const { return bytes_; }

    // The count bytes at offset; raises when they are not all there.
    std::span<const std::uint8_t> sub(std::uint64_t offset, std::uint64_t count) const {
        if (offset > bytes_.size() || count > bytes_.size() - offset) throw error_();
        return bytes_.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
    }
    // Everything from offset to the end.
    std::span<const std::uint8_t> from(std::uint64_t offset) const {
        if (offset > bytes_.size()) throw error_();
        return bytes_.subspan(static_cast<std::size_t>(offset));
    }
    std::uint8_t u8(std::uint64_t offset) const { return sub(offset, 1)[0]; }
    std::uint16_t u16(std::uint64_t offset) const { return le::get16(sub(offset, 2).data()); }
    std::int16_t i16(std::uint64_t offset) const { return le::getI16(sub(offset, 2).data()); }
    std::uint32_t u32(std::uint64_t offset) const { return le::get32(sub(offset, 4).data()); }
    std::int32_t i32(std::uint64_t offset) const { return le::getI32(sub(offset, 4).data()); }
    float f32(std::uint64_t offset) const { return le::getF32(sub(offset, 4).data()); }

    [[noreturn]] void fail() const { throw error_(); }
    void require(bool condition) const {
        if (!condition) fail();
    }

private:
    std::span<const std::uint8_t> bytes_;
    InvalidGraphic (*error_)();
};

}  // namespace fr
