// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/linuxcon.h"

#include <cstdlib>
#include <cstring>

#ifdef __linux__
#include <linux/kd.h>
#include <linux/keyboard.h>
#include <linux/tiocl.h>
#include <sys/ioctl.h>
#endif

namespace platform {

// A matching TERM settles it without touching fd. Otherwise the keyboard type query counts only by
// whether it succeeds, since a terminal that is no console rejects it; the type itself is not
// used.
bool is_linux_console(int fd) {
    const char* term = std::getenv("TERM");
    if (term && std::strcmp(term, "linux") == 0) return true;
#ifdef __linux__
    char type = 0;
    if (ioctl(fd, KDGKBTYPE, &type) == 0) return true;
#endif
    return false;
}

bool linux_shift_held(int fd) {
#ifdef __linux__
    // TIOCLINUX uses this one byte both ways: it carries the subcode in and the shift state mask
    // out.
    char arg = TIOCL_GETSHIFTSTATE;
    if (ioctl(fd, TIOCLINUX, &arg) == 0)
        return arg & ((1 << KG_SHIFT) | (1 << KG_SHIFTL) | (1 << KG_SHIFTR));
#endif
    (void)fd;
    return false;
}

bool linux_numlock_on(int fd) {
#ifdef __linux__
    char leds = 0;
    if (ioctl(fd, KDGKBLED, &leds) == 0) return leds & K_NUMLOCK;
#endif
    (void)fd;
    return true;
}

}  // namespace platform
