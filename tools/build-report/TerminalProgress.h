#pragma once
// The progress of a build on the terminal: one line, redrawn in place, with the pages built
// and the records read; in the final pass of a two-pass build also a bar over the page count
// the first pass found. Drawn only when the stream is a terminal, so logs and pipes stay
// clean.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace fr::build {

struct BuildProgress {
    bool countingPass = false;    // the first pass of a two-pass build
    std::int32_t page = 0;        // the page being built, from 1
    std::int32_t totalPages = 0;  // known in the final pass of a two-pass build, else 0
    std::int64_t records = 0;
};

class TerminalProgress {
public:
    explicit TerminalProgress(std::FILE* stream);
    ~TerminalProgress() { finish(); }
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    // Redraws the line, at most ten times a second.
    void update(const BuildProgress& progress);
    // Draws the last progress once more and ends the line, when anything was drawn; the
    // terminal's next output starts afresh.
    void finish();

    // The line for progress, at most width characters wide.
    static std::string line(const BuildProgress& progress, int width);

private:
    std::FILE* stream_;
    bool terminal_;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point last_{};
    BuildProgress latest_;

    void draw();
};

}  // namespace fr::build
