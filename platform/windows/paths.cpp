// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/paths.h"

namespace platform {

namespace {
bool is_separator(char c) {
    return c == '\\' || c == '/';
}
}  // namespace

// C:\dir and \\server\share are absolute; C:dir (the drive's current directory) and \dir (the
// current drive's top) are not, as both depend on what is current.
bool is_absolute_path(const std::string& path) {
    if (path.size() >= 3 && path[1] == ':' && is_separator(path[2])) return true;
    return path.size() >= 2 && is_separator(path[0]) && is_separator(path[1]);
}

std::string with_separator(const std::string& dir) {
    if (dir.empty() || is_separator(dir.back()) || (dir.size() == 2 && dir[1] == ':')) return dir;
    return dir + '\\';
}

std::string join_path(const std::string& dir, const std::string& name) {
    return with_separator(dir) + name;
}

const char* last_name(const char* path) {
    const char* name = path[0] != '\0' && path[1] == ':' ? path + 2 : path;
    for (const char* p = name; *p; ++p)
        if (is_separator(*p)) name = p + 1;
    return name;
}

}  // namespace platform
