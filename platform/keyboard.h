// SPDX-License-Identifier: GPL-3.0-or-later
// The BIOS keyboard service: a buffer of key words filled by the backend.
#pragma once

#include <cstdint>

#include "platform/backend.h"

namespace kbd {

// True when a key is waiting (takes in what the backend has without waiting for it).
bool key_waiting();
// Removes and returns the next key; {0, false} when none is waiting.
platform::Key read_key();
// Shift state of the key last read.
bool shift_held();
// Shows the screen and blocks until a key is waiting or timeout_ms passed (-1: no limit).
void wait_key(int timeout_ms = -1);
// Drops every waiting key.
void discard_all();
// Forgets all state (tests).
void reset();

}  // namespace kbd
