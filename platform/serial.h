// SPDX-License-Identifier: GPL-3.0-or-later
// A serial port on POSIX termios, standing in for what the BIOS serial service and the UART
// gave the DOS program: raw 8N1 at 9600 or 2400 bps, no flow control, DTR and RTS raised, the
// DSR line, receive errors, and a per-byte time-out of its own.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace serial {

enum class Status {
    ok,
    timeout,        // no byte within the time-out
    receive_error,  // framing, parity or overrun error (or a break) on the line
    gone,           // the device went away (unplugged, hung up, the other side closed)
};

// What the port holds right now, without waiting.
struct InputState {
    bool waiting = false;  // a byte (or an error mark) is there to be taken
    bool error = false;    // the next thing there is a receive error, or the device is gone
};

class Port {
public:
    Port() = default;
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;
    ~Port() { close(); }

    // Opens the device at `baud` (9600 or 2400), 8N1, raw, no flow control, and takes it
    // (take()). On failure returns false, the device closed, and error() tells why, with the
    // path.
    bool open(const std::string& path, int baud);
    void close();

    // Lets the line go between transfers and keeps it open: the lock and the exclusive mode
    // are given up, so that another program may open it meanwhile, and DTR and RTS stay up.
    void release();
    // Takes the open line again for a transfer: the lock, the exclusive mode, and the line's
    // settings and modem lines anew (a program that had it meanwhile may have changed them).
    // On failure (another program has it) returns false with error() and open_errno() set as
    // open() sets them, and the line stays open, let go.
    bool take();
    // The line is this port's alone (taken, and not released since).
    bool taken() const { return taken_; }

    bool is_open() const { return fd_ >= 0 || handle_ != nullptr; }
    bool gone() const { return gone_; }
    const std::string& path() const { return path_; }
    int baud() const { return baud_; }
    int fd() const { return fd_; }
    // Why the last open failed: "<path>: <reason> (<hint>)"; empty after a good open.
    const std::string& error() const { return error_; }
    // The system's error number of the last failed open; 0 after a good one.
    int open_errno() const { return open_errno_; }
    // The driver took the low-latency mode (USB adapters hand each byte on at once).
    bool low_latency() const { return low_latency_; }
    // The device has modem lines (a pseudo-terminal has none).
    bool has_modem_lines();

    // Raises DTR and RTS where the device has modem lines.
    void raise_dtr_rts();
    // 1: DSR present (or the device has no modem lines, e.g. a pseudo-terminal);
    // 0: DSR missing; -1: the device is gone.
    int dsr();
    InputState input_state();
    // Drops what has been received and not yet taken.
    void discard_input();
    // Drops what has been sent and has not yet gone out on the line.
    void discard_output();

    Status send(uint8_t byte, int timeout_ms);
    // Sends `n` bytes in one go, in order: ok once the system has taken them all for the line.
    // timeout_ms is the longest wait for the line to take more.
    Status send(const uint8_t* bytes, size_t n, int timeout_ms);
    // On anything but ok, `byte` is 0.
    Status receive(uint8_t& byte, int timeout_ms);

private:
    // Reads what is there (waiting up to timeout_ms for something); false when nothing came.
    bool fill(int timeout_ms);
    bool line_errors_counted();

    // Sets the error of a failed open or take.
    void set_failure(int err);

    int fd_ = -1;
    bool taken_ = false;      // the lock is this port's
    bool exclusive_ = false;  // this port put the device in exclusive mode (TIOCEXCL)
    bool gone_ = false;
    std::string path_;
    int baud_ = 0;
    std::string error_;
    int open_errno_ = 0;
    bool low_latency_ = false;
    std::deque<uint8_t> raw_;  // bytes as read, receive errors still marked in them
    bool have_counts_ = false;
    uint64_t error_count_ = 0;  // the driver's framing + parity + overrun + break count
    // On Windows: the port's HANDLE (fd_ stays -1), and whether the driver answered the
    // modem-status call at open.
    void* handle_ = nullptr;
    bool modem_lines_ = true;
};

// Takes one byte out of input read with error marking on (0xFF 0xFF is a data byte 0xFF,
// 0xFF 0x00 c a byte received with an error). Returns ok, receive_error, or timeout when
// `raw` does not yet hold a whole byte.
Status take_byte(std::deque<uint8_t>& raw, uint8_t& byte);

// The other programs that have the device at `path` open or locked, as "cat (pid 17)", or ""
// for none that this user may see: they take the radio's bytes or stand in the open's way.
std::string programs_in_the_way(const std::string& path);

// The per-byte time-out of sending and receiving, in milliseconds (default 1000: long enough
// for a radio's reply between blocks and for a USB adapter's latency).
int byte_timeout_ms();
void set_byte_timeout_ms(int ms);

// Takes the exclusive mode off the open port, from a signal handler on a way out that runs no
// destructors (a crash, a watchdog's _exit); an ordinary exit closes the port itself.
void give_back_now();

// How the modem lines are read: ioctl(TIOCMGET) unless a test puts in its own reader of the
// line bits (a pseudo-terminal has no DSR to take away). Returns 0, or -1 with errno set.
// On Windows the reader stands for GetCommModemStatus (bits MS_DSR_ON ...; -1: the driver has
// no modem lines) and `fd` is 0.
using ModemReader = int (*)(int fd, int* bits);
void set_modem_reader(ModemReader reader);  // nullptr: back to the ioctl

}  // namespace serial
