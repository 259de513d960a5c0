#pragma once
// A temporary folder for a benchmark's files, made on first use; the program removes it
// before it ends.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fr::bench {

inline const std::string& folder() {
    static const std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "frprint-bench-XXXXXX");
        if (!::mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    return path;
}

}  // namespace fr::bench
