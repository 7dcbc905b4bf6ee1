// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/state_dir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/locations.h"

namespace platform {

// Finds the user's directory for state, creates the directories along a path and appends text to a
// file. A relative XDG_STATE_HOME is ignored; with no home directory either, the result is empty,
// which make_directories answers with ENOENT. Both file operations return 0 or an errno value.
std::string state_home() {
    const char* xdg = std::getenv("XDG_STATE_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    std::string home = platform::home_directory();
    if (home.empty()) return "";
    if (home.back() != '/') home += '/';
    return home + ".local/state";
}

int make_directories(const std::string& path) {
    if (path.empty()) return ENOENT;
    // Each directory from the top down; one that is there already is passed.
    for (size_t at = 1; at <= path.size(); ++at) {
        // For "/a/b" the cuts fall at 2 and 4, giving "/a" and then "/a/b".
        if (at < path.size() && path[at] != '/') continue;
        std::string dir = path.substr(0, at);
        if (dir.back() == '/') continue;
        if (::mkdir(dir.c_str(), 0700) == 0) continue;
        int err = errno;
        struct stat st {};
        // stat follows links, so a link to a directory passes; a plain file gives ENOTDIR.
        if (err == EEXIST && ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
        return err == EEXIST ? ENOTDIR : err;
    }
    return 0;
}

int append_to_file(const std::string& path, const std::string& text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    int err = 0;
    ssize_t n;
    do {
        n = ::write(fd, text.data(), text.size());
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        err = errno;
    else if (static_cast<size_t>(n) != text.size())
        err = ENOSPC;  // a short write: the disk took only part of it
    if (::close(fd) != 0 && err == 0) err = errno;
    return err;
}

}  // namespace platform
