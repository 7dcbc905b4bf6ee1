// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system_root.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

std::string normal_path(const std::string& path) {
    std::vector<std::string> parts;
    size_t i = 0;
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        std::string part = path.substr(i, j - i);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = j + 1;
    }
    std::string out;
    for (const std::string& p : parts) out += "/" + p;
    return out.empty() ? "/" : out;
}

std::string base_name(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string dir_name(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

SystemRoot::SystemRoot(std::string prefix) : prefix_(std::move(prefix)) {
    while (!prefix_.empty() && prefix_.back() == '/') prefix_.pop_back();
}

std::string SystemRoot::host(const std::string& path) const {
    return prefix_ + path;
}

bool SystemRoot::read(const std::string& path, std::string& content) const {
    content.clear();
    // Non-blocking: a device or a pipe under a wrong name must not hold the reader up.
    int fd = ::open(host(path).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0 && content.size() < (1u << 20))
        content.append(buf, static_cast<size_t>(n));
    ::close(fd);
    return n >= 0 || !content.empty();
}

std::string SystemRoot::text(const std::string& path) const {
    std::string s;
    if (!read(path, s)) return {};
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

std::string SystemRoot::link(const std::string& path) const {
    char buf[4096];
    ssize_t n = ::readlink(host(path).c_str(), buf, sizeof buf);
    return n <= 0 ? std::string() : std::string(buf, static_cast<size_t>(n));
}

bool SystemRoot::entries(const std::string& path, std::vector<std::string>& names) const {
    names.clear();
    DIR* d = ::opendir(host(path).c_str());
    if (!d) return false;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return true;
}

std::vector<std::string> SystemRoot::entries(const std::string& path) const {
    std::vector<std::string> names;
    entries(path, names);
    return names;
}

bool SystemRoot::exists(const std::string& path) const {
    struct stat st {};
    return stat(path, st);
}

bool SystemRoot::stat(const std::string& path, struct stat& st) const {
    return ::stat(host(path).c_str(), &st) == 0;
}

bool SystemRoot::lstat(const std::string& path, struct stat& st) const {
    return ::lstat(host(path).c_str(), &st) == 0;
}

std::string SystemRoot::resolve(const std::string& path) const {
    std::string start = path;
    if (start.empty() || start[0] != '/') {
        char cwd[4096];
        start = std::string(getcwd(cwd, sizeof cwd) ? cwd : "") + "/" + start;
    }
    // Part by part, as the kernel does, so that a link inside a directory reached through
    // another link is followed from where it really lies.
    std::vector<std::string> todo;  // the parts still to walk, the next one last
    auto push_parts = [&todo](const std::string& p) {
        std::vector<std::string> parts;
        for (size_t i = 0; i < p.size();) {
            size_t j = p.find('/', i);
            if (j == std::string::npos) j = p.size();
            std::string part = p.substr(i, j - i);
            if (!part.empty() && part != ".") parts.push_back(part);  // ".." walked up later
            i = j + 1;
        }
        todo.insert(todo.end(), parts.rbegin(), parts.rend());
    };
    push_parts(start);
    std::string done;  // the walked part, without a trailing slash ("" is the root)
    for (int links = 0; !todo.empty();) {
        std::string part = todo.back();
        todo.pop_back();
        if (part == "..") {
            done = dir_name(done.empty() ? "/" : done);
            if (done == "/") done.clear();
            continue;
        }
        std::string next = done + "/" + part;
        struct stat st {};
        if (links >= 40 || !lstat(next, st) || !S_ISLNK(st.st_mode)) {
            done = next;
            continue;
        }
        std::string target = link(next);
        if (!target.empty() && target[0] == '/' && !is_this_machine()) {
            // Inside a test's tree an absolute target is the tree's own path when it lies
            // there; else it leads out of the tree, and the link is where the walk stays.
            struct stat there {};
            if (!lstat(target, there)) {
                done = next;
                continue;
            }
        }
        ++links;
        if (target.empty()) {
            done = next;
        } else if (target[0] == '/') {
            done.clear();
            push_parts(target);
        } else {
            push_parts("/" + target);  // relative to the link's directory, which is `done`
        }
    }
    return done.empty() ? "/" : done;
}

}  // namespace platform
