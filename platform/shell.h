// SPDX-License-Identifier: GPL-3.0-or-later
// The command processor: a script run by /bin/sh, waited for as system() waits.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Runs `/bin/sh -c script arg0 arg1 ...` with this process's environment and waits until it
// has ended. The arguments reach the script as $0, $1, ... and never as command text. While it
// runs, Ctrl-C and Ctrl-\ at the terminal are its business: this process ignores them, the
// shell gets them with their default action. Returns the exit status, 128 + the signal that
// ended it, or -1 when no shell could be started.
int run_shell(const char* script, const std::vector<std::string>& args);

}  // namespace platform
