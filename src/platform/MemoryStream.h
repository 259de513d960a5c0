#pragma once
// Streams over bytes in memory: MemoryStream owns and grows its bytes; MemoryViewStream
// reads bytes owned elsewhere without copying them.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Stream.h"

namespace fr {

class MemoryStream : public Stream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::size_t read(void* buffer, std::size_t count) override;
    void write(const void* buffer, std::size_t count) override;
    std::int64_t seek(std::int64_t offset, SeekOrigin origin) override;
    std::int64_t position() const override { return static_cast<std::int64_t>(position_); }
    std::int64_t size() const override { return static_cast<std::int64_t>(bytes_.size()); }

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    const std::uint8_t* data() const { return bytes_.data(); }
    // Gives up the bytes; the stream is left empty at position 0.
    std::vector<std::uint8_t> takeBytes();
    // Takes over bytes as its whole content, at position 0.
    void setBytes(std::vector<std::uint8_t> bytes);
    void clear();
    void setSize(std::size_t size);

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

class MemoryViewStream : public Stream {
public:
    explicit MemoryViewStream(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t read(void* buffer, std::size_t count) override;
    // Read-only: raises StreamWriteError.
    void write(const void* buffer, std::size_t count) override;
    std::int64_t seek(std::int64_t offset, SeekOrigin origin) override;
    std::int64_t position() const override { return static_cast<std::int64_t>(position_); }
    std::int64_t size() const override { return static_cast<std::int64_t>(bytes_.size()); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

}  // namespace fr
