// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/backend.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

namespace {
// Borrowed, never deleted here: the backend must outlive its use.
Backend* current = nullptr;
}

void set_backend(Backend* b) {
    current = b;
}

Backend& backend() {
    if (!current) throw std::logic_error("no console backend installed");
    return *current;
}

unsigned long Backend::free_memory() {
    return process_free_memory();
}

int Backend::ms_until_clock(long long second) {
    long long left = second - clock_seconds();
    // Capped at one day, 86,400,000 ms, which fits an int; 30 days would not. A later `second`
    // needs asking again.
    return left <= 0 ? 0 : static_cast<int>(std::min(left, 86'400LL) * 1000);
}

}  // namespace platform
