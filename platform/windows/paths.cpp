// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/paths.h"

#include "platform/files.h"
#include "platform/windows/system_paths.h"

namespace platform {

namespace {

bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool has_drive(const std::string& path) {
    return path.size() >= 2 && is_letter(path[0]) && path[1] == ':';
}

bool is_server_path(const std::string& path) {
    return path.size() >= 2 && is_separator(path[0]) && is_separator(path[1]);
}

// The end of the top of `path`'s tree: after "C:" or after "\\server\share"; 0 for a path with
// neither.
size_t root_end(const std::string& path) {
    if (has_drive(path)) return 2;
    if (!is_server_path(path)) return 0;
    size_t server_end = next_separator(path, 2);
    if (server_end == std::string::npos) return path.size();
    size_t share_end = next_separator(path, server_end + 1);
    return share_end == std::string::npos ? path.size() : share_end;
}

}  // namespace

char path_separator() {
    return '\\';
}

bool is_separator(char c) {
    return c == '\\' || c == '/';
}

std::string drive_part(const std::string& path) {
    return has_drive(path) ? path.substr(0, 2) : "";
}

// C:\dir and \\server\share are absolute; C:dir (the drive's current directory) and \dir (the
// current drive's top) are not, as both depend on what is current.
bool is_absolute_path(const std::string& path) {
    if (has_drive(path) && path.size() >= 3 && is_separator(path[2])) return true;
    return is_server_path(path);
}

bool is_root(const std::string& dir) {
    size_t end = root_end(dir);
    if (end == 0) return dir.size() == 1 && is_separator(dir[0]);
    return dir.size() == end + 1 && is_separator(dir[end]);
}

std::string with_separator(const std::string& dir) {
    if (dir.empty() || is_separator(dir.back()) || (dir.size() == 2 && has_drive(dir))) return dir;
    return dir + '\\';
}

std::string without_separator(const std::string& dir) {
    std::string d = dir;
    while (!d.empty() && is_separator(d.back()) && !is_root(d)) d.pop_back();
    return d;
}

std::string join_path(const std::string& dir, const std::string& name) {
    return with_separator(dir) + name;
}

size_t last_name_at(const std::string& path) {
    size_t at = has_drive(path) ? 2 : 0;
    for (size_t i = at; i < path.size(); ++i)
        if (is_separator(path[i])) at = i + 1;
    return at;
}

const char* last_name(const char* path) {
    return path + last_name_at(path);
}

std::string directory_part(const std::string& path) {
    return path.substr(0, last_name_at(path));
}

std::string directory_of(const std::string& path) {
    size_t at = last_name_at(path);
    if (at == 0) return ".";
    std::string dir = path.substr(0, at);
    // The top of a drive ("C:\") and a drive's current directory ("C:") keep their form.
    if (dir.size() == 2 && has_drive(dir)) return dir;
    return without_separator(dir);
}

size_t next_separator(const std::string& path, size_t from) {
    return path.find_first_of("\\/", from);
}

std::string absolute_in(const std::string& dir, const std::string& path) {
    if (path.empty() || is_absolute_path(path)) return path;
    if (has_drive(path)) {
        // "D:x": x in the directory of D:, which is `dir` when that is on D:.
        std::string drive = path.substr(0, 2);
        std::string base = dir;
        if (!has_drive(dir) || (dir[0] | 0x20) != (path[0] | 0x20)) {
            base = win::kept_directory(path[0]);
            if (base.empty()) base = drive + '\\';
        }
        return join_path(base, path.substr(2));
    }
    if (is_separator(path[0])) return dir.substr(0, root_end(dir)) + path;  // the top of dir's
    return join_path(dir, path);
}

std::string absolute_path(const std::string& path) {
    if (path.empty() || is_absolute_path(path)) return path;
    std::string here;
    if (current_directory(here) != 0) return path;
    return absolute_in(here, path);
}

bool switch_names_a_file(const char*) {
    return false;
}

bool paths_begin_with_switch_char() {
    return false;
}

}  // namespace platform
