// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal backend: shows the console on the real terminal (xterm-compatible terminals,
// tmux, the Linux console) and decodes its input into BIOS key words.
#pragma once

#include "platform/backend.h"

namespace platform {

struct TerminalOptions {
    // Keypad digits with Num Lock give their own key words (the launcher).
    bool application_keypad = false;
};

// Takes over the controlling terminal: raw mode, alternate screen, the key protocols that tell
// Shift, and handlers that restore it on every way out. Returns nullptr when standard input or
// output is not a terminal, or the terminal cannot show the screen (TERM=dumb: no cursor
// movement); then terminal_refusal() says why.
Backend* open_terminal(const TerminalOptions& options = {});
// Why open_terminal returned nullptr: a line for the user, without the program's name.
const char* terminal_refusal();
// Gives the terminal back as it was found. Safe to call more than once.
void close_terminal();
// Called once, before the program ends, when the terminal goes away (hang-up, end of input)
// or SIGTERM / SIGHUP arrives; then the terminal is restored and the program exits.
void set_emergency_hook(void (*hook)());

}  // namespace platform
