// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/backend.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace platform {

namespace {
Backend* current = nullptr;
}

void set_backend(Backend* b) { current = b; }

Backend& backend() {
    if (!current) throw std::logic_error("no console backend installed");
    return *current;
}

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
    if (avail == 0) avail = static_cast<unsigned long>(sysconf(_SC_AVPHYS_PAGES)) * sysconf(_SC_PAGESIZE);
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

unsigned long Backend::free_memory() { return process_free_memory(); }

int Backend::ms_until_clock(long second) {
    long left = second - clock_seconds();
    return left <= 0 ? 0 : static_cast<int>(std::min(left, 86'400L) * 1000);
}

}  // namespace platform
