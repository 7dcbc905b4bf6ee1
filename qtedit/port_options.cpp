// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtedit/port_options.h"

#include <cstdlib>

#include "platform/com_ports.h"
#include "qtedit/messages.h"

namespace qtedit {

// Turns the port options into a device, its origin and a speed, and the echo setting into a
// radio::Echo. A command adds the specs from with_port_options to its own before parsing, then
// passes the parsed arguments to port_choice; echo_choice reads --echo or the environment in the
// same way. Both report a bad value as a usage error and return false.
std::string port_help() {
    return "Port options:\n"
           "  --port DEVICE      the serial port: " +
           platform::port_name_examples() +
           "\n"
           "  --com 1|2          the device in QTEDIT_COM1 or QTEDIT_COM2, as the editors\n"
           "                     use them (" +
           platform::com_default_device(1) + ", " + platform::com_default_device(2) +
           " when unset); the\n"
           "                     default is COM1\n"
           "  --speed 9600|2400  the line speed in bps (9600)\n";
}

std::vector<OptionSpec> with_port_options(std::vector<OptionSpec> options) {
    options.push_back({"--port", true});
    options.push_back({"--com", true});
    options.push_back({"--speed", true});
    return options;
}

bool port_choice(const Args& args, PortChoice& choice) {
    if (args.has("--port") && args.has("--com")) {
        usage_error(args.command(), "--port and --com name the port twice: give one of them");
        return false;
    }
    // Clears whatever the caller had in it. A later failure can leave it partly filled, so it
    // counts only when the result is true.
    choice = {};
    if (args.has("--port")) {
        choice.device = args.value("--port");
        choice.origin = "--port";
        if (choice.device.empty()) {
            usage_error(args.command(), "--port needs a device");
            return false;
        }
    } else {
        std::string com = args.has("--com") ? args.value("--com") : "1";
        if (com != "1" && com != "2") {
            usage_error(args.command(), "--com is 1 or 2, not " + shown(com));
            return false;
        }
        // com is exactly "1" or "2" here, so subtracting '0' gives the port number.
        int n = com[0] - '0';
        choice.device = platform::com_device(n);
        std::string var = platform::com_variable(n);
        // A variable that is set but empty counts as unset in the origin, which then reads like
        // "COM1, QTEDIT_COM1 unset".
        const char* set = std::getenv(var.c_str());
        choice.origin = "COM" + com + (set && *set ? " from " + var : ", " + var + " unset");
    }
    std::string speed = args.has("--speed") ? args.value("--speed") : "9600";
    if (speed != "9600" && speed != "2400") {
        usage_error(args.command(), "--speed is 9600 or 2400, not " + shown(speed));
        return false;
    }
    // atoi needs no error check, as speed is one of the two accepted texts.
    choice.baud = std::atoi(speed.c_str());
    return true;
}

bool echo_choice(const Args& args, radio::Echo& echo) {
    const char* setting = std::getenv("QTEDIT_ECHO");
    bool given = args.has("--echo");
    // --echo wins over the environment; with neither, the empty text asks for the default.
    std::string way = given ? args.value("--echo") : setting ? setting : "";
    std::optional<radio::Echo> named = radio::echo_named(way);
    // An empty QTEDIT_ECHO passes as the default, but an empty value given to --echo itself is
    // refused.
    if (!named || (given && way.empty())) {
        usage_error(args.command(), std::string(given ? "--echo" : "QTEDIT_ECHO") +
                                        " is block or byte, not '" + shown(way) + "'");
        return false;
    }
    echo = *named;
    return true;
}

}  // namespace qtedit
