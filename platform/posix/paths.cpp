// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/paths.h"

#include <cstring>

#include "platform/files.h"

namespace platform {

char path_separator() {
    return '/';
}

bool is_separator(char c) {
    return c == '/';
}

std::string drive_part(const std::string&) {
    return "";
}

bool is_absolute_path(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

bool is_root(const std::string& dir) {
    return dir == "/";
}

// An empty dir stays empty, so join_path("", "a") gives "a" and not "/a" in the root directory.
std::string with_separator(const std::string& dir) {
    return dir.empty() || dir.back() == '/' ? dir : dir + '/';
}

// Stops at one character, so "/" and "///" both give "/" and never an empty string.
std::string without_separator(const std::string& dir) {
    std::string d = dir;
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    return d;
}

std::string join_path(const std::string& dir, const std::string& name) {
    return with_separator(dir) + name;
}

// Index just past the last slash: 9 for "/usr/bin/vi", 0 without a slash, and the path's size when
// it ends in one.
size_t last_name_at(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

const char* last_name(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// Keeps the trailing slash and is empty for a bare name, so this part plus the last name is always
// the path again; directory_of drops the slash and gives "." instead.
std::string directory_part(const std::string& path) {
    return path.substr(0, last_name_at(path));
}

std::string directory_of(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

size_t next_separator(const std::string& path, size_t from) {
    return path.find('/', from);
}

std::string absolute_in(const std::string& dir, const std::string& path) {
    return path.empty() || is_absolute_path(path) ? path : join_path(dir, path);
}

std::string absolute_path(const std::string& path) {
    if (path.empty() || is_absolute_path(path)) return path;
    std::string here;
    if (current_directory(here) != 0) return path;
    return join_path(here, path);
}

// One leading slash alone reads as a switch: "/ed" gives false, "/home/x" true. An empty arg stops
// at the first test, before arg + 1 is read.
bool switch_names_a_file(const char* arg) {
    return arg[0] == '/' && std::strchr(arg + 1, '/') != nullptr;
}

bool paths_begin_with_switch_char() {
    return true;
}

}  // namespace platform
