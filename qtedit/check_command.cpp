// SPDX-License-Identifier: GPL-3.0-or-later
// qtedit check: walks what stands between the user and the radio on a port.
#include <cstdio>

#include "platform/port_checks.h"
#include "qtedit/args.h"
#include "qtedit/command.h"
#include "qtedit/messages.h"
#include "qtedit/port_options.h"

namespace qtedit {
namespace {

int run(Args& args) {
    if (!args.parse(with_port_options({}))) return EXIT_USAGE;
    if (!args.operands().empty())
        return usage_error(args.command(), "unexpected argument " + shown(args.operands()[0]));
    PortChoice port;
    if (!port_choice(args, port)) return EXIT_USAGE;
    serial::CheckReport report = serial::check_this_machines_port(port.device, port.baud);
    // Where a COM port's device came from, after its name on the first line.
    if (port.origin != "--port" && !report.lines.empty()) {
        std::string& first = report.lines[0].finding;
        if (first.compare(0, port.device.size(), port.device) == 0)
            first.insert(port.device.size(), " (" + port.origin + ")");
    }
    int problems = 0;
    for (const serial::CheckLine& l : report.lines) {
        // A finding that begins with the port names it as the messages do.
        std::string finding = l.finding;
        if (finding.compare(0, port.device.size(), port.device) == 0)
            finding.replace(0, port.device.size(), shown(port.device));
        std::string s = l.check + ": " + finding;
        if (l.verdict == serial::Verdict::problem) {
            ++problems;
            if (!l.fix.empty()) s += "; fix: " + l.fix;
        }
        std::printf("%-8s %s\n", serial::verdict_name(l.verdict), terminal_safe(s).c_str());
    }
    if (problems == 0) return EXIT_DONE;
    message(shown(port.device), std::to_string(problems) + (problems == 1 ? " thing" : " things") +
                             " in the way of a transfer");
    return EXIT_LINE;
}

}  // namespace

// A const at namespace scope is private to its file by default; extern gives it the linkage that
// the table in commands.cpp needs.
extern const Command CHECK_COMMAND = {
    "check",
    "",
    "walk what stands between you and the radio on a port",
    "Walks what stands between you and the radio on a serial port, one line a\n"
    "check, each ok, problem (with how to fix it) or skipped: the path, the\n"
    "device, its permissions, the lock, other programs that have it open, brltty\n"
    "and ModemManager taking USB adapters, the modem lines (DSR), the low-latency\n"
    "mode. The port is opened as for a transfer (DTR and RTS raised) and closed.\n"
    "Exit status 0 when nothing is in the way, 3 when something is.\n",
    true,
    run};

}  // namespace qtedit
