/*
 * Reads, writes and seeks over bytes in memory, for an owning stream and a read-only view. A
 * MemoryStream is in one of two states: with shared_ set its content is slice_, otherwise it is
 * bytes_. Reads go through view() and work in both; changes either copy the slice with own() or
 * drop it when the whole content is replaced.
 */
#include "platform/MemoryStream.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/Exception.h"

namespace fr {
namespace {

// Position arithmetic shared by both memory streams; a position past the end is allowed
// (reads there return nothing), one before the start is not.
std::size_t seekTarget(std::size_t position, std::size_t size, std::int64_t offset,
                       SeekOrigin origin) {
    std::int64_t base = 0;
    if (origin == SeekOrigin::Current) base = static_cast<std::int64_t>(position);
    if (origin == SeekOrigin::End) base = static_cast<std::int64_t>(size);
    std::int64_t target = base + offset;
    // Seeking by -4 from the end of 10 bytes gives 6, by -11 raises. The callers assign position_
    // from the result, so a failed seek leaves it as it was.
    if (target < 0) throw StreamReadError();
    return static_cast<std::size_t>(target);
}

std::size_t copyOut(std::span<const std::uint8_t> bytes, std::size_t& position, void* buffer,
                    std::size_t count) {
    // Must come before the subtraction below, which would wrap to a huge count for a position past
    // the end.
    if (position >= bytes.size()) return 0;
    std::size_t n = std::min(count, bytes.size() - position);
    std::memcpy(buffer, bytes.data() + position, n);
    position += n;
    return n;
}

}  // namespace

std::size_t MemoryStream::read(void* buffer, std::size_t count) {
    return copyOut(view(), position_, buffer, count);
}

void MemoryStream::write(const void* buffer, std::size_t count) {
    // An empty write neither copies a shared slice nor fills the gap up to a position past the
    // end.
    if (count == 0) return;
    if (shared_) own();
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    if (position_ == bytes_.size()) {
        // Appending, as page streams are written: nothing to clear first.
        bytes_.insert(bytes_.end(), bytes, bytes + count);
    } else {
        // Grows only when the write passes the end. With 4 bytes and position 6, writing 3 resizes
        // to 9 and leaves zeros at 4 and 5; an overwrite inside the content keeps the size.
        if (position_ + count > bytes_.size()) bytes_.resize(position_ + count);
        std::memcpy(bytes_.data() + position_, bytes, count);
    }
    position_ += count;
}

std::int64_t MemoryStream::seek(std::int64_t offset, SeekOrigin origin) {
    position_ = seekTarget(position_, view().size(), offset, origin);
    return static_cast<std::int64_t>(position_);
}

const std::vector<std::uint8_t>& MemoryStream::bytes() const {
    own();
    return bytes_;
}

// Turns a shared stream into an owning one. The copy must precede the reset, which may free the
// memory slice_ points into; spans taken from view() earlier may dangle afterwards. slice_ keeps
// its old value, which view() ignores once shared_ is empty.
void MemoryStream::own() const {
    if (!shared_) return;
    bytes_.assign(slice_.begin(), slice_.end());
    shared_.reset();
}

std::vector<std::uint8_t> MemoryStream::takeBytes() {
    own();
    position_ = 0;
    return std::exchange(bytes_, {});
}

void MemoryStream::setBytes(std::vector<std::uint8_t> bytes) {
    // The old content is replaced whole, so the slice is dropped without own() copying it first.
    shared_.reset();
    bytes_ = std::move(bytes);
    position_ = 0;
}

void MemoryStream::shareBytes(std::shared_ptr<const std::uint8_t[]> owner,
                              std::span<const std::uint8_t> slice) {
    bytes_ = {};
    slice_ = slice;
    shared_ = std::move(owner);
    position_ = 0;
}

void MemoryStream::clear() {
    shared_.reset();
    bytes_.clear();
    position_ = 0;
}

void MemoryStream::setSize(std::size_t size) {
    own();
    bytes_.resize(size);
    // Shrinking pulls the position back to the new end; growing appends zeros and leaves it in
    // place.
    position_ = std::min(position_, size);
}

void MemoryStream::shrinkToFit() {
    if (!shared_) bytes_.shrink_to_fit();
}

std::size_t MemoryViewStream::read(void* buffer, std::size_t count) {
    return copyOut(bytes_, position_, buffer, count);
}

void MemoryViewStream::write(const void*, std::size_t) {
    throw StreamWriteError();
}

std::int64_t MemoryViewStream::seek(std::int64_t offset, SeekOrigin origin) {
    position_ = seekTarget(position_, bytes_.size(), offset, origin);
    return static_cast<std::int64_t>(position_);
}

}  // namespace fr
