// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program is, as DOS had it and Win32 does not: a current directory of each drive
// (Win32 keeps one for the process), a current drive that may be one with no disk, and a
// current directory deeper than the process can make current (MAX_PATH). Every path the
// Windows half hands the system goes through system_path(), so that a relative name means the
// program's current directory however deep it is, and a path longer than MAX_PATH reaches the
// system in its "\\?\" form.
#pragma once

#include <string>

namespace platform::win {

// The directory the program keeps for drive `letter` (either case), full, UTF-8: the one it
// was in there last, else the one the environment names for it ("=D:", as cmd.exe keeps
// them); "" when there is none.
std::string kept_directory(char letter);

// `path` (UTF-8, absolute or relative to the program's current directory) as the system's
// calls take it: absolute, with "." and ".." taken out and "/" made "\", and in the "\\?\"
// form where it is too long for them otherwise. A device's name (NUL, COM1) stays the
// device. "" for text that is not valid UTF-8.
std::wstring system_path(const std::string& path);

// The paths the calls of a directory's entries take at most without the "\\?\" form (a
// directory is made only up to MAX_PATH less room for an 8.3 name).
constexpr size_t SHORT_PATH_MAX = 248;

// How long a directory the process itself is given as its current directory may be, in UTF-16
// units (no limit unless set: the system decides). Wine takes any; the tests set MAX_PATH to
// have what Windows takes.
void set_process_directory_limit(size_t units);

}  // namespace platform::win
