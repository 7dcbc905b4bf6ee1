// SPDX-License-Identifier: GPL-3.0-or-later
#include "line.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace radiosim {

namespace {
long long now_ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1'000'000'000LL + ts.tv_nsec;
}

// Waits until `ns`: sleeps most of the way, then watches the clock for the last stretch, so a
// late wake-up does not stretch the simulated line (at most a byte time is watched).
void sleep_until(long long ns) {
    constexpr long long WATCH_NS = 150'000;
    long long wake = ns - WATCH_NS;
    if (wake > now_ns()) {
        timespec ts{static_cast<time_t>(wake / 1'000'000'000LL),
                    static_cast<long>(wake % 1'000'000'000LL)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
        }
    }
    while (now_ns() < ns) {
    }
}
}  // namespace

Line::~Line() {
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
    if (trace_fd_ >= 0) close(trace_fd_);
    if (trace_out_fd_ >= 0) close(trace_out_fd_);
}

bool Line::open(std::string& why) {
    // Pacing sleeps to the microsecond; the default timer slack would add 50 us to each.
    if (options_.pace) prctl(PR_SET_TIMERSLACK, 1UL);
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
        why = std::string("pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    device_ = ptsname(master_);
    // Holding the other end ourselves keeps the line up while no editor has it open, and
    // raw mode keeps the line discipline from echoing or translating before the editor
    // sets the port up.
    slave_ = ::open(device_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) {
        why = device_ + ": " + std::strerror(errno);
        return false;
    }
    termios tio{};
    tcgetattr(slave_, &tio);
    cfmakeraw(&tio);
    tcsetattr(slave_, TCSANOW, &tio);
    tick_ns_ = now_ns();
    for (auto [name, fd] :
         {std::pair{&options_.trace, &trace_fd_}, std::pair{&options_.trace_out, &trace_out_fd_}}) {
        if (name->empty()) continue;
        *fd = ::open(name->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (*fd < 0) {
            why = *name + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

long long Line::byte_ns() const {
    return 10LL * 1'000'000'000LL / options_.baud;
}

void Line::pass_line_time() {
    if (!options_.pace) return;
    line_free_ns_ = std::max(now_ns(), line_free_ns_) + byte_ns();
    wait_until(line_free_ns_);
}

long long Line::next_tick_ns() const {
    return tick_ns_ + options_.latency_ms * 1'000'000LL;
}

void Line::pass_held() {
    deliver(held_, held_len_);
    held_len_ = 0;
}

void Line::pass_due() {
    if (options_.latency_ms <= 0) return;
    long long now = now_ns(), period = options_.latency_ms * 1'000'000LL;
    if (now < tick_ns_ + period) return;
    // The timer runs whether or not anything waits (the adapter then sends its status alone).
    tick_ns_ += (now - tick_ns_) / period * period;
    if (held_len_ > 0) pass_held();
}

void Line::wait_until(long long ns) {
    while (held_len_ > 0 && next_tick_ns() < ns) {
        sleep_until(next_tick_ns());
        pass_due();
    }
    sleep_until(ns);
    pass_due();
}

void Line::deliver(const uint8_t* bytes, int n) {
    if (master_ < 0 || n <= 0) return;
    // Traced before it leaves, so that whoever holds the bytes finds them in the trace.
    if (trace_out_fd_ >= 0) (void)!::write(trace_out_fd_, bytes, static_cast<size_t>(n));
    while (n > 0) {
        ssize_t w = ::write(master_, bytes, static_cast<size_t>(n));
        if (w < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (w <= 0) return;
        bytes += w;
        n -= static_cast<int>(w);
    }
}

void Line::put(uint8_t byte, bool own_time) {
    if (master_ < 0) return;
    if (options_.silent_after >= 0 && returned_ >= options_.silent_after) return;
    ++returned_;
    if (own_time) pass_line_time();
    if (options_.latency_ms <= 0) {
        deliver(&byte, 1);
        return;
    }
    pass_due();
    held_[held_len_++] = byte;
    if (held_len_ == FULL_PACKET) {
        pass_held();
        tick_ns_ = now_ns();  // a packet sent starts the timer again
    }
}

void Line::send(uint8_t byte) {
    put(byte, true);
}

bool Line::wait_taken(int timeout_ms) {
    if (held_len_ > 0) pass_held();
    // A poll on our own end of the terminal first moves what is still on its way into the
    // input queue, so "nothing to read" means the PC has read it all.
    long long until = now_ns() + timeout_ms * 1'000'000LL;
    for (;;) {
        pollfd p{slave_, POLLIN, 0};
        if (slave_ < 0 || poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) return true;
        if (now_ns() >= until) return false;
        timespec nap{0, 1'000'000};
        nanosleep(&nap, nullptr);
    }
}

bool Line::receive(uint8_t& byte, int timeout_ms, bool& cut) {
    cut = false;
    if (master_ < 0) {
        cut = true;
        return false;
    }
    if (pending_pos_ == pending_len_) {
        pollfd p{master_, POLLIN, 0};
        int r = 0;
        // Pacing: watch for the PC's answer for a few byte times before sleeping on it, so
        // that the simulation's own wake-up does not lengthen the line.
        for (long long until = options_.pace ? now_ns() + 4 * byte_ns() : 0;
             r == 0 && now_ns() < until;) {
            r = poll(&p, 1, 0);
            pass_due();
        }
        // The adapter's timer wakes the wait to pass up what it holds.
        for (long long until = now_ns() + timeout_ms * 1'000'000LL; r == 0;) {
            long long now = now_ns(), wake = until;
            if (held_len_ > 0) wake = std::min(wake, next_tick_ns());
            if (now >= until) break;
            long long left = std::max(0LL, wake - now);
            timespec ts{static_cast<time_t>(left / 1'000'000'000LL),
                        static_cast<long>(left % 1'000'000'000LL)};
            r = ppoll(&p, 1, &ts, nullptr);
            pass_due();
        }
        if (r <= 0) return false;
        ssize_t n = ::read(master_, pending_, sizeof pending_);
        if (n <= 0) return false;
        pending_len_ = static_cast<int>(n);
        pending_pos_ = 0;
    }
    byte = pending_[pending_pos_++];
    if (trace_fd_ >= 0) (void)!::write(trace_fd_, &byte, 1);
    long index = received_++;
    if (options_.hangup_after >= 0 && received_ > options_.hangup_after) {
        close(master_);
        close(slave_);
        master_ = slave_ = -1;
        cut = true;
        return false;
    }
    // The PC's byte on the wire; the cable's echo is the same signal and ends with it.
    pass_line_time();
    if (!options_.no_echo && index != options_.lose_echo)
        put(index == options_.wrong_echo ? static_cast<uint8_t>(byte ^ 0x01) : byte, false);
    return true;
}

}  // namespace radiosim
