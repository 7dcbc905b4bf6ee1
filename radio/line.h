// SPDX-License-Identifier: GPL-3.0-or-later
// The line to the radio as the clone protocol sees it: bytes out, one byte in, each within the
// line's own time-out. Behind it: the serial port (port_line.h), the editor's serial driver,
// or a line in memory in the tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace radio {

// How the PC takes the cable's echoes of what it sends. Whole blocks: a block (or the identity
// query) goes out in one go and its echoes are taken after it, so that an adapter that holds
// received bytes for a while (a USB adapter's latency timer) holds them once a block instead
// of once a byte. Byte at a time: each byte waits for its echo before the next goes, for a
// radio or an adapter that needs it. The radio receives the same bytes either way.
enum class Echo { whole_blocks, byte_at_a_time };

// The way a setting names: "block" or "byte" ("" is the default, whole blocks); nullopt for
// anything else.
std::optional<Echo> echo_named(std::string_view name);
// The way QTEDIT_ECHO names, whole blocks when it is unset or names none.
Echo echo_from_environment();

class Line {
public:
    virtual ~Line() = default;
    // Sends one byte; false when it did not go out (time-out, the device went away).
    virtual bool send(uint8_t byte) = 0;
    // Sends the bytes in one go, in order; false when they did not all go out. Here one
    // send(byte) each; a port sends them together.
    virtual bool send_bytes(const uint8_t* bytes, size_t n);
    // Receives one byte; false when none came within the time-out, or it came damaged, or the
    // device went away. The byte is then 0.
    virtual bool receive(uint8_t& byte) = 0;
    // Drops what was sent and has not gone out on the line yet: after a fault, the rest of a
    // block is not to follow once the transfer has ended.
    virtual void drop_unsent() {}

    // How the protocol takes the echoes on this line.
    Echo echo_way = echo_from_environment();
};

}  // namespace radio
