// SPDX-License-Identifier: GPL-3.0-or-later
// Work handed to a thread of its own that no one waits for: it ends on its own, and holds
// what it needs itself (a shared_ptr). The thread is the system's, its handle closed at once:
// std::thread's detach() under MinGW's threads library may leave the next thread hanging, or
// crash it, when the detached one had already ended.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <new>

namespace platform::win {

namespace detail {
inline DWORD WINAPI run_detached(void* work) {
    std::unique_ptr<std::function<void()>> owned(static_cast<std::function<void()>*>(work));
    (*owned)();
    return 0;
}
}  // namespace detail

// Starts `work`; false when no thread could be started (nothing of it has run then).
inline bool start_detached(std::function<void()> work) {
    auto* owned = new (std::nothrow) std::function<void()>(std::move(work));
    if (!owned) return false;
    HANDLE thread = CreateThread(nullptr, 0, detail::run_detached, owned, 0, nullptr);
    if (!thread) {
        delete owned;
        return false;
    }
    CloseHandle(thread);
    return true;
}

}  // namespace platform::win
