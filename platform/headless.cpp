// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless.h"

#include "platform/keycodes.h"

namespace platform {

void HeadlessBackend::type_text(const std::string& text) {
    for (unsigned char c : text) type(key_for_char(c));
}

void HeadlessBackend::wait_input(int timeout_ms, std::deque<Key>& keys) {
    if (timeout_ms == 0) return;  // only a blocking wait lets the "user" type
    if (batches_.empty()) {
        // Time passes only on the simulated clock: a wait of 500 ms adds 500 to clock_ms_ and
        // returns at once, without a key.
        if (timeout_ms > 0) {
            clock_ms_ += timeout_ms;
            return;
        }
        // A negative time-out has no end and no key can come, so the wait throws instead of
        // hanging.
        throw ScriptExhausted("the program waits for a key and the script has none left\n" +
                              screen_dump());
    }
    if (batches_.front().while_busy)
        throw ScriptExhausted("a key meant for a busy wait came to a plain wait for a key\n" +
                              screen_dump());
    for (const Key& k : batches_.front().keys) keys.push_back(k);
    batches_.pop_front();
}

void HeadlessBackend::wait_events(int timeout_ms, std::deque<Key>& keys, std::span<Watch> watch) {
    if (watch.empty()) return wait_input(timeout_ms, keys);
    // A while_busy batch is handed over even when timeout_ms is 0. Any other batch stays queued
    // for a later wait_input(), and the watched things are waited for instead.
    if (!batches_.empty() && batches_.front().while_busy) {
        for (const Key& k : batches_.front().keys) keys.push_back(k);
        batches_.pop_front();
        return;
    }
    wait_for(watch, timeout_ms);
}

std::string screen_dump() {
    std::string s;
    for (int y = 1; y <= con::HEIGHT; ++y) {
        // The widest prefix, "25|", takes 4 bytes with its NUL.
        char num[8];
        snprintf(num, sizeof num, "%2d|", y);
        s += num + con::row_text(y) + "|\n";
    }
    return s;
}

}  // namespace platform
