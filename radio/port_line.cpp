// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/port_line.h"

namespace radio {

int PortLine::timeout() const {
    return timeout_ms_ >= 0 ? timeout_ms_ : serial::byte_timeout_ms();
}

bool PortLine::send(uint8_t byte) {
    return send_bytes(&byte, 1);
}

bool PortLine::send_bytes(const uint8_t* bytes, size_t n) {
    serial::Status s = port_.send(bytes, n, timeout());
    // A later success leaves the stored failure standing, so last_failure() still gives the reason
    // after other bytes have gone through.
    if (s != serial::Status::ok) last_failure_ = s;
    return s == serial::Status::ok;
}

bool PortLine::receive(uint8_t& byte) {
    serial::Status s = port_.receive(byte, timeout());
    if (s != serial::Status::ok) {
        last_failure_ = s;
        // Zeroed so that no stale value remains; only the return value tells this from a received
        // 0.
        byte = 0;
    }
    return s == serial::Status::ok;
}

}  // namespace radio
