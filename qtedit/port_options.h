// SPDX-License-Identifier: GPL-3.0-or-later
// The options that choose the serial port, the same for every command that talks to a radio:
// --port DEVICE, or --com 1|2 (the device in QTEDIT_COM1 or QTEDIT_COM2, as the editors use
// them; COM1 when neither is given), and --speed 9600|2400.
#pragma once

#include <string>
#include <vector>

#include "platform/system_root.h"
#include "qtedit/args.h"

namespace qtedit {

// What the help of those commands says about them.
inline constexpr char PORT_HELP[] =
    "Port options:\n"
    "  --port DEVICE      the serial port: /dev/ttyUSB0, /dev/serial/by-id/...\n"
    "  --com 1|2          the device in QTEDIT_COM1 or QTEDIT_COM2, as the editors\n"
    "                     use them (/dev/ttyS0, /dev/ttyS1 when unset); the\n"
    "                     default is COM1\n"
    "  --speed 9600|2400  the line speed in bps (9600)\n";

struct PortChoice {
    std::string device;
    std::string origin;  // how it was chosen: "--port", "COM1 from QTEDIT_COM1" ...
    int baud = 9600;
};

// Appends the port options to a command's own.
std::vector<OptionSpec> with_port_options(std::vector<OptionSpec> options);
// Reads them from parsed arguments. False after a usage message.
bool port_choice(const Args& args, PortChoice& choice);

// The machine whose system files ports and check read: this one, or the tree named by
// QTEDIT_SYSROOT (which the tests build).
platform::SystemRoot machine();

}  // namespace qtedit
