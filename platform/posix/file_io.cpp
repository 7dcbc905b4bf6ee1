// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/locations.h"
#include "platform/signal_ignored.h"

namespace platform {

namespace {

int sys_open(const char* path, int flags, unsigned mode) {
    return ::open(path, flags, mode);
}
long sys_write(int fd, const void* buf, size_t n) {
    return ::write(fd, buf, n);
}
int sys_fsync(int fd) {
    return ::fsync(fd);
}
int sys_close(int fd) {
    return ::close(fd);
}
int sys_rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int sys_unlink(const char* path) {
    return ::unlink(path);
}

int sys_fsync_dir(const char* dir) {
    int fd = ::open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A directory this user may write but not read cannot be flushed by this user; the file
    // is in place all the same.
    if (fd < 0) return errno == EACCES || errno == EPERM ? 0 : -1;
    int r = ::fsync(fd);
    int err = errno;
    ::close(fd);
    // Some file systems cannot flush a directory; that is no failure of the save.
    if (r != 0 && (err == EINVAL || err == ENOTSUP)) r = 0;
    errno = err;
    return r;
}

// The save under way, as a signal handler reads it: the new file, from its creation until it is
// put in place or removed again.
volatile sig_atomic_t PLACED = 0;
volatile sig_atomic_t WRITING = 0;
char WRITING_NAME[PATH_MAX + 32];

void writing(const std::string& temp) {
    WRITING = 0;
    if (temp.size() >= sizeof WRITING_NAME) return;  // too long to be made anyway
    std::memcpy(WRITING_NAME, temp.c_str(), temp.size() + 1);
    WRITING = 1;
}

const FileOps SYSTEM_OPS = {sys_open,   sys_write,     sys_fsync, sys_close,
                            sys_rename, sys_fsync_dir, sys_unlink};
FileOps current_ops = SYSTEM_OPS;

// Writes all of buf, going on after short writes and interruptions.
int write_all(int fd, const uint8_t* buf, size_t len) {
    // Past the file-size limit the system ends the program with a signal; while a file is
    // written that signal is held off, so that the write fails with EFBIG and the save says so.
    SignalIgnored no_signal(SIGXFSZ);
    size_t done = 0;
    while (done < len) {
        long n = file_ops().write(fd, buf + done, len - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENOSPC;
        done += static_cast<size_t>(n);
    }
    return 0;
}

// Opens a new file with a name of its own in `dir`.
int open_temp(const std::string& dir, std::string& name) {
    static unsigned counter = 0;
    for (int tries = 0; tries < 100; ++tries) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, "%06x",
                      (static_cast<unsigned>(getpid()) * 7919u + ++counter * 104729u) & 0xFFFFFF);
        name = dir + "/.qtedit-save-" + suffix;
        int fd = file_ops().open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The file a save to `path` writes: `path` itself, or the file a link names, through any chain
// of links, also when that file does not exist yet (a dangling link: the file is created, as
// editors do). 0, or ELOOP for a chain that does not end.
int link_target(std::string path, std::string& target) {
    for (int links = 0; links < 40; ++links) {
        char to[PATH_MAX];
        ssize_t n = readlink(path.c_str(), to, sizeof to);
        if (n < 0) {  // not a link, or nothing there yet
            target = path;
            return 0;
        }
        if (static_cast<size_t>(n) >= sizeof to) return ENAMETOOLONG;
        std::string next(to, static_cast<size_t>(n));
        path = next[0] == '/' ? next : directory_of(path) + "/" + next;
    }
    return ELOOP;
}

}  // namespace

FileOps& file_ops() {
    return current_ops;
}
const FileOps& system_file_ops() {
    return SYSTEM_OPS;
}

ReadResult read_file(const char* path, uint8_t* buf, size_t cap) {
    ReadResult r;
    int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        r.error = errno;
        return r;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        r.error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return r;
    }
    r.size = st.st_size;
    while (r.got < cap) {
        ssize_t n = ::read(fd, buf + r.got, cap - r.got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        r.got += static_cast<size_t>(n);
    }
    ::close(fd);
    return r;
}

bool file_exists(const char* path) {
    struct stat st {};
    return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

int check_writable(const char* path) {
    int fd = ::open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    ::close(fd);
    return 0;
}

ReplaceCheck check_replaceable(const char* path) {
    std::string target;
    if (int e = link_target(path, target)) return {e, {}};
    struct stat st {};
    if (stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return {EISDIR, {}};
        if (!S_ISREG(st.st_mode)) return {EINVAL, {}};
        if (int e = check_writable(target.c_str())) return {e, {}};
    }
    // The new file is made beside it, and renamed there.
    std::string dir = directory_of(target);
    if (stat(dir.c_str(), &st) != 0) return {errno, dir};
    if (!S_ISDIR(st.st_mode)) return {ENOTDIR, dir};
    if (access(dir.c_str(), W_OK | X_OK) != 0) return {errno, dir};
    return {};
}

SaveResult replace_file(const char* path, const uint8_t* data, size_t len) {
    std::string target;
    if (int e = link_target(path, target)) return {SaveStep::create, e};
    struct stat st {};
    bool existed = stat(target.c_str(), &st) == 0;
    if (existed && !S_ISREG(st.st_mode)) return {SaveStep::create, EISDIR};

    std::string dir = directory_of(target), temp;
    int fd = open_temp(dir, temp);
    if (fd < 0) return {SaveStep::create, errno};
    writing(temp);
    if (existed) {
        // The new file takes the old one's place with its permissions and, where the system
        // lets us, its owner.
        fchmod(fd, st.st_mode & 07777);
        if (fchown(fd, st.st_uid, st.st_gid) != 0) {
        }
    }

    SaveResult r;
    if (int e = write_all(fd, data, len)) {
        r = {SaveStep::write, e};
    } else if (file_ops().fsync(fd) != 0) {
        r = {SaveStep::flush, errno};
    }
    if (r.failed != SaveStep::none) {
        file_ops().close(fd);
        WRITING = 0;
        file_ops().unlink(temp.c_str());
        return r;
    }
    if (file_ops().close(fd) != 0) {
        r = {SaveStep::close, errno};
    } else if (file_ops().rename(temp.c_str(), target.c_str()) != 0) {
        r = {SaveStep::rename, errno};
    }
    if (r.failed != SaveStep::none) {
        WRITING = 0;
        file_ops().unlink(temp.c_str());
        return r;
    }
    PLACED = PLACED + 1;
    WRITING = 0;
    if (file_ops().fsync_dir(dir.c_str()) != 0) return {SaveStep::dir_flush, errno};
    return r;
}

int files_put_in_place() {
    // The new file gone while it is still being written: the rename has been done.
    bool renamed = WRITING && access(WRITING_NAME, F_OK) != 0 && errno == ENOENT;
    return PLACED + (renamed ? 1 : 0);
}

void drop_unfinished_save() {
    if (!WRITING) return;
    int saved = errno;
    ::unlink(WRITING_NAME);
    WRITING = 0;
    errno = saved;
}

int create_new_file(const char* path, const uint8_t* data, size_t len) {
    int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    int err = write_all(fd, data, len);
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0)
        ::unlink(path);
    else
        sys_fsync_dir(directory_of(path).c_str());
    return err;
}

}  // namespace platform
