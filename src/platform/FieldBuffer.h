#pragma once
// Little-endian fields gathered in a small buffer and written to a stream in one piece: the
// same bytes as Stream's field writes, without a write for every few bytes. Records are
// written for every object of every page built.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/LittleEndian.h"
#include "platform/Stream.h"

namespace fr {

class FieldBuffer {
public:
    static constexpr std::size_t kCapacity = 256;

    explicit FieldBuffer(Stream& stream) : stream_(stream) {}
    FieldBuffer(const FieldBuffer&) = delete;
    FieldBuffer& operator=(const FieldBuffer&) = delete;

    void writeU8(std::uint8_t value) {
        room(1);
        bytes_[size_++] = value;
    }
    void writeU16(std::uint16_t value) {
        room(2);
        le::put16(bytes_ + size_, value);
        size_ += 2;
    }
    void writeU32(std::uint32_t value) {
        room(4);
        le::put32(bytes_ + size_, value);
        size_ += 4;
    }
    void writeI32(std::int32_t value) { writeU32(static_cast<std::uint32_t>(value)); }
    // Bytes that do not fit what is left go to the stream straight after what is gathered.
    void writeBytes(std::string_view bytes) {
        if (bytes.size() > kCapacity - size_) {
            flush();
            stream_.write(bytes.data(), bytes.size());
            return;
        }
        for (const char byte : bytes)
            bytes_[size_++] = static_cast<std::uint8_t>(byte);
    }
    // Writes what is gathered; the buffer is written only by this, never when it ends.
    void flush() {
        if (size_ == 0) return;
        stream_.write(bytes_, size_);
        size_ = 0;
    }

private:
    void room(std::size_t count) {
        if (count > kCapacity - size_) flush();
    }

    Stream& stream_;
    std::uint8_t bytes_[kCapacity];
    std::size_t size_ = 0;
};

}  // namespace fr
