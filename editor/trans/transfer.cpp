// SPDX-License-Identifier: GPL-3.0-or-later
// The byte functions of the clone transfer over the serial driver, and its line error box.
// Every byte the PC sends comes back through the interface cable and is taken back; a byte
// that does not come back within the serial time-out is a line error. send_data1b takes each
// echo unseen; the blocks the protocol sends whole have their echoes compared (radio/protocol.h).
#include "ibmpcsys/ibmpcsys.h"
#include "radio/protocol.h"
#include "trans/trans.h"
#include "trans/transfer_dialog.h"

bool Rs232cLine::send(uint8_t byte) {
    return rs232c_tx(byte) == 0;
}

bool Rs232cLine::send_bytes(const uint8_t* bytes, size_t n) {
    return rs232c_tx_block(bytes, static_cast<int>(n)) == 0;
}

bool Rs232cLine::receive(uint8_t& byte) {
    return rs232c_rx(&byte) == 0;
}

void Rs232cLine::drop_unsent() {
    rs232c_tx_drop();
}

void clone_error() {
    clone_error(nullptr);
}

void clone_error(const char* note) {
    check_box_note("Error in RS232C line. Data transfer unabled.", note, 0);
}

int16_t send_data1b(uint8_t txd) {
    Rs232cLine line;
    if (!radio::send_echoed(line, txd)) {
        clone_error();
        return 1;
    }
    return 0;
}

int16_t read_data1b(uint8_t* rxd) {
    return rs232c_rx(rxd) != 0 ? -1 : 0;
}
