// SPDX-License-Identifier: GPL-3.0-or-later
// Paths as the system writes them, the one place that knows how: its separator ("/" on Unix,
// "\" on Windows, which takes "/" as well), the drive a path begins with (Windows: "C:"), what
// makes a path absolute (a leading "/"; on Windows a drive and a separator, or a server's
// "\\"), a name joined to a directory, and a path split into its directory and last name.
// Works on any text, the system's or the screen's cells of it: the characters that matter are
// ASCII in both. The program's own directory is locations.h's own_directory().
#pragma once

#include <string>

namespace platform {

// The separator the system writes between names.
char path_separator();
// Whether `c` separates names in a path ("/"; on Windows "\" and "/").
bool is_separator(char c);
// The characters a directory made here may not hold in its name on either system, so that
// what one system makes the other opens: both separators, and the ":" of a drive.
inline bool divides_paths(char c) {
    return c == '/' || c == '\\' || c == ':';
}

// The drive `path` begins with, as written ("C:", "d:"); "" when it has none (always on Unix,
// where "C:" is a name like any other).
std::string drive_part(const std::string& path);
bool is_absolute_path(const std::string& path);
// Whether `dir` is the top of its tree: "/"; on Windows also "\" (the current drive's top),
// "C:\" and a server's share ("\\server\share\").
bool is_root(const std::string& dir);

// `dir` ending in the separator ("" stays "", the current directory; "C:" stays "C:", that
// drive's current directory).
std::string with_separator(const std::string& dir);
// `dir` without the separator at its end, unless it is a root, which keeps it.
std::string without_separator(const std::string& dir);
// `name` in `dir` (a directory of "" is the current directory: `name` alone).
std::string join_path(const std::string& dir, const std::string& name);

// Where the last name of `path` begins (after its last separator; on Windows after a drive
// too): 0 when it has no directory part.
size_t last_name_at(const std::string& path);
const char* last_name(const char* path);
// The directory part of `path`, ending in the separator (with the drive on Windows); "" when
// the path has none.
std::string directory_part(const std::string& path);
// The directory that holds `path`'s last name, without a separator at its end: "." for a
// bare name, the root for a name at the top.
std::string directory_of(const std::string& path);
// The first separator in `path` at `from` or after it; npos when there is none.
size_t next_separator(const std::string& path, size_t from);

// `path` made absolute as if `dir` (absolute) were the current directory. On Windows a path
// "\x" is on `dir`'s drive, and "D:x" in the directory the program keeps for D: (the drive's
// top when it has none) unless D: is `dir`'s own drive. "." and ".." are left as they are.
std::string absolute_in(const std::string& dir, const std::string& path);
// `path` made absolute against the current directory (files.h); `path` itself when that
// cannot be read.
std::string absolute_path(const std::string& path);

// Whether a command-line argument that begins with the switch character "/" names a file all
// the same: on Unix an absolute path with a directory in it ("/a/b"); never on Windows, where
// "/" begins a switch and "C:\..." and "\\server\..." are the file names.
bool switch_names_a_file(const char* arg);
// Whether an absolute path begins with that switch character (Unix), so that some arguments
// that begin with it are file names.
bool paths_begin_with_switch_char();

}  // namespace platform
