// SPDX-License-Identifier: GPL-3.0-or-later
// The serial port driver: the four operations of the radio transfer on the port that
// RSCOMPORT and RSSPEED select. COM1 and COM2 are device paths from the environment
// (QTEDIT_COM1, QTEDIT_COM2; the machine's first two ports when unset). The port stays open
// between transfers, DTR and RTS up, and is opened again when the setting changes or the
// device went away; but it is the editor's alone (locked, in exclusive mode) only from the
// first call of a transfer to its end (rs232c_release), so that another program may use the
// cable while the editor is idle.
#include <string>

#include "edit.h"
#include "ibmpcsys/ibmpcsys.h"
#include "platform/com_ports.h"
#include "platform/serial.h"

namespace {

serial::Port PORT;
std::string OPEN_ERROR, OPEN_ERROR_PATH;

std::string port_path() {
    return platform::com_device(RSCOMPORT + 1);
}

int port_baud() {
    return RSSPEED == 0 ? 9600 : 2400;
}

// The port of the present setting, opened when it is not open yet, and taken for the transfer
// that uses it when it was let go; nullptr when it cannot be. A line that died while it was
// let go (an adapter unplugged, a simulated radio ended) is opened again: its name may lead to
// a new one by now.
serial::Port* current_port() {
    std::string path = port_path();
    int baud = port_baud();
    bool open = PORT.is_open() && !PORT.gone() && PORT.path() == path && PORT.baud() == baud;
    bool taken = open && PORT.take();
    if (!taken && (!open || PORT.gone())) taken = PORT.open(path, baud);
    if (!taken) {
        OPEN_ERROR = PORT.error();
        OPEN_ERROR_PATH = path;
        return nullptr;
    }
    OPEN_ERROR.clear();
    return &PORT;
}

}  // namespace

const char* rs232c_open_error() {
    return OPEN_ERROR.c_str();
}

const char* rs232c_open_error_path() {
    return OPEN_ERROR_PATH.c_str();
}

void rs232c_close() {
    PORT.close();
    OPEN_ERROR.clear();
}

void rs232c_release() {
    PORT.release();
}

int rs232c_init() {
    serial::Port* port = current_port();
    if (!port) return 1;
    // The UART held at most one received byte; what piled up in the system's buffer
    // since the last transfer would otherwise be taken for the radio's answers.
    port->discard_input();
    port->raise_dtr_rts();
    return port->dsr() == 1 ? 0 : 1;
}

int rs232c_len(int16_t* len) {
    *len = 0;
    serial::Port* port = current_port();
    if (!port) return 1;
    serial::InputState st = port->input_state();
    *len = st.waiting ? 1 : 0;
    if (st.error) return 1;
    return port->dsr() == 1 ? 0 : 1;
}

int rs232c_tx(uint8_t data) {
    return rs232c_tx_block(&data, 1);
}

int rs232c_tx_block(const uint8_t* data, int len) {
    if (PORT.gone()) return 1;  // opened again by the next transfer, not in the middle of one
    serial::Port* port = current_port();
    if (!port) return 1;
    serial::Status s = port->send(data, static_cast<size_t>(len), serial::byte_timeout_ms());
    return s == serial::Status::ok ? 0 : 1;
}

void rs232c_tx_drop() {
    if (PORT.is_open()) PORT.discard_output();
}

int rs232c_rx(uint8_t* data) {
    *data = 0;
    if (PORT.gone()) return 1;
    serial::Port* port = current_port();
    if (!port) return 1;
    uint8_t b = 0;
    if (port->receive(b, serial::byte_timeout_ms()) != serial::Status::ok) return 1;
    *data = b;
    return 0;
}
