#pragma once
// Byte streams. Readers of outside bytes use the checked reads (readExact and the typed
// readers), which raise StreamReadError on a short read, and check a size against
// remaining() before allocating from it.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fr {

class DecodeBudget;

enum class SeekOrigin { Begin, Current, End };

class Stream {
public:
    virtual ~Stream() = default;
    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // Reads up to count bytes and returns how many were read (0 at the end).
    virtual std::size_t read(void* buffer, std::size_t count) = 0;
    // Writes all bytes or raises StreamWriteError.
    virtual void write(const void* buffer, std::size_t count) = 0;
    // Returns the new position; seeking before the start raises StreamReadError.
    virtual std::int64_t seek(std::int64_t offset, SeekOrigin origin) = 0;
    virtual std::int64_t position() const = 0;
    virtual std::int64_t size() const = 0;

    std::int64_t remaining() const;
    // What the stream's bytes may decode to; none unless the reader of outside bytes set one.
    virtual DecodeBudget* budget() const { return nullptr; }
    void setPosition(std::int64_t position) { seek(position, SeekOrigin::Begin); }

    // Checked reads: all or StreamReadError.
    void readExact(void* buffer, std::size_t count);
    std::uint8_t readU8();
    std::uint16_t readU16();
    std::int16_t readI16();
    std::uint32_t readU32();
    std::int32_t readI32();
    float readF32();
    double readF64();
    // count bytes as a string; the count is checked against what is left first.
    std::string readBytes(std::size_t count);

    void writeU8(std::uint8_t value);
    void writeU16(std::uint16_t value);
    void writeI16(std::int16_t value);
    void writeU32(std::uint32_t value);
    void writeI32(std::int32_t value);
    void writeF32(float value);
    void writeF64(double value);
    void writeBytes(const std::string& bytes) { write(bytes.data(), bytes.size()); }

    // Copies count bytes from source at its position; a short source raises StreamReadError.
    void copyFrom(Stream& source, std::int64_t count);
};

}  // namespace fr
