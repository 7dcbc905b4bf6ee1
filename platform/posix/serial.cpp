// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/serial.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cstring>

#ifdef __linux__
#include <linux/serial.h>
#endif

#include "platform/port_checks.h"
#include "platform/port_holders.h"
#include "platform/user_access.h"

namespace serial {

namespace {

int BYTE_TIMEOUT_MS = 1000;
// The descriptor of the port in exclusive mode, for a way out that runs no destructors.
volatile sig_atomic_t EXCLUSIVE_FD = -1;

int ioctl_modem_reader(int fd, int* bits) {
    return ioctl(fd, TIOCMGET, bits);
}
ModemReader MODEM_READER = ioctl_modem_reader;

long now_ms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000L + ts.tv_nsec / 1'000'000;
}

// A device without modem lines answers the modem ioctls with one of these.
bool no_modem_lines(int err) {
    return err == ENOTTY || err == EINVAL || err == ENOSYS;
}

bool device_gone(int err) {
    return err == EIO || err == ENXIO || err == ENODEV || err == EBADF;
}

// What lets this user open the port, as qtedit check says it: the group, usermod, a new login.
std::string who_may_open(const std::string& path) {
    return serial::access_hint(
        platform::device_access(platform::SystemRoot(), path, platform::UserIdentity::current()));
}

std::string open_failure(const std::string& path, int err) {
    std::string s = path + ": " + std::strerror(err);
    std::string hint;
    switch (err) {
        case EACCES:
        case EPERM:
            hint = who_may_open(path);
            break;
        case ENOENT:
        case ENXIO:
        case ENODEV:
            hint = "is the cable plugged in? check the port's device path";
            break;
        case EBUSY:
        case EWOULDBLOCK:  // who has it and what to do, as qtedit check finds it
            hint = serial::busy_hint(serial::busy_line(path, getpid()));
            break;
        case ENOTTY:
            hint = "this is not a serial port";
            break;
        default:
            break;
    }
    if (!hint.empty()) s += " (" + hint + ")";
    return s;
}

// Error counts of the UART driver, where it keeps them (a pseudo-terminal does not).
bool read_error_count(int fd, uint64_t& count) {
#ifdef TIOCGICOUNT
    serial_icounter_struct ic{};
    if (ioctl(fd, TIOCGICOUNT, &ic) != 0) return false;
    count = static_cast<uint64_t>(ic.frame) + ic.parity + ic.overrun + ic.brk + ic.buf_overrun;
    return true;
#else
    (void)fd;
    (void)count;
    return false;
#endif
}

}  // namespace

int byte_timeout_ms() {
    return BYTE_TIMEOUT_MS;
}
void set_byte_timeout_ms(int ms) {
    BYTE_TIMEOUT_MS = ms;
}
std::string programs_in_the_way(const std::string& path) {
    platform::SystemRoot here;
    std::vector<platform::PortHolder> in_the_way;
    for (const platform::PortHolder& h : platform::find_holders(here, path, getpid()).holders)
        if (h.in_the_way()) in_the_way.push_back(h);
    return in_the_way.empty() ? "" : platform::holder_list(in_the_way);
}

void give_back_now() {
    int fd = EXCLUSIVE_FD;
    if (fd >= 0) ioctl(fd, TIOCNXCL);
}

void set_modem_reader(ModemReader reader) {
    MODEM_READER = reader ? reader : ioctl_modem_reader;
}

Status take_byte(std::deque<uint8_t>& raw, uint8_t& byte) {
    byte = 0;
    if (raw.empty()) return Status::timeout;
    if (raw[0] != 0xFF) {
        byte = raw[0];
        raw.pop_front();
        return Status::ok;
    }
    if (raw.size() < 2) return Status::timeout;
    if (raw[1] == 0xFF) {
        byte = 0xFF;
        raw.erase(raw.begin(), raw.begin() + 2);
        return Status::ok;
    }
    if (raw[1] == 0x00) {
        if (raw.size() < 3) return Status::timeout;
        raw.erase(raw.begin(), raw.begin() + 3);
        return Status::receive_error;
    }
    // Not a mark the line discipline makes: keep the byte as it came.
    byte = 0xFF;
    raw.pop_front();
    return Status::ok;
}

void Port::set_failure(int err) {
    error_ = open_failure(path_, err);
    open_errno_ = err;
}

