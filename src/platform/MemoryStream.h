#pragma once
// Streams over bytes in memory: MemoryStream owns and grows its bytes (or reads a slice it
// shares with others until its first change); MemoryViewStream reads bytes owned elsewhere
// without copying them.

#include <cstdint>
#include <memory>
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
    std::int64_t size() const override { return static_cast<std::int64_t>(view().size()); }

    // A shared slice is copied into bytes of the stream's own first.
    const std::vector<std::uint8_t>& bytes() const;
    // The content, shared or owned, without copying; valid until the stream changes.
    std::span<const std::uint8_t> view() const { return shared_ ? slice_ : bytes_; }
    const std::uint8_t* data() const { return view().data(); }
    // Gives up the bytes; the stream is left empty at position 0.
    std::vector<std::uint8_t> takeBytes();
    // Takes over bytes as its whole content, at position 0.
    void setBytes(std::vector<std::uint8_t> bytes);
    // Makes slice, which lies in the bytes owner keeps alive, its whole content, at position
    // 0, without copying it; the first change copies it, so other sharers never see that.
    void shareBytes(std::shared_ptr<const std::uint8_t[]> owner,
                    std::span<const std::uint8_t> slice);
    void clear();
    void setSize(std::size_t size);
    // Gives back the room that owned bytes keep for growing; shared bytes stay as they are.
    void shrinkToFit();

private:
    void own() const;

    // Either the owned bytes, or (with shared_ set) a slice of shared_'s.
    mutable std::vector<std::uint8_t> bytes_;
    mutable std::shared_ptr<const std::uint8_t[]> shared_;
    std::span<const std::uint8_t> slice_;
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
