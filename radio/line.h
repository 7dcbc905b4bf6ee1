// SPDX-License-Identifier: GPL-3.0-or-later
// The line to the radio as the clone protocol sees it: one byte out, one byte in, each within
// the line's own time-out. Behind it: the serial port (port_line.h), the editor's serial
// driver, or a line in memory in the tests.
#pragma once

#include <cstdint>

namespace radio {

class Line {
public:
    virtual ~Line() = default;
    // Sends one byte; false when it did not go out (time-out, the device went away).
    virtual bool send(uint8_t byte) = 0;
    // Receives one byte; false when none came within the time-out, or it came damaged, or the
    // device went away. The byte is then 0.
    virtual bool receive(uint8_t& byte) = 0;
};

}  // namespace radio
