// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_release.h"

#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/port_holders.h"

namespace radiosim {

namespace {

// Without word of the closes, how often the line is looked at while the mode is on.
constexpr long long LOOK_EVERY_MS = 1000;

long long now_ms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1'000'000;
}

bool exclusive(int fd) {
    int on = 0;
    return ioctl(fd, TIOCGEXCL, &on) == 0 && on != 0;
}

platform::HolderScan holders(const std::string& device) {
    return platform::find_holders(platform::SystemRoot(), device, getpid());
}

}  // namespace

LineRelease::LineRelease(std::string device, int fd) : device_(std::move(device)), fd_(fd) {
    notify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (notify_ >= 0 &&
        inotify_add_watch(notify_, device_.c_str(), IN_CLOSE_WRITE | IN_CLOSE_NOWRITE) < 0) {
        close(notify_);
        notify_ = -1;
    }
}

LineRelease::~LineRelease() {
    if (notify_ >= 0) close(notify_);
}

void LineRelease::look() {
    if (fd_ < 0) return;
    if (notify_ >= 0) {
        bool closed = false;
        char events[4096];
        while (read(notify_, events, sizeof events) > 0) closed = true;
        // The close of a program that ends is told before its lock goes: one more look then.
        if (closed) looks_again_ = 2;
        if (looks_again_ == 0) return;
        --looks_again_;
    } else {
        long long now = now_ms();
        if (now < next_look_ms_) return;
        next_look_ms_ = now + LOOK_EVERY_MS;
    }
    if (left_behind()) release();
}

// Left behind: nobody has the line for itself. An editor between its transfers keeps it open
// and so keeps the mode alive, but takes nothing from anybody, as the editors' own take of the
// line sees it.
bool LineRelease::left_behind() const {
    if (!exclusive(fd_)) return false;
    const std::vector<platform::PortHolder> all = holders(device_).holders;
    return std::none_of(all.begin(), all.end(),
                        [](const platform::PortHolder& h) { return h.in_the_way(); });
}

void LineRelease::release() {
    ioctl(fd_, TIOCNXCL);
    // A transfer program that came meanwhile (root's open passes the mode) keeps the line
    // for itself: the mode it set goes back on.
    for (const platform::PortHolder& h : holders(device_).holders)
        if (h.has_lock) {
            ioctl(fd_, TIOCEXCL);
            break;
        }
}

}  // namespace radiosim
