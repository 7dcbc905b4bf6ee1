// SPDX-License-Identifier: GPL-3.0-or-later
// The serial port on Windows. The COM ports through the Win32 API come in a later version;
// until then a port cannot be opened here, and every transfer says so instead of waiting
// on a line that is not there.
#include "platform/serial.h"

namespace serial {

namespace {
int timeout_ms = 1000;
}

bool Port::open(const std::string& path, int baud) {
    close();
    path_ = path;
    baud_ = baud;
    open_errno_ = 0;
    error_ = path + ": serial ports are not supported by this version for Windows";
    return false;
}

void Port::close() {
    fd_ = -1;
    taken_ = false;
    gone_ = false;
}

// Windows opens a COM port for one program alone, whatever the program asks: there is no
// letting it go while it stays open.
bool Port::take() {
    taken_ = is_open();
    return taken_;
}
void Port::release() {}

bool Port::has_modem_lines() {
    return false;
}
void Port::raise_dtr_rts() {}
int Port::dsr() {
    return -1;
}
InputState Port::input_state() {
    return {false, true};
}
void Port::discard_input() {}
void Port::discard_output() {}
Status Port::send(uint8_t, int) {
    return Status::gone;
}
Status Port::send(const uint8_t*, size_t, int) {
    return Status::gone;
}
Status Port::receive(uint8_t& byte, int) {
    byte = 0;
    return Status::gone;
}

std::string programs_in_the_way(const std::string&) {
    return "";  // Windows does not say who has a port open
}

int byte_timeout_ms() {
    return timeout_ms;
}
void set_byte_timeout_ms(int ms) {
    timeout_ms = ms;
}
void give_back_now() {}
void set_modem_reader(ModemReader) {}

}  // namespace serial
