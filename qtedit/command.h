// SPDX-License-Identifier: GPL-3.0-or-later
// A subcommand of qtedit: its name, its help, and the function that does it. Each lives in a
// file of its own (ports_command.cpp ...) and has one row in the table of commands.cpp.
#pragma once

#include <string>
#include <vector>

namespace qtedit {

class Args;

// The exit status of every command.
enum Exit : int {
    EXIT_DONE = 0,
    EXIT_DIFFERENT = 1,  // differences found (verify, diff)
    EXIT_USAGE = 2,      // the command line is wrong
    EXIT_LINE = 3,       // the radio or the serial line
    EXIT_FILE = 4,       // a file cannot be read or written
};

struct Command {
    const char* name;
    const char* usage;    // what follows "qtedit NAME" in the usage line: "[--json]"
    const char* summary;  // one line for the list of commands
    const char* help;     // the rest of NAME --help: what it does, its options (80 columns)
    bool port_options;    // takes the port options (port_options.h); its help lists them
    int (*run)(Args& args);
};

// The commands, in the order the help lists them.
const std::vector<const Command*>& commands();

}  // namespace qtedit
