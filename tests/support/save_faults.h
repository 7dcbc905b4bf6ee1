// SPDX-License-Identifier: GPL-3.0-or-later
// The file steps of a save with a planned fault, on either system: the step that fails,
// whether it fails every time or only once, and for writes whether the first write of an
// attempt is cut short. A test sets `plan` and puts FAULTY in place of the system's steps.
#pragma once

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

#include "platform/file_io.h"

namespace save_faults {

using platform::SaveStep;

struct Fault {
    SaveStep step = SaveStep::none;
    bool permanent = false;
    bool short_write = false;
    int hits = 0;
    int writes = 0;
};
inline Fault plan;

inline bool fail_now(SaveStep s) {
    if (plan.step != s || (!plan.permanent && plan.hits > 0)) return false;
    ++plan.hits;
    return true;
}

inline const platform::FileOps& sys() {
    return platform::system_file_ops();
}

inline int f_open(const char* p, int flags, unsigned mode) {
    if ((flags & O_CREAT) && fail_now(SaveStep::create)) return errno = EACCES, -1;
    return sys().open(p, flags, mode);
}
inline long f_write(int fd, const void* b, size_t n) {
    if (plan.short_write) {
        // The first write of an attempt is cut short; for good, the next one then fails.
        if (plan.writes++ % 2 == 0) return sys().write(fd, b, std::min<size_t>(n, 100));
        if (plan.permanent) return errno = ENOSPC, -1;
        return sys().write(fd, b, n);
    }
    if (fail_now(SaveStep::write)) return errno = EIO, -1;
    return sys().write(fd, b, n);
}
inline int f_fsync(int fd) {
    return fail_now(SaveStep::flush) ? (errno = EIO, -1) : sys().fsync(fd);
}
inline int f_close(int fd) {
    if (fail_now(SaveStep::close)) {
        sys().close(fd);
        return errno = EIO, -1;
    }
    return sys().close(fd);
}
// A rename that the system refuses for a reason that is neither the name's nor a protection.
inline int f_rename(const char* a, const char* b) {
    return fail_now(SaveStep::rename) ? (errno = EXDEV, -1) : sys().rename(a, b);
}
inline int f_fsync_dir(const char* d) {
    return fail_now(SaveStep::dir_flush) ? (errno = EIO, -1) : sys().fsync_dir(d);
}
inline const platform::FileOps FAULTY = {f_open,   f_write,     f_fsync,     f_close,
                                         f_rename, f_fsync_dir, sys().unlink};

}  // namespace save_faults
