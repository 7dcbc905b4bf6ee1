// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/keyboard.h"

#include <deque>

namespace kbd {

namespace {
std::deque<platform::Key> buffer;
bool last_shift = false;
}  // namespace

bool key_waiting() {
    // A time-out of 0 only polls, and the backend is not asked while keys are still buffered.
    if (buffer.empty()) platform::backend().wait_input(0, buffer);
    return !buffer.empty();
}

platform::Key read_key() {
    if (!key_waiting()) return {};
    platform::Key k = buffer.front();
    buffer.pop_front();
    last_shift = k.shift;
    return k;
}

bool shift_held() { return last_shift; }

void wait_key(int timeout_ms) {
    // With a key already buffered the screen is not presented again.
    if (!buffer.empty()) return;
    platform::backend().present(con::screen());
    platform::backend().wait_input(timeout_ms, buffer);
}

// Asks again after each clear, since the next poll can bring in further keys.
void discard_all() {
    while (key_waiting()) buffer.clear();
}

void reset() {
    buffer.clear();
    last_shift = false;
}

}  // namespace kbd
