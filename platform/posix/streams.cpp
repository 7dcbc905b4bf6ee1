// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

// Moves whole texts through paths such as FIFOs and character devices, and tells whether two paths
// lead to one file. Reading and writing share an open that is retried after a signal, since
// opening a FIFO can wait for its other end. Both return 0 or an errno value.
int open_stream(const std::string& path, int flags) {
    int fd;
    while ((fd = ::open(path.c_str(), flags | O_CLOEXEC)) < 0 && errno == EINTR) {
    }
    return fd;
}

}  // namespace

bool is_stream(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode));
}

// An empty path means standard input, which stays open. What `text` held before counts towards the
// limit, and after an error it keeps what was read.
int read_stream(const std::string& path, std::string& text, size_t limit) {
    int fd = path.empty() ? STDIN_FILENO : open_stream(path, O_RDONLY);
    if (fd < 0) return errno;
    int err = 0;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) err = errno;
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
        if (text.size() > limit) {
            err = EFBIG;
            break;
        }
    }
    if (!path.empty()) ::close(fd);
    return err;
}

int write_stream(const std::string& path, const std::string& text) {
    int fd = open_stream(path, O_WRONLY);
    if (fd < 0) return errno;
    int err = 0;
    // A pipe may take only part of the text, so each write goes on from `done`.
    for (size_t done = 0; done < text.size() && err == 0;) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n > 0)
            done += static_cast<size_t>(n);
        else if (errno != EINTR)
            err = errno;
    }
    if (::close(fd) != 0 && err == 0) err = errno;
    return err;
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    // Inode numbers are unique only within one device, so both must match.
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

}  // namespace platform
