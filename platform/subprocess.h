// SPDX-License-Identifier: GPL-3.0-or-later
// Commands the program runs (the print command, lpstat): each in a process group of its own (on
// Windows a job object), without the terminal, fed its input and watched until it ends, with a
// time limit and a way for the user to give up. A group still running when the program ends,
// whichever way it ends, is ended with it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/watch.h"

namespace platform {

// How a run waits: blocks until one of `fds` is ready (revents filled in), `timeout_ms` has
// passed (-1: no limit) or something else happened, such as a key; returns false when the
// user gave up. The editor's waiter also watches the keyboard.
using CommandWaiter = std::function<bool(Watch* fds, size_t count, int timeout_ms)>;
// The plain wait: poll, no giving up.
bool wait_without_keys(Watch* fds, size_t count, int timeout_ms);

struct CommandRun {
    std::vector<std::string> argv;      // the program (looked for on PATH) and its arguments
    std::string input;                  // what it gets on its standard input, then end of file
    bool keep_output = false;           // its standard output into the result (else discarded)
    std::vector<std::string> settings;  // NAME=value, put in its environment
    std::string dir;                    // where it runs ("": where the program is)
    int time_limit_ms = -1;             // -1: none
    // On Windows, the command line the program gets, where argv's quoting is not the one it
    // reads (cmd.exe /s /c "..."); "": argv quoted as the C runtime reads it. argv[0] stays the
    // program.
    std::string windows_command_line;
};

struct CommandResult {
    enum How { exited, not_started, timed_out, cancelled } how = not_started;
    int status = -1;           // the exit status; 128 + the signal when a signal ended it
    bool input_taken = false;  // it read all of its input
    std::string output;        // its standard output, when kept
    std::string errors;        // the end of what it wrote on its standard error
    bool ok() const { return how == exited && status == 0 && input_taken; }
};

// Runs the command to its end. On time-out or when the waiter gives up, the command's whole
// process group is ended (SIGTERM, and SIGKILL for what is left a moment later).
CommandResult run_command(const CommandRun& run, const CommandWaiter& wait = wait_without_keys);

// Ends every command group still running, at once (SIGKILL). Safe inside a signal handler;
// also done at exit.
void end_running_commands();

}  // namespace platform
