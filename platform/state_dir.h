// SPDX-License-Identifier: GPL-3.0-or-later
// The user's state directory, where programs keep what gathers up from run to run (histories,
// logs, copies), as the XDG base directories name it; and the two ways a program adds to it: a
// directory made with its parents, a line appended.
//
// Paths here are the system's own (UTF-8 bytes, as the environment gives them).
#pragma once

#include <string>

namespace platform {

// $XDG_STATE_HOME when it is an absolute path (a relative one is ignored, as the XDG rules
// say), else $HOME/.local/state, with HOME from the environment or else the user database;
// "" when neither can be told.
std::string state_home();

// Makes the directory `path` and every missing one above it, each with mode 0700 (what the
// XDG rules ask of directories made for the user's state). 0 when it is there afterwards,
// else the errno of the step that failed.
int make_directories(const std::string& path);

// Appends `text` to the file `path`, made (mode 0666 less the umask) when missing, with one
// write, so that what two programs append at once does not interleave. 0 or an errno.
int append_to_file(const std::string& path, const std::string& text);

}  // namespace platform
