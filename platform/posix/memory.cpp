// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

#include "platform/backend.h"

namespace platform {

// What the process can still allocate: the memory the system has available, lowered to what
// the address-space limit still leaves.
unsigned long process_free_memory() {
    unsigned long avail = 0;
    if (FILE* f = std::fopen("/proc/meminfo", "r")) {
        char line[128];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "MemAvailable: %lu kB", &avail) == 1) {
                avail *= 1024;
                break;
            }
        std::fclose(f);
    }
    if (avail == 0)
        avail = static_cast<unsigned long>(sysconf(_SC_AVPHYS_PAGES)) * sysconf(_SC_PAGESIZE);
    rlimit lim{};
    if (getrlimit(RLIMIT_AS, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY) {
        unsigned long used = 0;
        if (FILE* f = std::fopen("/proc/self/statm", "r")) {
            unsigned long pages = 0;
            if (std::fscanf(f, "%lu", &pages) == 1) used = pages * sysconf(_SC_PAGESIZE);
            std::fclose(f);
        }
        unsigned long left = lim.rlim_cur > used ? lim.rlim_cur - used : 0;
        if (left < avail) avail = left;
    }
    return avail;
}

}  // namespace platform