bool Port::open(const std::string& path, int baud) {
    close();
    path_ = path;
    baud_ = baud;
    error_.clear();
    open_errno_ = 0;
    // Non-blocking, so that a port waiting for carrier does not hold up the open; every
    // wait afterwards is a poll with a time-out.
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    int err = fd_ < 0 ? errno : isatty(fd_) ? 0 : ENOTTY;
    if (err == 0 && take()) return true;
    if (err != 0) set_failure(err);
    int failed = open_errno_;
    std::string why = error_;
    close();
    error_ = why;
    open_errno_ = failed;
    return false;
}

bool Port::take() {
    if (fd_ < 0) return false;
    if (taken_) return true;
    error_.clear();
    open_errno_ = 0;
    // No other program may share the line: TIOCEXCL keeps out later opens, the lock also
    // programs that run with privileges. The exclusive mode belongs to the device, not to
    // this descriptor: release() and close() take it off again.
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        set_failure(errno == EWOULDBLOCK ? EBUSY : errno);
        return false;
    }
    // Root's open (and an open made before another program took the line) passes another
    // program's exclusive mode: while that program has the line open, the line is its own all
    // the same, and its mode is not this port's to take off. With nobody holding it, the mode
    // is one a killed program left behind (a simulated line keeps it while its other end is
    // open): then it is taken over.
    int excl = 0;
    if (ioctl(fd_, TIOCGEXCL, &excl) == 0 && excl && !programs_in_the_way(path_).empty()) {
        flock(fd_, LOCK_UN);
        set_failure(EBUSY);
        return false;
    }
    taken_ = true;
    exclusive_ = ioctl(fd_, TIOCEXCL) == 0;
    if (exclusive_) EXCLUSIVE_FD = fd_;

    // A line that died while it was let go (unplugged, its other end closed) answers with
    // EIO from here on: it is gone, and only opening the name again can find a new one.
    termios tio{};
    if (tcgetattr(fd_, &tio) != 0) {
        gone_ = device_gone(errno);
        set_failure(errno);
        release();
        return false;
    }
    cfmakeraw(&tio);
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS | HUPCL);
    tio.c_cflag |= CS8 | CREAD | CLOCAL;  // CLOCAL: no carrier needed (pseudo-terminals too)
    tio.c_iflag &= ~(IXON | IXOFF | IXANY | IGNPAR | IGNBRK | BRKINT | ISTRIP);
    tio.c_iflag |= INPCK | PARMRK;  // bytes received with errors come marked
    tio.c_cc[VMIN] = 1;  // with O_NONBLOCK: no byte is EAGAIN, so a read of 0 is a hang-up
    tio.c_cc[VTIME] = 0;
    speed_t speed = baud_ == 2400 ? B2400 : B9600;
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    if (tcsetattr(fd_, TCSANOW, &tio) != 0) {
        gone_ = device_gone(errno);
        set_failure(errno);
        release();
        return false;
    }

#if defined(__linux__) && defined(TIOCSSERIAL)
    // USB adapters otherwise hold each received byte up to 16 ms; not every driver has it.
    low_latency_ = false;
    serial_struct ss{};
    if (ioctl(fd_, TIOCGSERIAL, &ss) == 0) {
        ss.flags |= ASYNC_LOW_LATENCY;
        low_latency_ = ioctl(fd_, TIOCSSERIAL, &ss) == 0;
    }
#endif
    raise_dtr_rts();
    have_counts_ = read_error_count(fd_, error_count_);
    return true;
}

void Port::release() {
    if (fd_ < 0) return;
    // Where the other side of the line stays open (a pseudo-terminal, a device another
    // program also has open), the exclusive mode would outlive this descriptor and keep
    // every later open out, this program's own included, unless it runs as root. Only the
    // mode this port set: a failed open leaves another program's alone.
    if (exclusive_) ioctl(fd_, TIOCNXCL);
    if (EXCLUSIVE_FD == fd_) EXCLUSIVE_FD = -1;
    if (taken_) flock(fd_, LOCK_UN);
    exclusive_ = false;
    taken_ = false;
}

void Port::close() {
    if (fd_ >= 0) {
        release();
        ::close(fd_);
    }
    fd_ = -1;
    taken_ = false;
    exclusive_ = false;
    gone_ = false;
    low_latency_ = false;
    raw_.clear();
    have_counts_ = false;
}

bool Port::has_modem_lines() {
    int bits = 0;
    return fd_ >= 0 && (MODEM_READER(fd_, &bits) == 0 || !no_modem_lines(errno));
}

