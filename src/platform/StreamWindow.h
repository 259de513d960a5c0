#pragma once
// The bytes of a stream up to a limit, read in place: a reader handed the window cannot read
// past the limit, so a record whose end is stored elsewhere reads only its own bytes.
// Positions are those of the stream beneath; the window's size is the limit.

#include <cstdint>

#include "platform/Stream.h"

namespace fr {

class StreamWindow : public Stream {
public:
    // end: the position the window ends at, at most base's size.
    StreamWindow(Stream& base, std::int64_t end) : base_(base), end_(end) {}

    std::size_t read(void* buffer, std::size_t count) override;
    // Read-only: raises StreamWriteError.
    void write(const void* buffer, std::size_t count) override;
    // From the end means from the window's end.
    std::int64_t seek(std::int64_t offset, SeekOrigin origin) override;
    std::int64_t position() const override { return base_.position(); }
    std::int64_t size() const override { return end_; }

private:
    Stream& base_;
    std::int64_t end_;
};

}  // namespace fr
