// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/locations.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <vector>

// Set by the build for this file alone: where the configured install puts the data, and the
// way there from its program directory.
#ifndef QTEDIT_DATA_DIR
#define QTEDIT_DATA_DIR "/usr/local/share/qtedit"
#endif
#ifndef QTEDIT_DATA_FROM_BIN
#define QTEDIT_DATA_FROM_BIN "../share/qtedit"
#endif

namespace platform {

// stat follows links, so a link to a regular file counts as one, while a dangling link, a
// directory or an empty path gives false.
bool is_regular_file(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool is_runnable_file(const std::string& path) {
    // The regular-file test is needed because directories usually carry the execute bit too.
    return is_regular_file(path) && access(path.c_str(), X_OK) == 0;
}

std::string find_in_path(const std::string& name) {
    // A name with a slash is a path already, and the PATH search does not apply to it.
    if (name.empty() || name.find('/') != std::string::npos) return "";
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    for (;;) {
        size_t end = dirs.find(':', start);
        // With "/usr/bin:/bin" the first pass takes substr(0, 8) and start becomes 9; the second
        // finds no colon, so npos takes the rest and the search ends there.
        std::string dir = dirs.substr(start, end == std::string::npos ? end : end - start);
        // An empty entry, as in "/bin::/usr/bin", stands for the current directory.
        std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (is_runnable_file(candidate)) return candidate;
        if (end == std::string::npos) return "";
        start = end + 1;
    }
}

std::string program_in(const std::string& dir, const std::string& name) {
    // Without this test back() would be called on an empty string, which is undefined.
    if (dir.empty()) return "";
    std::string path = dir;
    if (path.back() != '/') path += '/';
    path += name;
    return is_runnable_file(path) ? path : "";
}

std::string home_directory() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 with found left null when the user has no entry, so both are tested.
    // The strings in pw live in buf; the return copies the directory out before buf goes.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return "";
}

std::string working_directory() {
    char buf[PATH_MAX];
    return getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

int set_working_directory(const std::string& path) {
    return chdir(path.c_str()) == 0 ? 0 : errno;
}

std::string own_executable(const char* argv0) {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    // readlink writes no terminating zero, so the string is built from the length it returns.
    if (n > 0) return std::string(buf, static_cast<size_t>(n));
    if (!argv0 || !*argv0) return "";
    std::string path = argv0;
    if (path.find('/') == std::string::npos) path = find_in_path(path);
    if (path.empty() || path[0] == '/') return path;
    // Relative to the directory it was started from, which the program may leave later.
    std::string here = working_directory();
    return here.empty() ? path : here + "/" + path;
}

std::string own_directory(const char* argv0) {
    return directory_part(own_executable(argv0));
}

std::string data_directory_beside(const std::string& program_dir) {
    if (program_dir.empty()) return "";
    // own_directory leaves a slash at the end, and the path may hold "..": both are folded by text
    // alone, without asking the file system. With "../share/qtedit", "/opt/q/bin/" becomes
    // "/opt/q/share/qtedit".
    std::string dir =
        std::filesystem::path(program_dir + "/" + QTEDIT_DATA_FROM_BIN).lexically_normal();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

std::string configured_data_directory() {
    return QTEDIT_DATA_DIR;
}

}  // namespace platform
