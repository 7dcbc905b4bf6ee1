// SPDX-License-Identifier: GPL-3.0-or-later
// The clone protocol's line over a serial port: each byte sent and received within the
// port's per-byte time-out (a block sent in one go, within it for each wait). What went wrong last
// is kept, for a front end to say why a transfer ended with a line error.
#pragma once

#include "platform/serial.h"
#include "radio/line.h"

namespace radio {

class PortLine : public Line {
public:
    // `timeout_ms` < 0: serial::byte_timeout_ms() at each byte.
    explicit PortLine(serial::Port& port, int timeout_ms = -1)
        : port_(port), timeout_ms_(timeout_ms) {}

    bool send(uint8_t byte) override;
    bool send_bytes(const uint8_t* bytes, size_t n) override;
    bool receive(uint8_t& byte) override;
    void drop_unsent() override { port_.discard_output(); }
    // How the last byte that failed failed (ok while none has).
    serial::Status last_failure() const { return last_failure_; }

private:
    int timeout() const;

    serial::Port& port_;
    int timeout_ms_;
    serial::Status last_failure_ = serial::Status::ok;
};

}  // namespace radio
