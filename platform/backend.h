// SPDX-License-Identifier: GPL-3.0-or-later
// The seam between the console (screen, keyboard, clock) and what shows it: a real terminal,
// or the headless backend of the tests. Exactly one backend is installed at a time.
#pragma once

#include <cstdint>
#include <deque>
#include <span>

#include "platform/screen.h"
#include "platform/watch.h"

namespace platform {

// One key press as the BIOS keyboard gave it: scan code high, character low, plus whether a
// Shift key was held with it.
struct Key {
    uint16_t word = 0;
    bool shift = false;
    bool operator==(const Key&) const = default;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Brings what shows the screen up to date (only changed cells need to go out).
    virtual void present(const con::Screen& screen) = 0;
    // Waits for input up to timeout_ms (-1: without limit, 0: only what is already there) and
    // appends the keys it decoded. Returns when keys came, the time ran out, or the wait was
    // interrupted; never spins.
    virtual void wait_input(int timeout_ms, std::deque<Key>& keys) = 0;
    // Waits as wait_input does, and returns as well as soon as one of `watch` is ready (its
    // revents filled in): the program waits for something else, such as a print command,
    // while it still takes keys.
    virtual void wait_events(int timeout_ms, std::deque<Key>& keys, std::span<Watch> watch) = 0;
    // The calendar clock in whole seconds.
    virtual long long clock_seconds() = 0;
    // Milliseconds until the calendar clock reads `second` (0 once it does), so that a wait
    // for the clock can sleep until the very moment it turns.
    virtual int ms_until_clock(long long second);
    // Free memory the process can still allocate, in bytes.
    virtual unsigned long free_memory();
    // Hands the terminal to a child program and takes it back (the launcher).
    virtual void suspend() {}
    virtual void resume() {}
};

void set_backend(Backend* b);
Backend& backend();

// Free memory the process can still allocate, in bytes; also to be had before any backend is
// installed (the editor checks it before it takes over the terminal).
unsigned long process_free_memory();

}  // namespace platform
