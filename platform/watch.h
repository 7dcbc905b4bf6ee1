// SPDX-License-Identifier: GPL-3.0-or-later
// What a wait watches besides the keys (the pipes of a print command, say), in the system's own
// form: on Unix a descriptor with the events asked for and those that came, poll's own record;
// on Windows a handle that a wait can be made on, with `revents` set once it is signalled.
#pragma once

#include <cstddef>
#include <span>

#ifdef _WIN32
namespace platform {
struct Watch {
    void* handle = nullptr;
    short events = 0;
    short revents = 0;
};
}  // namespace platform
#else
#include <poll.h>
namespace platform {
using Watch = pollfd;
}  // namespace platform
#endif

namespace platform {

// Waits up to timeout_ms (-1: no limit) until one of `watch` is ready, with no keyboard: its
// revents filled in. Returns false when the time ran out first (or the wait failed).
bool wait_for(std::span<Watch> watch, int timeout_ms);

}  // namespace platform
