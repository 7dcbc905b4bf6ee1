// SPDX-License-Identifier: GPL-3.0-or-later
// Running an editor for the launcher: the command goes to the command processor (/bin/sh -c on
// Unix; on Windows the program is started directly), which runs the editor beside the launcher
// or else the one on the search path.
#pragma once

#include <string>

// The directory of the launcher's own executable ("" when it cannot be told).
std::string launcher_dir();

// What the command processor runs for `command`: the executable of that name in `dir` when
// there is one, else the bare name, which the system looks up along PATH.
std::string editor_program(const char* command, const std::string& dir);

// Runs `program` as the command processor would, with the launcher's environment and no
// arguments, and waits until it has ended. Returns its exit status (on Unix 128 + the signal
// that ended it), or -1 when it could not be started.
int shell_run(const std::string& program);

// Hands the terminal to the editor `command`, runs it to its end and takes the terminal back.
void run_editor(const char* command);
