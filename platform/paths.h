// SPDX-License-Identifier: GPL-3.0-or-later
// Paths as the system writes them: its separator ("/" on Unix, "\" on Windows, which takes "/"
// as well), what makes a path absolute (a leading "/"; on Windows a drive and a separator, or
// a server's "\\"), and a name joined to a directory. Works on any text, the editor's or the
// system's: the characters that matter are ASCII in both.
#pragma once

#include <string>

namespace platform {

bool is_absolute_path(const std::string& path);
// `dir` ending in the separator ("" stays "", the current directory).
std::string with_separator(const std::string& dir);
// `name` in `dir` (a directory of "" is the current directory: `name` alone).
std::string join_path(const std::string& dir, const std::string& name);
// Where the last name of `path` begins (after its last separator; on Windows after a drive
// too): `path` itself when it has no directory part.
const char* last_name(const char* path);

}  // namespace platform
