// SPDX-License-Identifier: GPL-3.0-or-later
// The system's own files (/sys, /dev, /proc, /etc, /run, /usr) read through a root directory:
// "" is this machine; a test points it at a tree of its own that looks like one. Paths given
// and returned are the system's absolute paths ("/dev/ttyUSB0"); only the reading maps them
// under the root.
#pragma once

#include <sys/stat.h>

#include <string>
#include <vector>

namespace platform {

class SystemRoot {
public:
    explicit SystemRoot(std::string prefix = "");

    bool is_this_machine() const { return prefix_.empty(); }
    // Where the system's `path` lies on this machine.
    std::string host(const std::string& path) const;

    // A small file's content without its trailing newline; "" when it cannot be read.
    std::string text(const std::string& path) const;
    bool read(const std::string& path, std::string& content) const;
    // The target of a symbolic link as written in it; "" when `path` is none.
    std::string link(const std::string& path) const;
    // The names in a directory, sorted, without "." and ".."; false when it cannot be read.
    bool entries(const std::string& path, std::vector<std::string>& names) const;
    std::vector<std::string> entries(const std::string& path) const;
    bool exists(const std::string& path) const;
    // stat() (following links) and lstat(); false with errno set when they fail.
    bool stat(const std::string& path, struct stat& st) const;
    bool lstat(const std::string& path, struct stat& st) const;

    // The path that `path` ends at once every symbolic link on the way is followed, as the
    // system names it (a relative path is taken from the current directory). In a test's
    // tree, a link to an absolute path the tree does not have leads out of it (to a real
    // device, say) and is not followed: there the file is the one under the link's name.
    std::string resolve(const std::string& path) const;

private:
    std::string prefix_;
};

// `path` without "." and ".." parts and doubled slashes ("/a/b/../c/" is "/a/c").
std::string normal_path(const std::string& path);
// The last part of a path, and everything before it ("/" for "/dev").
std::string base_name(const std::string& path);
std::string dir_name(const std::string& path);

}  // namespace platform
