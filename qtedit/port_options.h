// SPDX-License-Identifier: GPL-3.0-or-later
// The options that choose the serial port, the same for every command that talks to a radio:
// --port DEVICE, or --com 1|2 (the device in QTEDIT_COM1 or QTEDIT_COM2, as the editors use
// them; COM1 when neither is given), and --speed 9600|2400.
#pragma once

#include <string>
#include <vector>

#include "qtedit/args.h"
#include "radio/line.h"

namespace qtedit {

// What the help of those commands says about them, with the names of this system's ports.
std::string port_help();

struct PortChoice {
    std::string device;
    std::string origin;  // how it was chosen: "--port", "COM1 from QTEDIT_COM1" ...
    int baud = 9600;
};

// Appends the port options to a command's own.
std::vector<OptionSpec> with_port_options(std::vector<OptionSpec> options);
// Reads them from parsed arguments. False after a usage message.
bool port_choice(const Args& args, PortChoice& choice);

// The option of the commands that transfer (--echo), for their option list and their help.
inline constexpr OptionSpec ECHO_OPTION = {"--echo", true};
inline constexpr char ECHO_HELP[] =
    "  --echo block|byte  how the cable's echoes are taken: block sends each\n"
    "             block whole and then takes its echoes (the default, fast\n"
    "             through USB adapters); byte waits for each byte's echo before\n"
    "             the next, for a radio or adapter that needs it (QTEDIT_ECHO)\n";
// The way of --echo, else of QTEDIT_ECHO, else whole blocks. False after a usage message when
// either names no way.
bool echo_choice(const Args& args, radio::Echo& echo);

}  // namespace qtedit
