#pragma once
// Memory readings of this process for the load benchmarks (Linux /proc), in kB.

#include <malloc.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

// A "Name:  value kB" line of /proc/self/status (VmRSS:, VmHWM: …); 0 when it cannot be read.
inline std::size_t StatusKb(const char* field) {
    std::FILE* file = std::fopen("/proc/self/status", "r");
    if (!file) {
        return 0;
    }
    char line[256];
    std::size_t value = 0;
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, file)) {
        if (std::strncmp(line, field, length) == 0) {
            value = std::strtoull(line + length, nullptr, 10);
            break;
        }
    }
    std::fclose(file);
    return value;
}

// Returns freed memory to the system and restarts the peak counter, so one load's peak can be read;
// answers the resident size to measure from.
inline std::size_t ResetPeakKb() {
    malloc_trim(0);
    if (std::FILE* file = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", file);
        std::fclose(file);
    }
    return StatusKb("VmRSS:");
}

} // namespace bench
