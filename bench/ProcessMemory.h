#pragma once
// The process's memory as the benchmarks read it: the heap in use (glibc's mallinfo2, every
// malloc, Qt's included) and the peak resident memory (VmHWM), which the kernel lets start
// again from what the process holds now.

#include <malloc.h>

#include <cstddef>
#include <fstream>
#include <string>

namespace fr::bench {

inline std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The process's peak resident memory so far (VmHWM), in bytes; 0 when unknown.
inline std::size_t peakResident() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
    }
    return 0;
}

// Starts the peak resident memory again from what the process holds now, after handing
// back to the system what the allocator keeps free; false where the kernel does not offer it.
inline bool restartPeak() {
    malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return clear.good();
}

}  // namespace fr::bench
