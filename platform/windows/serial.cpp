// SPDX-License-Identifier: GPL-3.0-or-later
// The serial port on Windows: COM1 to COM256 through the Win32 communications API. The port is
// one program's at a time (Windows opens it for nobody else); the line is 8N1 at 9600 or 2400
// bps with DTR and RTS raised, the per-byte time-out is the driver's (COMMTIMEOUTS), and receive
// errors come from ClearCommError. A driver without modem lines (a pseudo-terminal under Wine,
// some virtual ports) counts as DSR present, as a line without them does on Unix.
#include "platform/serial.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/windows/com_port.h"
#include "platform/windows/port_source.h"
#include "platform/windows/wide.h"

namespace serial {

namespace {

int BYTE_TIMEOUT_MS = 1000;

// What a read or write may leave in the driver's buffers: far more than one transfer's block.
constexpr DWORD BUFFER_BYTES = 4096;
// The receive errors of ClearCommError.
constexpr DWORD RECEIVE_ERRORS = CE_FRAME | CE_RXPARITY | CE_OVERRUN | CE_RXOVER | CE_BREAK;

HANDLE system_opener(const wchar_t* name) {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}
win::Opener OPENER = system_opener;

// A test's reader of the modem lines; without one the port asks GetCommModemStatus.
ModemReader MODEM_READER = nullptr;

HANDLE handle_of(void* h) {
    return static_cast<HANDLE>(h);
}

// The time-outs last set on a handle, so that a run of reads with one time-out sets them once.
struct SetTimeouts {
    HANDLE handle = nullptr;
    int read_ms = -1, write_ms = -1;
} LAST_SET;

bool set_timeouts(HANDLE h, int read_ms, int write_ms, int baud) {
    if (LAST_SET.handle == h && LAST_SET.read_ms == read_ms && LAST_SET.write_ms == write_ms)
        return true;
    COMMTIMEOUTS t = win::time_outs(read_ms, write_ms, baud);
    if (!SetCommTimeouts(h, &t)) {
        LAST_SET = {};
        return false;
    }
    LAST_SET = {h, read_ms, write_ms};
    return true;
}

// The receive errors the driver has had since they were last fetched (which clears them and
// lets reads go on).
DWORD fetch_errors(HANDLE h, DWORD* waiting = nullptr) {
    DWORD errors = 0;
    COMSTAT st{};
    if (!ClearCommError(h, &errors, &st)) return 0;
    if (waiting) *waiting = st.cbInQue;
    return errors & RECEIVE_ERRORS;
}

}  // namespace

namespace win {

using platform::win::errno_of;
using platform::win::wide;

std::wstring device_name(const std::string& port) {
    if (com_number(port) > 0 && port.rfind("\\\\.\\", 0) != 0) {
        std::string name = port;
        if (!name.empty() && name.back() == ':') name.pop_back();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return L"\\\\.\\" + wide(name);
    }
    return wide(port);
}

int com_number(const std::string& name) {
    std::string n = name.rfind("\\\\.\\", 0) == 0 ? name.substr(4) : name;
    if (!n.empty() && n.back() == ':') n.pop_back();
    if (n.size() < 4 || n.size() > 6) return 0;
    for (int i = 0; i < 3; ++i)
        if (std::toupper(static_cast<unsigned char>(n[i])) != "COM"[i]) return 0;
    if (n[3] == '0') return 0;
    int number = 0;
    for (size_t i = 3; i < n.size(); ++i) {
        if (n[i] < '0' || n[i] > '9') return 0;
        number = number * 10 + (n[i] - '0');
    }
    return number >= 1 && number <= 256 ? number : 0;
}

DCB line_settings(DCB dcb, int baud) {
    dcb.DCBlength = sizeof dcb;
    dcb.BaudRate = baud == 2400 ? CBR_2400 : CBR_9600;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = FALSE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fTXContinueOnXoff = TRUE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    dcb.fAbortOnError = TRUE;
    return dcb;
}

COMMTIMEOUTS time_outs(int read_ms, int write_ms, int baud) {
    COMMTIMEOUTS t{};
    // MAXDWORD, 0, 0: what has come, without waiting. Else only a total time-out: a read of one
    // byte returns as soon as it has come. (MAXDWORD, MAXDWORD and a constant would be the
    // documented way to have both in one read, but Wine waits out the whole constant there.)
    if (read_ms > 0)
        t.ReadTotalTimeoutConstant = static_cast<DWORD>(std::min(read_ms, 0x7FFFFFFF - 1));
    else
        t.ReadIntervalTimeout = MAXDWORD;
    // A byte is 10 bits on the line (start, 8 data, stop): its time in whole milliseconds,
    // rounded up, and one more for the driver.
    t.WriteTotalTimeoutMultiplier = static_cast<DWORD>((10'000 + baud - 1) / baud + 1);
    t.WriteTotalTimeoutConstant = static_cast<DWORD>(std::max(write_ms, 1));
    return t;
}

int open_errno(DWORD error) {
    switch (error) {
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_BUSY:
            return EBUSY;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_DEV_NOT_EXIST:
        case ERROR_BAD_UNIT:
        case ERROR_NOT_READY:
            return ENOENT;
        case ERROR_INVALID_FUNCTION:
        case ERROR_NOT_SUPPORTED:
        case ERROR_INVALID_HANDLE:
            return ENOTTY;
        default:
            return errno_of(error);
    }
}

std::string open_failure(const std::string& port, DWORD error,
                         const std::vector<std::string>& ports_here) {
    // Short enough for two lines of the transfer window.
    constexpr size_t PORTS_NAMED = 8;
    switch (open_errno(error)) {
        case EBUSY:
            return port +
                   ": in use by another program (Windows does not say which: end it, or let it "
                   "finish)";
        case ENOENT: {
            if (ports_here.empty())
                return port + ": no such port (this computer has none: is the cable plugged in?)";
            std::string here;
            for (size_t i = 0; i < ports_here.size() && i < PORTS_NAMED; ++i)
                here += (i ? ", " : "") + ports_here[i];
            if (ports_here.size() > PORTS_NAMED) here += " ...";
            return port + ": no such port (there are " + here +
                   "; Device Manager lists them under Ports)";
        }
        case ENOTTY:
            return port + ": this is not a serial port";
        default:
            break;
    }
    return port + ": " + std::strerror(errno_of(error)) + " (Windows error " +
           std::to_string(error) + ")";
}

void set_opener(Opener opener) {
    OPENER = opener ? opener : system_opener;
}

}  // namespace win

int byte_timeout_ms() {
    return BYTE_TIMEOUT_MS;
}
void set_byte_timeout_ms(int ms) {
    BYTE_TIMEOUT_MS = ms;
}

std::string programs_in_the_way(const std::string&) {
    return "";  // Windows does not say who has a port open, and no other program may share it
}

// Closing the handle is all there is to give back: Windows ends a program's hold on its ports
// however it ends.
void give_back_now() {}

void set_modem_reader(ModemReader reader) {
    MODEM_READER = reader;
}

Status take_byte(std::deque<uint8_t>& raw, uint8_t& byte) {
    byte = 0;
    if (raw.empty()) return Status::timeout;
    byte = raw.front();
    raw.pop_front();
    return Status::ok;
}

bool Port::open(const std::string& path, int baud) {
    close();
    path_ = path;
    baud_ = baud;
    error_.clear();
    open_errno_ = 0;
    auto fail = [&](DWORD error) {
        error_ = win::open_failure(
            path, error,
            win::open_errno(error) == ENOENT ? win::com_ports_here() : std::vector<std::string>());
        open_errno_ = win::open_errno(error);
        close();
        return false;
    };

    std::wstring name = win::device_name(path);
    HANDLE h = OPENER(name.c_str());
    if (h == INVALID_HANDLE_VALUE || h == nullptr) return fail(GetLastError());
    handle_ = h;

    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    // A file or another device answers no communications call: not a serial port.
    if (!GetCommState(h, &dcb)) return fail(ERROR_INVALID_FUNCTION);
    dcb = win::line_settings(dcb, baud);
    if (!SetCommState(h, &dcb)) return fail(GetLastError());
    SetupComm(h, BUFFER_BYTES, BUFFER_BYTES);  // a size the driver may take or leave
    if (!set_timeouts(h, byte_timeout_ms(), byte_timeout_ms(), baud_)) return fail(GetLastError());
    PurgeComm(h, PURGE_RXCLEAR | PURGE_TXCLEAR);
    fetch_errors(h);

    // Whether the driver has modem lines: a pseudo-terminal under Wine and some virtual ports
    // answer neither the modem-status nor the DTR call. Asked once, so that a driver that
    // answered at first and fails later is a device that went away.
    modem_lines_ = true;
    if (MODEM_READER) {
        int bits = 0;
        modem_lines_ = MODEM_READER(0, &bits) == 0;
    } else {
        DWORD bits = 0;
        modem_lines_ = GetCommModemStatus(h, &bits) != 0;
    }
    raise_dtr_rts();
    taken_ = true;
    return true;
}

void Port::close() {
    if (handle_) {
        if (LAST_SET.handle == handle_) LAST_SET = {};
        CloseHandle(handle_of(handle_));
    }
    handle_ = nullptr;
    fd_ = -1;
    taken_ = false;
    gone_ = false;
    low_latency_ = false;
    raw_.clear();
    error_count_ = 0;
}

// Windows opens a COM port for one program alone, whatever the program asks: there is no
// letting it go while it stays open.
bool Port::take() {
    taken_ = is_open();
    return taken_;
}
void Port::release() {}

bool Port::has_modem_lines() {
    return handle_ && modem_lines_;
}

void Port::raise_dtr_rts() {
    if (!handle_ || !modem_lines_) return;
    EscapeCommFunction(handle_of(handle_), SETDTR);
    EscapeCommFunction(handle_of(handle_), SETRTS);
}

int Port::dsr() {
    if (!handle_ || gone_) return -1;
    if (!modem_lines_) return 1;
    if (MODEM_READER) {
        int bits = 0;
        if (MODEM_READER(0, &bits) != 0) return 1;
        return (bits & MS_DSR_ON) ? 1 : 0;
    }
    DWORD bits = 0;
    if (!GetCommModemStatus(handle_of(handle_), &bits)) {
        gone_ = true;  // it answered at open: the device went away (a USB adapter unplugged)
        return -1;
    }
    return (bits & MS_DSR_ON) ? 1 : 0;
}

// The driver's receive errors since the last look, counted in error_count_ until a receive
// reports them (Windows does not say which byte had one: the next byte taken fails).
bool Port::line_errors_counted() {
    if (!handle_) return false;
    if (fetch_errors(handle_of(handle_))) ++error_count_;
    return error_count_ > 0;
}

// Takes what has come into raw_ without waiting; when nothing has, waits up to timeout_ms for
// one byte (a read of one byte ends as soon as it has come).
bool Port::fill(int timeout_ms) {
    if (!handle_ || gone_) return false;
    HANDLE h = handle_of(handle_);
    DWORD waiting = 0;
    if (fetch_errors(h, &waiting)) ++error_count_;
    uint8_t buf[256];
    DWORD want = waiting > 0 ? std::min<DWORD>(waiting, sizeof buf) : 1;
    if (!set_timeouts(h, waiting > 0 ? 0 : timeout_ms, byte_timeout_ms(), baud_)) {
        gone_ = true;
        return false;
    }
    DWORD n = 0;
    if (!ReadFile(h, buf, want, &n, nullptr)) {
        // A receive error ends the read until it is fetched; anything else is the device gone.
        if (GetLastError() == ERROR_OPERATION_ABORTED && line_errors_counted()) return false;
        gone_ = true;
        return false;
    }
    raw_.insert(raw_.end(), buf, buf + n);
    return n > 0;
}

InputState Port::input_state() {
    InputState st;
    if (!handle_ || gone_) {
        st.error = true;
        return st;
    }
    DWORD waiting = 0;
    if (fetch_errors(handle_of(handle_), &waiting)) ++error_count_;
    st.waiting = !raw_.empty() || waiting > 0;
    st.error = gone_ || error_count_ > 0;
    return st;
}

void Port::discard_input() {
    if (!handle_) return;
    PurgeComm(handle_of(handle_), PURGE_RXCLEAR);
    raw_.clear();
    fetch_errors(handle_of(handle_));
    error_count_ = 0;
}

Status Port::receive(uint8_t& byte, int timeout_ms) {
    byte = 0;
    if (!handle_ || gone_) return Status::gone;
    ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(std::max(timeout_ms, 0));
    for (;;) {
        if (!raw_.empty()) {
            line_errors_counted();
            if (error_count_ > 0) {
                --error_count_;
                raw_.pop_front();
                return Status::receive_error;
            }
            return take_byte(raw_, byte);
        }
        if (line_errors_counted()) {
            --error_count_;
            return Status::receive_error;
        }
        ULONGLONG now = GetTickCount64();
        int left = now >= deadline ? 0 : static_cast<int>(deadline - now);
        if (!fill(left) && raw_.empty()) {
            if (gone_) return Status::gone;
            if (error_count_ > 0) continue;
            if (GetTickCount64() >= deadline) return Status::timeout;
        }
    }
}

Status Port::send(uint8_t byte, int timeout_ms) {
    return send(&byte, 1, timeout_ms);
}

Status Port::send(const uint8_t* bytes, size_t n, int timeout_ms) {
    if (!handle_ || gone_) return Status::gone;
    HANDLE h = handle_of(handle_);
    while (n > 0) {
        if (!set_timeouts(h, LAST_SET.handle == h ? LAST_SET.read_ms : byte_timeout_ms(),
                          timeout_ms, baud_)) {
            gone_ = true;
            return Status::gone;
        }
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(n, BUFFER_BYTES));
        DWORD written = 0;
        if (!WriteFile(h, bytes, chunk, &written, nullptr)) {
            if (GetLastError() == ERROR_OPERATION_ABORTED && fetch_errors(h)) {
                ++error_count_;  // a receive error stopped the write too: it goes on
                bytes += written;
                n -= written;
                continue;
            }
            gone_ = true;
            return Status::gone;
        }
        if (written == 0) return Status::timeout;
        bytes += written;
        n -= written;
    }
    return Status::ok;
}

void Port::discard_output() {
    if (handle_ && !gone_) PurgeComm(handle_of(handle_), PURGE_TXCLEAR);
}

}  // namespace serial
