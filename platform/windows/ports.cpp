// SPDX-License-Identifier: GPL-3.0-or-later
// The serial ports of a Windows machine, as far as this version knows them: the COM ports the
// system lists (the registry's SERIALCOMM map), and the checks of one port that Windows allows
// without opening it. What drives a port (USB adapters, their makers and serial numbers) and
// the transfers over it come with a later version.
#include <windows.h>

#include <algorithm>

#include "platform/port_checks.h"
#include "platform/serial.h"
#include "platform/serial_ports.h"
#include "platform/windows/wide.h"

namespace serial {

namespace {

struct ComPort {
    std::string name;    // COM3
    std::string driver;  // the driver's device: \Device\Serial0, \Device\VCP0 ...
};

// COM1 before COM2 before COM10.
bool in_order(const ComPort& a, const ComPort& b) {
    auto number = [](const std::string& n) { return std::atoi(n.c_str() + 3); };
    if (a.name.size() > 3 && b.name.size() > 3 && number(a.name) != number(b.name))
        return number(a.name) < number(b.name);
    return a.name < b.name;
}

std::vector<ComPort> com_ports() {
    std::vector<ComPort> ports;
    HKEY key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return ports;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256], value[256];
        DWORD name_len = 256, value_size = sizeof value, type = 0;
        LONG r = RegEnumValueW(key, i, name, &name_len, nullptr, &type,
                               reinterpret_cast<BYTE*>(value), &value_size);
        if (r == ERROR_NO_MORE_ITEMS) break;
        if (r != ERROR_SUCCESS || type != REG_SZ) continue;
        size_t chars = value_size / sizeof(wchar_t);
        while (chars > 0 && value[chars - 1] == L'\0') --chars;
        ports.push_back(
            {platform::win::narrow(value, chars), platform::win::narrow(name, name_len)});
    }
    RegCloseKey(key);
    std::sort(ports.begin(), ports.end(), in_order);
    return ports;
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
    for (const ComPort& c : com_ports()) {
        PortInfo p;
        p.name = p.device = c.name;
        p.driver = c.driver;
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
    std::vector<ComPort> ports = com_ports();
    auto found = std::find_if(ports.begin(), ports.end(),
                              [&](const ComPort& c) { return port_name(c.name) == name; });
    if (found == ports.end()) {
        std::string known;
        for (const ComPort& c : ports) known += (known.empty() ? "" : ", ") + c.name;
        report.lines.push_back(
            {"port", Verdict::problem, path + " is no serial port of this machine",
             known.empty() ? "plug the adapter in (Device Manager lists the ports)"
                           : "name one of " + known});
        return report;
    }
    report.lines.push_back(
        {"port", Verdict::ok, path + ": serial port, driver " + found->driver, ""});
    Port port;
    if (port.open(path, baud))
        report.lines.push_back(
            {"open", Verdict::ok, "opens at " + std::to_string(baud) + " bps", ""});
    else
        report.lines.push_back({"open", Verdict::problem, port.error(), ""});
    return report;
}

}  // namespace serial
