// SPDX-License-Identifier: GPL-3.0-or-later
// Windows handles owned by small types that close them once, on every path: a kernel object
// (a file, an event, a process, a console buffer) and a directory search.
#pragma once

#include <windows.h>

#include <utility>

namespace platform::win {

template <BOOL(WINAPI* Close)(HANDLE)>
class Owned {
public:
    Owned() = default;
    // INVALID_HANDLE_VALUE (a failed CreateFile) and null both hold nothing.
    explicit Owned(HANDLE h) : h_(h == INVALID_HANDLE_VALUE ? nullptr : h) {}
    ~Owned() { close(); }
    Owned(Owned&& other) noexcept : h_(std::exchange(other.h_, nullptr)) {}
    Owned& operator=(Owned&& other) noexcept {
        if (this != &other) {
            close();
            h_ = std::exchange(other.h_, nullptr);
        }
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;

    HANDLE get() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }
    // Closes it now; false when the system says closing failed (a write that did not make it).
    bool close() {
        if (!h_) return true;
        return Close(std::exchange(h_, nullptr)) != 0;
    }

private:
    HANDLE h_ = nullptr;
};

using Handle = Owned<CloseHandle>;
using FindHandle = Owned<FindClose>;

}  // namespace platform::win
