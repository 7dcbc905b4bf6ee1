// SPDX-License-Identifier: GPL-3.0-or-later
// Where things are: the running program's own file and directory, runnable files along the
// search path, the current directory, and the directories an installed copy keeps its data in.
//
// Paths here are the system's own (UTF-8 bytes as the system names them), not screen text.
#pragma once

#include <string>
#include <vector>

#include "platform/paths.h"  // directory_part, directory_of

namespace platform {

// The running program's executable: the system's own record of it (/proc/self/exe), else
// `argv0` as the shell gave it (a path, or a bare name looked up along PATH); "" when it
// cannot be told.
std::string own_executable(const char* argv0);
// Its directory, ending in "/"; "" when it cannot be told.
std::string own_directory(const char* argv0);

// A regular file (or a link to one) that this user may run.
bool is_runnable_file(const std::string& path);
// A regular file (or a link to one).
bool is_regular_file(const std::string& path);

// The first runnable `name` in the directories of PATH, as the shell would find it (an empty
// entry is the current directory; PATH unset is /usr/bin:/bin); "" when there is none. A name
// with a "/" is not looked up: "" as well.
std::string find_in_path(const std::string& name);

// The program `name` in `dir` (dir/qt74x on Unix, dir\\qt74x.exe on Windows) when it is a
// runnable file there; "" otherwise, and for an empty `dir`.
std::string program_in(const std::string& dir, const std::string& name);

// The user's home directory: $HOME when it is an absolute path, else the user database's (on
// Windows %USERPROFILE%); "" when neither can be told.
std::string home_directory();

// The current directory; "" when it cannot be told (removed, or too deep to name).
std::string working_directory();
// 0, or the errno of the failing call.
int set_working_directory(const std::string& path);

// The installed data directory (help files) of a program in `program_dir`: the same place
// relative to it as the data directory is to the program directory of the configured install
// (<bindir>/../share/qtedit), so a copy installed under any prefix, staged or packaged, finds
// its own. "" when `program_dir` is "".
std::string data_directory_beside(const std::string& program_dir);
// The data directory the build was configured to install into.
std::string configured_data_directory();

}  // namespace platform
