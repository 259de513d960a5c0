#pragma once
// One run of frprint-build: the template read, the database opened, the data sets and
// report variables registered, the report built with its progress on the terminal, and the
// pages written (atomically) or shown in the preview window. Every failure becomes one
// message on the message stream and a non-zero status; nothing is written then, so an old
// output file stays as it was.
//
// The report library must have started (the printer object, the preview's windows and the
// library's start-up objects) and must outlive the run.

#include <QString>
#include <cstdio>
#include <string>

#include "BuildOptions.h"

namespace fr::build {

class BuildHost {
public:
    // messages: where errors and the progress go (standard error).
    BuildHost(BuildOptions options, std::FILE* messages)
        : options_(std::move(options)), messages_(messages) {}

    // The exit status: 0 when the pages were written or shown, 1 on any error.
    int run();

    // The Qt SQL connection the data sets run on while a build runs.
    static constexpr const char* kConnectionName = "frprint-build";

private:
    int build();
    void say(const std::string& utf8) const;

    BuildOptions options_;
    std::FILE* messages_;
};

}  // namespace fr::build
