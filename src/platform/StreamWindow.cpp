/*
 * Clips reads to end_ and passes seeks on to the base stream; the window has no position of its
 * own, so moving either moves both.
 */
#include "platform/StreamWindow.h"

#include <algorithm>

#include "platform/Exception.h"

namespace fr {

std::size_t StreamWindow::read(void* buffer, std::size_t count) {
    const std::int64_t left = end_ - base_.position();
    // Seeking past the limit is possible and makes left negative, which must not reach the
    // unsigned cast.
    if (left <= 0) return 0;
    return base_.read(buffer, static_cast<std::size_t>(std::min<std::uint64_t>(
                                  count, static_cast<std::uint64_t>(left))));
}

void StreamWindow::write(const void*, std::size_t) {
    throw StreamWriteError();
}

std::int64_t StreamWindow::seek(std::int64_t offset, SeekOrigin origin) {
    if (origin == SeekOrigin::End) return base_.seek(end_ + offset, SeekOrigin::Begin);
    return base_.seek(offset, origin);
}

}  // namespace fr
