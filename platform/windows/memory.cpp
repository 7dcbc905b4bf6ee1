// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <climits>

#include "platform/backend.h"

namespace platform {

// What the process can still allocate: the physical memory available, lowered to what its
// address space still has room for. `unsigned long` is 32 bits on Windows: more than that is
// its largest value, which is plenty for a test against a few kilobytes.
unsigned long process_free_memory() {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) return 0;
    unsigned long long avail = status.ullAvailPhys;
    if (status.ullAvailVirtual < avail) avail = status.ullAvailVirtual;
    return avail > ULONG_MAX ? ULONG_MAX : static_cast<unsigned long>(avail);
}

}  // namespace platform
