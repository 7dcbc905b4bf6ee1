// SPDX-License-Identifier: GPL-3.0-or-later
// The console's control events, the Windows form of the signals that end a program: Ctrl+C and
// Ctrl+Break are ignored (with processed input off Ctrl+C comes as a key anyway); closing the
// console's window, log-off and shut-down ask the program to end, as SIGHUP and SIGTERM do on
// Unix (a program that has loaded the window system hears of log-off and shut-down through a
// hidden window instead). The system runs the handler on a thread of its own and ends the process
// about five seconds later, so the handler signals the main thread (its wait for keys takes the end
// up: the emergency copy, the console given back) and, should the main thread be stuck in a
// blocking call or busy, stops it and ends the program itself in time.
#pragma once

#include <windows.h>

namespace platform::win {

// How long the main thread has to take up the end before the handler's thread does it.
constexpr DWORD QUIT_GRACE_MS = 3000;

// Called on the main thread: the thread the handler stops before it ends the program itself.
void install_control_handler(HANDLE quit_event);
void remove_control_handler();
// What the handler does with an event (the system calls it; so may a test, on a thread of
// its own, as the system would).
BOOL WINAPI on_control_event(DWORD event);

// The hidden window that is told of log-off and shut-down (null where there is no window
// system), for a test to tell it as Windows does.
HWND session_window();

// The end from outside is taken by one thread only: true for the first that asks.
bool take_the_end();
// What the handler's thread does when it has to end the program itself (the console given
// back, the emergency copy), before the end.
void set_last_words(void (*last_words)());

}  // namespace platform::win
