// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/watch.h"

namespace platform {

bool wait_for(std::span<Watch> watch, int timeout_ms) {
    // Cleared first, so a failed poll, which returns false like a timeout, leaves no old events.
    for (Watch& w : watch) w.revents = 0;
    return poll(watch.data(), watch.size(), timeout_ms) > 0;
}

}  // namespace platform
