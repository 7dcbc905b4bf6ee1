// SPDX-License-Identifier: GPL-3.0-or-later
// The serial ports of a Windows machine: the devices of the Ports class that SetupAPI lists
// (each with its friendly name, its driver, and what a USB adapter says about itself), and the
// COM ports of the registry's SERIALCOMM map that no such device stands for; and the checks of
// one port, as far as Windows tells them (it does not say who has a port open).
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/port_checks.h"
#include "platform/serial.h"
#include "platform/serial_ports.h"
#include "platform/windows/com_port.h"
#include "platform/windows/port_source.h"

namespace serial {

namespace {

using win::com_number;
using win::PortDevice;

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// The four hex digits after "VID_" or "PID_" in a hardware or instance id; "" when there are
// none.
std::string id_field(const std::string& id, const char* tag) {
    std::string u = upper(id);
    size_t at = u.find(tag);
    if (at == std::string::npos || at + 8 > u.size()) return "";
    std::string digits = u.substr(at + 4, 4);
    for (char c : digits)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return "";
    std::transform(digits.begin(), digits.end(), digits.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return digits;
}

// The serial number a USB device's instance id carries: its last part
// (USB\VID_2341&PID_0043\75330303035351E0A0E1), or for FTDI's driver the third part of the
// middle one without the letter of the chip's port (FTDIBUS\VID_0403+PID_6001+A1B2C3A\0000).
// A last part with "&" in it is one Windows made up for a device without a serial number.
std::string serial_of(const std::string& instance_id) {
    size_t first = instance_id.find('\\');
    if (first == std::string::npos) return "";
    size_t second = instance_id.find('\\', first + 1);
    if (second == std::string::npos) return "";
    if (upper(instance_id.substr(0, first)) == "FTDIBUS") {
        std::string middle = instance_id.substr(first + 1, second - first - 1);
        size_t plus = middle.rfind('+');
        if (plus == std::string::npos || middle.size() - plus < 3) return "";
        return middle.substr(plus + 1, middle.size() - plus - 2);
    }
    std::string last = instance_id.substr(second + 1);
    if (last.empty() || last.find('&') != std::string::npos) return "";
    return last;
}

PortInfo info_of(const PortDevice& d) {
    PortInfo p;
    p.name = p.device = "COM" + std::to_string(com_number(d.port_name));
    p.description = d.friendly_name.empty() ? d.description : d.friendly_name;
    p.driver = d.service;
    for (const std::string& id : d.hardware_ids) {
        std::string vid = id_field(id, "VID_"), pid = id_field(id, "PID_");
        if (vid.empty() || pid.empty()) continue;
        p.usb = true;
        p.adapter.vendor_id = vid;
        p.adapter.product_id = pid;
        break;
    }
    if (p.usb) {
        p.adapter.manufacturer = d.manufacturer;
        p.adapter.product = d.bus_product.empty() ? d.description : d.bus_product;
        p.adapter.serial = serial_of(d.instance_id);
    }
    p.access_known = false;  // Windows says so only when it is opened
    return p;
}

// Every port, from both readers: a device of the Ports class, or else the SERIALCOMM entry.
struct Found {
    std::vector<PortInfo> ports;
    std::map<int, PortDevice> devices;  // by COM number
};

Found find_ports() {
    Found f;
    std::vector<PortDevice> devices;
    win::port_source().devices(devices);
    std::map<int, PortInfo> by_number;
    for (const PortDevice& d : devices)
        if (int n = com_number(d.port_name); n && !by_number.count(n)) {
            by_number[n] = info_of(d);
            f.devices[n] = d;
        }
    for (const win::SerialCommEntry& e : win::port_source().serial_comm())
        if (int n = com_number(e.port); n && !by_number.count(n)) {
            PortInfo p;
            p.name = p.device = "COM" + std::to_string(n);
            p.driver = e.device;  // the driver's device: \Device\Serial0, \Device\VCP0
            p.access_known = false;
            by_number[n] = p;
        }
    for (auto& [n, p] : by_number)
        if (p.usb) f.ports.push_back(p);
    for (auto& [n, p] : by_number)
        if (!p.usb) f.ports.push_back(p);
    return f;
}

bool is_ftdi(const PortDevice& d) {
    if (upper(d.service) == "FTSER2K") return true;
    for (const std::string& id : d.hardware_ids)
        if (upper(id).rfind("FTDIBUS\\", 0) == 0) return true;
    return false;
}

void line(CheckReport& r, const char* check, Verdict v, const std::string& finding,
          const std::string& fix = "") {
    r.lines.push_back({check, v, finding, fix});
}

}  // namespace

std::vector<PortInfo> list_this_machines_ports() {
    return find_ports().ports;
}

std::string port_summary(const PortInfo& info) {
    std::string s;
    if (!info.description.empty()) s = info.description + ", ";
    s += "driver " + (info.driver.empty() ? std::string("unknown") : info.driver);
    if (info.usb) {
        s += ", USB " + info.adapter.vendor_id + ":" + info.adapter.product_id;
        if (!info.adapter.manufacturer.empty()) s += " " + info.adapter.manufacturer;
        if (!info.adapter.product.empty()) s += " " + info.adapter.product;
    }
    return s;
}

CheckReport check_this_machines_port(const std::string& path, int baud) {
    CheckReport report;
    Found found = find_ports();
    int n = com_number(path);
    auto it = std::find_if(found.ports.begin(), found.ports.end(),
                           [&](const PortInfo& p) { return n && com_number(p.name) == n; });
    if (!n) {
        line(report, "path", Verdict::skipped,
             path + " is no COM port's name: Windows lists no more of it");
    } else if (it == found.ports.end()) {
        std::string known;
        for (const PortInfo& p : found.ports) known += (known.empty() ? "" : ", ") + p.name;
        line(report, "path", Verdict::problem,
             path + " is not a port of this computer" +
                 (known.empty() ? std::string(" (it has none)") : " (there are " + known + ")"),
             "plug the adapter in; Device Manager lists the ports under Ports (COM & LPT) with "
             "their COM numbers");
    } else {
        line(report, "path", Verdict::ok, path + " is a port of this computer");
        line(report, "device", Verdict::ok,
             port_summary(*it) + (it->usb && !it->adapter.serial.empty()
                                      ? ", serial " + it->adapter.serial
                                      : std::string()));
    }

    Port port;
    bool opened = port.open(path, baud);
    if (opened)
        line(report, "open", Verdict::ok,
             "opens at " + std::to_string(baud) + " bps, 8 data bits, no parity, 1 stop bit");
    else if (port.open_errno() == EBUSY)
        line(report, "open", Verdict::problem,
             path + " is in use by another program (Windows does not say which)",
             "end the program that has it open (a terminal program, another radio programmer), "
             "or unplug the adapter and plug it in again");
    else
        line(report, "open", Verdict::problem, port.error());

    // FTDI's driver holds what comes in up to its latency timer (16 ms unless set).
    auto device = n ? found.devices.find(n) : found.devices.end();
    if (device == found.devices.end() || !is_ftdi(device->second)) {
        line(report, "latency timer", Verdict::skipped, "not an FTDI adapter");
    } else {
        int ms = device->second.latency_timer;
        std::string steps =
            "for 1 ms: Device Manager, Ports (COM & LPT), " +
            (it != found.ports.end() && !it->description.empty() ? it->description : path) +
            ", Properties, Port Settings, Advanced, Latency Timer (msec) 1";
        if (ms == 1 || ms == 0)
            line(report, "latency timer", Verdict::ok, std::to_string(ms) + " ms");
        else
            line(
                report, "latency timer", Verdict::ok,
                (ms < 0 ? std::string("the driver's default, 16 ms") : std::to_string(ms) + " ms") +
                    ": a received byte may come that late, and transfers take longer but work; " +
                    steps);
    }

    const char* modem = "modem lines";
    if (!opened) {
        line(report, modem, Verdict::skipped, "the port is not open");
    } else if (!port.has_modem_lines()) {
        line(report, modem, Verdict::ok, "the driver has none, which counts as DSR present");
    } else if (port.dsr() == 1) {
        line(report, modem, Verdict::ok, "DSR present (DTR and RTS raised)");
    } else {
        line(report, modem, Verdict::problem,
             "DSR missing (DTR and RTS raised): the radio is off or not connected, or the cable "
             "does not carry DSR",
             "connect the cable to the radio and turn it on; a cable without DSR does not work "
             "with these radios");
    }
    return report;
}

}  // namespace serial
