// SPDX-License-Identifier: GPL-3.0-or-later
// The signals of the terminal backend. The handlers only do what is safe in a handler: they
// give the terminal back on a crash (then the signal takes its course), and otherwise wake the
// backend through a pipe, which it reads in its wait for input.
#pragma once

#include <termios.h>

#include <string_view>

namespace platform::term_signals {

// What the handlers send through the pipe.
constexpr char RESIZED = 'W';     // SIGWINCH
constexpr char CONTINUED = 'C';   // SIGCONT: the program was stopped and the modes may be lost
constexpr char QUIT = 'Q';        // SIGTERM, SIGHUP, or SIGINT / SIGQUIT sent by another program
constexpr char GIVEN_BACK = 'G';  // SIGTSTP: given back for the stop, to be taken again

// Installs the handlers; returns the read end of the pipe (non-blocking), or -1.
int install();
void uninstall();

// What gives the terminal back (the modes found at start and the bytes that undo ours), kept
// where a handler can use it. While nothing is armed (the terminal given to a child program)
// the handlers leave the terminal alone.
void arm(int fd, const termios& saved, std::string_view leave);
void disarm();
// Gives the terminal back now, once; safe inside a signal handler.
void restore_now();

// A quit request has come. A quit that the program does not take up within a few seconds
// (it is stuck in a blocking call: a print system that does not answer, say) ends it from the
// handler: the terminal given back first, then `last_words` (the emergency save), then the end.
bool quit_requested();
void cancel_quit_watchdog();
void set_last_words(void (*last_words)());

}  // namespace platform::term_signals
