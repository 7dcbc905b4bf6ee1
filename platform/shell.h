// SPDX-License-Identifier: GPL-3.0-or-later
// The command processor: a program run as the command processor runs a command, and waited for
// as system() waits. On Unix /bin/sh runs it; on Windows the program is started directly.
#pragma once

#include <string>

namespace platform {

// Runs `program` (a path to it, or a bare name the system looks for along its search path)
// with no arguments and this process's environment, and waits until it has ended. The path
// reaches the system as a path only, never as command text. While it runs, the keyboard's
// interrupts (Ctrl-C, Ctrl-\\) are its business: this process waits them out. Returns its exit
// status; on Unix 128 + the signal that ended it, and 127 from the shell for a program it
// cannot find; -1 when it could not be started at all.
int run_program(const std::string& program);

}  // namespace platform
