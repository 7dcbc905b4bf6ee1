// SPDX-License-Identifier: GPL-3.0-or-later
// The Linux console: how to know it, and its keyboard's shift state, which tells Shift for keys
// whose bytes cannot carry it (the console sends no modifier parameters).
#pragma once

namespace platform {

// True when fd is a Linux virtual console (or TERM says so).
bool is_linux_console(int fd);
// True when a Shift key is held now on the console of fd; false where that cannot be asked.
bool linux_shift_held(int fd);
// True when Num Lock is on at the console of fd (true where that cannot be asked). In
// application keypad mode the console sends the keypad's digit sequences whatever Num Lock is.
bool linux_numlock_on(int fd);

}  // namespace platform
