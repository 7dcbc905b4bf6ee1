// SPDX-License-Identifier: GPL-3.0-or-later
// What the programs' --help says about things that are not the same on every system, in this
// system's words: where the state directory is, what ends a program from outside, where the
// printer's jobs go unless told, where the manual is.
#pragma once

#include <string>

namespace platform {

// The directory `below` (written with "/") in the user's state directory, as the help names
// it: through the setting that moves it, and where it is when that is not set.
struct StateDirWords {
    std::string as_set, by_default;
};
StateDirWords state_dir_words(const std::string& below);

// What ends a program from outside, in words that can be broken into two lines at
// `line_break`.
std::string ended_from_outside_words(const std::string& line_break);

// After "a file each job is appended to, or |command to pipe each job to ": an example, or
// where jobs go when nothing is set.
std::string printer_setting_words();

// Where the manual of `program` is.
std::string manual_words(const std::string& program);

}  // namespace platform
