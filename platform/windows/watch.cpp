// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/watch.h"

#include <windows.h>

namespace platform {

// Waits until a handle is signalled or the time is up, a negative time meaning no limit; with
// nothing to watch it only sleeps. One entry at most is marked per call, the lowest ready one.
bool wait_for(std::span<Watch> watch, int timeout_ms) {
    HANDLE handles[MAXIMUM_WAIT_OBJECTS];
    DWORD count = 0;
    for (Watch& w : watch) {
        w.revents = 0;
        if (count < MAXIMUM_WAIT_OBJECTS) handles[count++] = w.handle;
    }
    DWORD timeout = timeout_ms < 0 ? INFINITE : static_cast<DWORD>(timeout_ms);
    if (count == 0) {
        Sleep(timeout);
        return false;
    }
    DWORD r = WaitForMultipleObjects(count, handles, FALSE, timeout);
    // A timeout and a failed wait both give values past the handles.
    if (r >= WAIT_OBJECT_0 + count) return false;
    Watch& ready = watch[r - WAIT_OBJECT_0];
    ready.revents = ready.events ? ready.events : 1;
    return true;
}

}  // namespace platform
