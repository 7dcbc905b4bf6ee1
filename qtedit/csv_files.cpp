// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtedit/csv_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/file_io.h"
#include "qtedit/command.h"
#include "qtedit/data_files.h"
#include "qtedit/messages.h"

namespace qtedit {

namespace {
// Far more than any channel list: a limit only against reading a wrong file without end.
constexpr size_t MAX_LIST_SIZE = 16 << 20;

std::string too_large() {
    return "too large for a channel list (over " + std::to_string(MAX_LIST_SIZE >> 20) + " MiB)";
}

// Reads to its end what comes from `fd` (standard input, a pipe, a device); `name` for the
// messages.
int read_stream(int fd, const std::string& name, std::string& text) {
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            message(name, std::strerror(errno));
            return EXIT_FILE;
        }
        if (n == 0) return EXIT_DONE;
        text.append(buf, static_cast<size_t>(n));
        if (text.size() > MAX_LIST_SIZE) {
            message(name, too_large());
            return EXIT_FILE;
        }
    }
}

// A pipe or a device named as the list (/dev/stdin, <(...), >(...), /dev/stdout): it is read
// or written as a stream, since it cannot be measured or put in place as a file is.
bool is_stream(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode));
}

int open_stream(const std::string& path, int flags) {
    int fd;
    while ((fd = ::open(path.c_str(), flags | O_CLOEXEC)) < 0 && errno == EINTR) {
    }
    if (fd < 0) message(path, std::strerror(errno));
    return fd;
}
}  // namespace

std::string list_name(const std::string& path, bool input) {
    if (path != "-") return path;
    return input ? "standard input" : "standard output";
}

int read_list(const std::string& path, std::string& text) {
    text.clear();
    if (path == "-") return read_stream(STDIN_FILENO, "standard input", text);
    if (is_stream(path)) {
        int fd = open_stream(path, O_RDONLY);
        if (fd < 0) return EXIT_FILE;
        int status = read_stream(fd, path, text);
        ::close(fd);
        return status;
    }
    // The file's length first, then the file; one byte more than the length shows a file that
    // grew in between.
    platform::ReadResult r = platform::read_system_file(path.c_str(), nullptr, 0);
    if (r.error == 0 && static_cast<unsigned long long>(r.size) > MAX_LIST_SIZE) {
        message(path, too_large());
        return EXIT_FILE;
    }
    std::vector<uint8_t> buf;
    if (r.error == 0) {
        buf.resize(static_cast<size_t>(r.size) + 1);
        r = platform::read_system_file(path.c_str(), buf.data(), buf.size());
    }
    if (r.error) {
        message(path, read_failure(r.error, "no such file"));
        return EXIT_FILE;
    }
    if (r.got > MAX_LIST_SIZE) {
        message(path, too_large());
        return EXIT_FILE;
    }
    text.assign(reinterpret_cast<const char*>(buf.data()), r.got);
    return EXIT_DONE;
}

int write_list(const std::string& path, const std::string& text) {
    if (path != "-" && is_stream(path)) {
        int fd = open_stream(path, O_WRONLY);
        if (fd < 0) return EXIT_FILE;
        int err = 0;
        for (size_t done = 0; done < text.size() && err == 0;) {
            ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n > 0)
                done += static_cast<size_t>(n);
            else if (errno != EINTR)
                err = errno;
        }
        if (::close(fd) != 0 && err == 0) err = errno;
        if (err == 0) return EXIT_DONE;
        message(path, std::strerror(err));
        return EXIT_FILE;
    }
    if (path != "-")
        return write_whole_file(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    // Standard output is checked once the command ends (a full disk, a closed pipe).
    std::fwrite(text.data(), 1, text.size(), stdout);
    return EXIT_DONE;
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    return a != "-" && b != "-" && stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace qtedit