void Port::raise_dtr_rts() {
    if (fd_ < 0) return;
    int bits = TIOCM_DTR | TIOCM_RTS;
    if (ioctl(fd_, TIOCMBIS, &bits) != 0 && device_gone(errno)) gone_ = true;
}

int Port::dsr() {
    if (fd_ < 0 || gone_) return -1;
    int bits = 0;
    if (MODEM_READER(fd_, &bits) != 0) {
        if (no_modem_lines(errno)) return 1;
        if (device_gone(errno)) gone_ = true;
        return gone_ ? -1 : 0;
    }
    return (bits & TIOCM_DSR) ? 1 : 0;
}

bool Port::line_errors_counted() {
    if (!have_counts_) return false;
    uint64_t count = 0;
    if (!read_error_count(fd_, count)) return false;
    bool more = count != error_count_;
    error_count_ = count;
    return more;
}

bool Port::fill(int timeout_ms) {
    if (fd_ < 0 || gone_) return false;
    long deadline = now_ms() + timeout_ms;
    bool hung_up = false;
    for (;;) {
        uint8_t buf[256];
        ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n > 0) {
            raw_.insert(raw_.end(), buf, buf + n);
            return true;
        }
        // End of file on a terminal is a hang-up; EIO is the other side gone; nothing to read
        // after the poll said hang-up or error is the same.
        if (n == 0 || (errno != EAGAIN && errno != EINTR) || hung_up) {
            if (n == 0 || hung_up || device_gone(errno)) gone_ = true;
            return false;
        }
        long left = deadline - now_ms();
        if (left <= 0) return false;
        pollfd p{fd_, POLLIN, 0};
        int r = poll(&p, 1, static_cast<int>(left));
        if (r == 0) return false;
        if (r > 0 && (p.revents & POLLNVAL)) {
            gone_ = true;
            return false;
        }
        hung_up = r > 0 && !(p.revents & POLLIN) && (p.revents & (POLLHUP | POLLERR));
    }
}

InputState Port::input_state() {
    InputState st;
    if (fd_ < 0 || gone_) {
        st.error = true;
        return st;
    }
    fill(0);
    std::deque<uint8_t> probe = raw_;
    uint8_t b;
    Status s = take_byte(probe, b);
    st.waiting = !raw_.empty();
    st.error = gone_ || s == Status::receive_error || line_errors_counted();
    return st;
}

void Port::discard_input() {
    if (fd_ < 0) return;
    tcflush(fd_, TCIFLUSH);
    raw_.clear();
    while (fill(0)) raw_.clear();
    line_errors_counted();
}

Status Port::receive(uint8_t& byte, int timeout_ms) {
    byte = 0;
    if (fd_ < 0 || gone_) return Status::gone;
    long deadline = now_ms() + timeout_ms;
    for (;;) {
        Status s = take_byte(raw_, byte);
        if (s != Status::timeout) {
            // A marked byte is also in the driver's count: one error, reported once.
            bool counted = line_errors_counted();
            if (s == Status::ok && counted) {
                byte = 0;
                return Status::receive_error;
            }
            return s;
        }
        long left = deadline - now_ms();
        if (!fill(left > 0 ? static_cast<int>(left) : 0)) {
            if (gone_) return Status::gone;
            if (now_ms() >= deadline) return Status::timeout;
        }
    }
}

Status Port::send(uint8_t byte, int timeout_ms) {
    return send(&byte, 1, timeout_ms);
}

Status Port::send(const uint8_t* bytes, size_t n, int timeout_ms) {
    if (fd_ < 0 || gone_) return Status::gone;
    long deadline = now_ms() + timeout_ms;
    while (n > 0) {
        ssize_t w = ::write(fd_, bytes, n);
        if (w > 0) {
            bytes += w;
            n -= static_cast<size_t>(w);
            deadline = now_ms() + timeout_ms;
            continue;
        }
        if (w < 0 && errno != EAGAIN && errno != EINTR) {
            gone_ = true;
            return Status::gone;
        }
        long left = deadline - now_ms();
        if (left <= 0) return Status::timeout;
        pollfd p{fd_, POLLOUT, 0};
        int r = poll(&p, 1, static_cast<int>(left));
        if (r > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) && !(p.revents & POLLOUT)) {
            gone_ = true;
            return Status::gone;
        }
    }
    return Status::ok;
}

void Port::discard_output() {
    if (fd_ >= 0 && !gone_) tcflush(fd_, TCOFLUSH);
}

}  // namespace serial
