// SPDX-License-Identifier: GPL-3.0-or-later
// The milliseconds left until a moment of the steady clock, 0 once it has passed: the
// time-out of a poll that waits for it.
#pragma once

#include <chrono>

namespace platform {

inline int ms_left(std::chrono::steady_clock::time_point until) {
    auto d = std::chrono::duration_cast<std::chrono::milliseconds>(until -
                                                                   std::chrono::steady_clock::now())
                 .count();
    return d < 0 ? 0 : static_cast<int>(d);
}

}  // namespace platform
