// SPDX-License-Identifier: GPL-3.0-or-later
// Terminal input to BIOS key words: one pure function that reads the next key from the front of
// the bytes a terminal sent, for xterm, tmux, the Linux console, the kitty keyboard protocol and
// xterm's modifyOtherKeys.
//
// Alt+key (ESC prefix, kitty or modifyOtherKeys with the Alt bit) gives the BIOS Alt word of
// letters (scan code, character 0) and digits (0x7800..0x8100); Alt with any other key is
// dropped. Ctrl+letter gives the control character with the letter's scan code (Ctrl+C 0x2E03).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/backend.h"
#include "platform/keycodes.h"

namespace platform {

struct KeyDecodeOptions {
    // The terminal is in application keypad mode: keypad digits give the keypad's own words.
    bool application_keypad = false;
};

struct Decoded {
    enum Kind {
        KEY,                // `key` is a key press
        IGNORED,            // `length` bytes were a sequence that is no key of ours: dropped whole
        INCOMPLETE,         // the bytes so far begin a sequence: wait for more
        KITTY_REPLY,        // the terminal answered the kitty keyboard protocol query
        DEVICE_ATTRIBUTES,  // the terminal's primary device attributes (end of the queries)
    };
    Kind kind = IGNORED;
    size_t length = 0;  // bytes consumed (0 with INCOMPLETE)
    Key key;
};

// Decodes the key at the front of `bytes` (not empty). `at_end` says no more bytes are coming
// soon: then a lone ESC is the Esc key and an unfinished sequence is dropped, never INCOMPLETE.
Decoded decode_key(std::string_view bytes, const KeyDecodeOptions& options, bool at_end);

}  // namespace platform
