// SPDX-License-Identifier: GPL-3.0-or-later
// The backend of the tests: keys come from a script, the screen stays in memory to be read
// back, and the clock is simulated so that time-outs pass at once.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace platform {

// Thrown when the program waits for a key and the script has none left.
struct ScriptExhausted : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class HeadlessBackend : public Backend {
public:
    // Keys arrive in batches: each blocking wait of the program hands over the next batch.
    // A batch of several keys is keys typed ahead, all waiting at once.
    void type(uint16_t word, bool shift = false) { batches_.push_back({{Key{word, shift}}}); }
    void type_ahead(std::vector<Key> keys) { batches_.push_back({std::move(keys)}); }
    void type_text(const std::string& text);  // one batch a character, US keyboard words
    // A key pressed while the program waits for something else as well (a print command): it
    // goes to the first such wait. Such a wait takes no other batch: it waits for real for
    // what it watches, up to its time-out.
    void type_while_busy(uint16_t word) { batches_.push_back({{Key{word, false}}, true}); }
    bool script_done() const { return batches_.empty(); }
    size_t presents() const { return presents_; }

    void present(const con::Screen&) override { ++presents_; }
    void wait_input(int timeout_ms, std::deque<Key>& keys) override;
    void wait_events(int timeout_ms, std::deque<Key>& keys, std::span<Watch> watch) override;
    long long clock_seconds() override { return clock_ms_ / 1000; }
    int ms_until_clock(long long second) override {
        long long left = second * 1000 - clock_ms_;
        return left <= 0 ? 0 : static_cast<int>(left);
    }
    unsigned long free_memory() override { return free_memory_; }

    long clock_ms_ = 1'000'000;
    unsigned long free_memory_ = 64ul << 20;

private:
    struct Batch {
        std::vector<Key> keys;
        bool while_busy = false;
    };
    std::deque<Batch> batches_;
    size_t presents_ = 0;
};

// The whole screen as 25 lines of text (CP437 bytes), for failure messages.
std::string screen_dump();

}  // namespace platform
