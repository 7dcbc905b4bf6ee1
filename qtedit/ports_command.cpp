// SPDX-License-Identifier: GPL-3.0-or-later
// qtedit ports: every serial port of the machine, one a line, USB adapters first.
#include <cstdio>

#include "platform/serial_ports.h"
#include "qtedit/args.h"
#include "qtedit/command.h"
#include "qtedit/json.h"
#include "qtedit/messages.h"
#include "qtedit/port_options.h"

namespace qtedit {
namespace {

using serial::PortInfo;

// "you may open it", or why not and what would let you.
std::string access_text(const platform::DeviceAccess& a) {
    // The first test that fits gives the answer, so their order matters. A user already added to
    // the group but not yet in it for this login must be told to log in again before the usermod
    // advice is reached.
    if (a.can_open) return "you may open it";
    if (a.group_not_in_this_login)
        return "the group " + a.group_that_could + " may open it: log in again to be in it";
    if (!a.group_that_could.empty())
        return "the group " + a.group_that_could + " may open it (sudo usermod -aG " +
               a.group_that_could + " $USER)";
    if (a.only_root) return "only root may open it";
    // What is left is a port with no known way in; exists tells a refusal from a missing device
    // node.
    return a.exists ? "you may not open it" : "no device node";
}

// Both outputs take their holders from here, so the "in use by" text and held_by name the same
// programs.
std::vector<platform::PortHolder> in_the_way(const PortInfo& p) {
    std::vector<platform::PortHolder> v;
    for (const platform::PortHolder& h : p.holders.holders)
        if (h.in_the_way()) v.push_back(h);
    return v;
}

// Collects the whole line in one string before printing, so that a single terminal_safe pass
// covers every part, the adapter's own texts included.
void print_line(const PortInfo& p) {
    std::string s = shown(p.device) + ": " + port_summary(p);
    if (p.usb && !p.adapter.serial.empty()) s += ", serial " + p.adapter.serial;
    for (const std::string& n : p.by_id) s += ", " + shown(n);
    for (const std::string& n : p.by_path) s += ", " + shown(n);
    // Where the access could not be found out, the line says nothing about it; the JSON gives null
    // for can_open.
    if (p.access_known) s += ", " + access_text(p.access);
    std::vector<platform::PortHolder> holders = in_the_way(p), idle;
    if (!holders.empty()) s += ", in use by " + platform::holder_list(holders);
    // Idle editors get wording of their own, so that a port merely kept open between transfers
    // does not read as busy.
    for (const platform::PortHolder& h : p.holders.holders)
        if (h.idle_editor()) idle.push_back(h);
    if (!idle.empty()) s += ", kept open between transfers by " + platform::holder_list(idle);
    // Names already passed through shown() come out unchanged here: their escapes are printable
    // characters, and terminal_safe does not escape backslashes.
    std::printf("%s\n", terminal_safe(s).c_str());
}

// The comma goes before each element but the first, so two names give ["a","b"] and an empty
// vector gives [].
std::string json_list(const std::vector<std::string>& v) {
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + json_string(v[i]);
    return s + "]";
}

// An empty text becomes null, so a script can tell a missing value without comparing strings.
std::string json_or_null(const std::string& s) {
    return s.empty() ? "null" : json_string(s);
}

// Writes one object a line, with the fixed keys spelled out here and the port's texts put through
// json_string, which quotes and escapes them.
void print_json(const std::vector<PortInfo>& ports) {
    std::printf("[");
    for (size_t i = 0; i < ports.size(); ++i) {
        const PortInfo& p = ports[i];
        // Stays null for a port that is not a USB one, so the key is there for every port.
        std::string usb = "null";
        if (p.usb)
            usb = "{\"vendor_id\":" + json_string(p.adapter.vendor_id) +
                  ",\"product_id\":" + json_string(p.adapter.product_id) +
                  ",\"manufacturer\":" + json_or_null(p.adapter.manufacturer) +
                  ",\"product\":" + json_or_null(p.adapter.product) +
                  ",\"serial\":" + json_or_null(p.adapter.serial) + "}";
        std::string holders = "[";
        std::vector<platform::PortHolder> hs = in_the_way(p);
        for (size_t k = 0; k < hs.size(); ++k)
            holders += std::string(k ? "," : "") + "{\"pid\":" + std::to_string(hs[k].pid) +
                       ",\"name\":" + json_string(hs[k].name) +
                       ",\"locked\":" + (hs[k].has_lock ? "true" : "false") + "}";
        holders += "]";
        // The c_str() pointers come from temporary strings, which live until the end of the full
        // printf statement; taking a pointer out into a variable beforehand would leave it
        // dangling. The group is null when the user can open the port already.
        std::printf(
            "%s\n {\"device\":%s,\"name\":%s,\"description\":%s,\"driver\":%s,\"usb\":%s,"
            "\"by_id\":%s,\"by_path\":%s,\"can_open\":%s,\"group\":%s,\"held_by\":%s}",
            i ? "," : "", json_string(p.device).c_str(), json_string(p.name).c_str(),
            json_or_null(p.description).c_str(), json_or_null(p.driver).c_str(), usb.c_str(),
            json_list(p.by_id).c_str(), json_list(p.by_path).c_str(),
            !p.access_known     ? "null"
            : p.access.can_open ? "true"
                                : "false",
            json_or_null(p.access.can_open ? std::string() : p.access.group_that_could).c_str(),
            holders.c_str());
    }
    // Each object starts on a new line, so the closing bracket gets one too; with no ports the
    // output is just [].
    std::printf("%s]\n", ports.empty() ? "" : "\n");
}

int run(Args& args) {
    if (!args.parse({{"--json", false}})) return EXIT_USAGE;
    if (!args.operands().empty())
        return usage_error(args.command(), "unexpected argument " + shown(args.operands()[0]));
    std::vector<PortInfo> ports = serial::list_this_machines_ports();
    if (args.has("--json"))
        print_json(ports);
    else
        for (const PortInfo& p : ports) print_line(p);
    // This goes to standard error, so the JSON on standard output stays valid, and finding no port
    // still counts as success.
    if (ports.empty()) message("ports", "no serial port found");
    return EXIT_DONE;
}

}  // namespace

extern const Command PORTS_COMMAND = {
    "ports",
    "[--json]",
    "list the serial ports of this machine",
    "Lists every serial port of this machine, one a line, USB adapters first: the\n"
    "device, its driver, what a USB adapter says about itself (vendor:product,\n"
    "maker, product, serial number), its names in /dev/serial/by-id and by-path\n"
    "(which stay the same whichever order adapters are plugged in), whether you\n"
    "may open it (or which group may), and which program has it open.\n"
    "\n"
    "  --json   the same as a JSON array, for scripts\n",
    false,
    run};

}  // namespace qtedit
