/*
 * Builds exact reads, typed fields and stream-to-stream copies on the virtual read, write,
 * position and size of the derived stream. Typed readers fetch their bytes with readExact and
 * decode multi-byte fields through le; typed writers encode into a local array and pass the field
 * to write() in one call. Signed integers travel as their unsigned counterparts. When an exact
 * read fails, the bytes already consumed are not put back.
 */
#include "platform/Stream.h"

#include <algorithm>
#include <array>

#include "platform/Exception.h"
#include "platform/LittleEndian.h"

namespace fr {

std::int64_t Stream::remaining() const {
    // A position past the end, as at 12 in 10 bytes, gives 0 rather than -2. readBytes relies on
    // this, since it casts the result to unsigned.
    return std::max<std::int64_t>(0, size() - position());
}

void Stream::readExact(void* buffer, std::size_t count) {
    auto* out = static_cast<std::uint8_t*>(buffer);
    while (count > 0) {
        // read() may return fewer bytes than asked before the end, so the loop continues until
        // count is met; only 0 means that nothing is left.
        std::size_t got = read(out, count);
        if (got == 0) throw StreamReadError();
        out += got;
        count -= got;
    }
}

std::uint8_t Stream::readU8() {
    std::uint8_t value;
    readExact(&value, 1);
    return value;
}

std::uint16_t Stream::readU16() {
    std::uint8_t b[2];
    readExact(b, 2);
    return le::get16(b);
}

std::int16_t Stream::readI16() {
    // The cast keeps the bits: 0xFFFE becomes -2.
    return static_cast<std::int16_t>(readU16());
}

std::uint32_t Stream::readU32() {
    std::uint8_t b[4];
    readExact(b, 4);
    return le::get32(b);
}

std::int32_t Stream::readI32() {
    return static_cast<std::int32_t>(readU32());
}

float Stream::readF32() {
    std::uint8_t b[4];
    readExact(b, 4);
    return le::getF32(b);
}

double Stream::readF64() {
    std::uint8_t b[8];
    readExact(b, 8);
    return le::getF64(b);
}

std::string Stream::readBytes(std::size_t count) {
    // Checked before the string is allocated, so a damaged length field raises instead of
    // requesting that much memory, and the position has not moved yet.
    if (static_cast<std::uint64_t>(remaining()) < count) throw StreamReadError();
    std::string bytes(count, '\0');
    readExact(bytes.data(), count);
    return bytes;
}

void Stream::writeU8(std::uint8_t value) {
    write(&value, 1);
}

void Stream::writeU16(std::uint16_t value) {
    std::uint8_t b[2];
    le::put16(b, value);
    write(b, 2);
}

void Stream::writeI16(std::int16_t value) {
    writeU16(static_cast<std::uint16_t>(value));
}

void Stream::writeU32(std::uint32_t value) {
    std::uint8_t b[4];
    le::put32(b, value);
    write(b, 4);
}

void Stream::writeI32(std::int32_t value) {
    writeU32(static_cast<std::uint32_t>(value));
}

void Stream::writeF32(float value) {
    std::uint8_t b[4];
    le::putF32(b, value);
    write(b, 4);
}

void Stream::writeF64(double value) {
    std::uint8_t b[8];
    le::putF64(b, value);
    write(b, 8);
}

void Stream::copyFrom(Stream& source, std::int64_t count) {
    std::array<std::uint8_t, 64 * 1024> buffer;
    while (count > 0) {
        // The minimum is taken in 64 bits, before narrowing to size_t. A count of 150000 goes in
        // chunks of 65536, 65536 and 18928; zero or a negative count copies nothing. If source
        // runs short, the chunks before that are already written.
        auto chunk = static_cast<std::size_t>(std::min<std::int64_t>(count, buffer.size()));
        source.readExact(buffer.data(), chunk);
        write(buffer.data(), chunk);
        count -= static_cast<std::int64_t>(chunk);
    }
}

}  // namespace fr
