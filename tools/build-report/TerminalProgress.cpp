/*
 * Turns build progress into one status line and redraws it in place on a terminal. Each update
 * stores the newest progress before it checks the redraw interval, so finish can still show a
 * state whose redraw was skipped. drawn_ ties the two together: while it is false the first update
 * draws at once, and finish does nothing.
 */
#include "TerminalProgress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

namespace fr::build {
namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr int kBarWidth = 24;

int terminalWidth(std::FILE* stream) {
    winsize size{};
    if (ioctl(fileno(stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

std::string records(std::int64_t count) {
    return std::to_string(count) + (count == 1 ? " record" : " records") + " read";
}

}  // namespace

TerminalProgress::TerminalProgress(std::FILE* stream)
    : stream_(stream), terminal_(stream && isatty(fileno(stream))) {}

std::string TerminalProgress::line(const BuildProgress& progress, int width) {
    const std::string page = std::to_string(std::max(progress.page, 1));
    std::string text;
    if (progress.countingPass) {
        text = "Counting pages: page " + page + ", " + records(progress.records);
    } else if (progress.totalPages > 0) {
        // Multiplying first, in 64 bits, keeps the fraction: page 5 of 20 gives 24 * 5 / 20 = 6
        // marks. The cap at 24 keeps the count of dots from going negative when page passes
        // totalPages.
        const int filled = static_cast<int>(std::min<std::int64_t>(
            kBarWidth, std::int64_t{kBarWidth} * progress.page / progress.totalPages));
        text = "Building [" + std::string(static_cast<std::size_t>(filled), '#') +
               std::string(static_cast<std::size_t>(kBarWidth - filled), '.') + "] page " + page +
               " of " + std::to_string(progress.totalPages) + ", " + records(progress.records);
    } else {
        text = "Building page " + page + ", " + records(progress.records);
    }
    if (width > 0 && text.size() > static_cast<std::size_t>(width))
        text.resize(static_cast<std::size_t>(width));
    return text;
}

void TerminalProgress::update(const BuildProgress& progress) {
    if (!terminal_) return;
    latest_ = progress;
    const auto now = std::chrono::steady_clock::now();
    if (drawn_ && now - last_ < kRedrawInterval) return;
    last_ = now;
    draw();
}

void TerminalProgress::draw() {
    // The last column stays free: writing into it wraps on some terminals.
    const std::string text = line(latest_, terminalWidth(stream_) - 1);
    // The escape sequence erases the rest of the row, so a shorter text leaves no tail of a longer
    // one.
    std::fprintf(stream_, "\r%s\x1b[K", text.c_str());
    std::fflush(stream_);
    drawn_ = true;
}

void TerminalProgress::finish() {
    if (!drawn_) return;
    draw();
    std::fputc('\n', stream_);
    std::fflush(stream_);
    drawn_ = false;
}

}  // namespace fr::build
