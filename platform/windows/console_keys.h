// SPDX-License-Identifier: GPL-3.0-or-later
// Console input to BIOS key words: one pure function that turns a key event of the Windows
// console (its virtual key, the character it typed and the state of Shift, Ctrl and Alt) into
// the key word and Shift state the Unix decoder gives for the same key.
#pragma once

#include <windows.h>

#include "platform/backend.h"

namespace platform::win {

// The key of one key event; word 0 when it is none (a key released, a modifier alone, a key
// the BIOS has no word for, a character code page 437 lacks). `application_keypad`: keypad
// digits with Num Lock give the keypad's own words (the launcher).
Key console_key(const KEY_EVENT_RECORD& event, bool application_keypad);

}  // namespace platform::win
