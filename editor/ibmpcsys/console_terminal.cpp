// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal the console is shown on: taken over at the start of the program, given back
// at its end, and what the program learns of the machine before it takes the terminal.
#include "ibmpcsys/ibmpcsys.h"
#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/terminal.h"

unsigned long free_memory() {
    return platform::process_free_memory();
}

const char* open_console() {
    platform::Backend* terminal = platform::open_terminal();
    if (!terminal) return platform::terminal_refusal();
    platform::set_backend(terminal);
    return nullptr;
}

void close_console() {
    present_screen();
    platform::close_terminal();
}

void on_forced_end(void (*hook)()) {
    platform::set_emergency_hook(hook);
}

void discard_typed_keys() {
    kbd::discard_all();
}
