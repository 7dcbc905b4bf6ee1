// SPDX-License-Identifier: GPL-3.0-or-later
// The signals whose default ends the program on the spot, running no destructors: a program
// that holds something it must give back (the terminal, the serial port, unsaved changes)
// catches every one of them.
#pragma once

#include <csignal>

namespace platform {

// A fault of the program itself: after giving back what it can, it lets the signal take its
// course (a core dump).
inline constexpr int CRASH_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Sent from outside (or a pipe closed under it): the program is asked to end.
inline constexpr int QUIT_SIGNALS[] = {SIGTERM, SIGHUP,  SIGINT,    SIGQUIT, SIGPIPE, SIGUSR1,
                                       SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF, SIGXFSZ};

}  // namespace platform
