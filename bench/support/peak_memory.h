#pragma once

// The process's peak resident memory (Linux: VmHWM, which writing "5" to clear_refs resets to the
// current resident size), for benchmarks that state a memory figure.
#include <malloc.h>

#include <fstream>
#include <string>

namespace corvane::bench {

/// A memory line of /proc/self/status ("VmHWM:", "VmRSS:"), in MB; 0 when it is missing.
inline double statusMemoryMb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::stod(line.substr(field.size())) / 1024.0;
        }
    }
    return 0;
}

inline void resetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}
/// The peak resident memory since the last reset, in MB.
inline double peakMemoryMb() {
    return statusMemoryMb("VmHWM:");
}
inline double residentMemoryMb() {
    return statusMemoryMb("VmRSS:");
}
/// The bytes the heap has handed out and not had back, in MB: what the program holds, whatever an
/// earlier case of the same run left resident.
inline double heapInUseMb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

}  // namespace corvane::bench
