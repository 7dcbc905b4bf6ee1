// SPDX-License-Identifier: GPL-3.0-or-later
// The serial ports of a Windows machine as qtedit ports and check show them: the COM ports the
// system knows (port_source.h: SetupAPI and the registry's SERIALCOMM map), each with its
// driver, and the checks of one port: that the system has it, and that it opens.
#include <windows.h>

#include <algorithm>

#include "platform/port_checks.h"
#include "platform/serial.h"
#include "platform/serial_ports.h"
#include "platform/windows/port_source.h"

namespace serial {

namespace {

// The driver of COM port `name`: the service of its device, else the device SERIALCOMM maps to
// it (\Device\Serial0); "" when neither says.
std::string driver_of(const std::string& name) {
    std::vector<win::PortDevice> devices;
    win::port_source().devices(devices);
    for (const win::PortDevice& d : devices)
        if (d.port_name == name && !d.service.empty()) return d.service;
    for (const win::SerialCommEntry& e : win::port_source().serial_comm())
        if (e.port == name) return e.device;
    return "";
}

// COM3, \\.\COM3 and com3 are one port.
std::string port_name(std::string path) {
    if (path.rfind("\\\\.\\", 0) == 0) path.erase(0, 4);
    std::transform(path.begin(), path.end(), path.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return path;
}

}  // namespace

std::vector<PortInfo> list_this_machines_ports() {
    std::vector<PortInfo> ports;
    for (const std::string& name : win::com_ports_here()) {
        PortInfo p;
        p.name = p.device = name;
        p.driver = driver_of(name);
        p.access.exists = p.access.can_open = true;  // Windows does not say before the open
        ports.push_back(p);
    }
    return ports;
}

std::string port_summary(const PortInfo& info) {
    return "driver " + (info.driver.empty() ? std::string("unknown") : info.driver);
}

CheckReport check_this_machines_port(const std::string& path, int baud) {
    CheckReport report;
    std::string name = port_name(path);
    std::vector<std::string> ports = win::com_ports_here();
    auto found = std::find(ports.begin(), ports.end(), name);
    if (found == ports.end()) {
        std::string known;
        for (const std::string& c : ports) known += (known.empty() ? "" : ", ") + c;
        report.lines.push_back(
            {"port", Verdict::problem, path + " is no serial port of this machine",
             known.empty() ? "plug the adapter in (Device Manager lists the ports)"
                           : "name one of " + known});
        return report;
    }
    report.lines.push_back(
        {"port", Verdict::ok, path + ": serial port, driver " + driver_of(name), ""});
    Port port;
    if (port.open(path, baud))
        report.lines.push_back(
            {"open", Verdict::ok, "opens at " + std::to_string(baud) + " bps", ""});
    else
        report.lines.push_back({"open", Verdict::problem, port.error(), ""});
    return report;
}

}  // namespace serial
