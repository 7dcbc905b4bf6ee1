// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/serial_ports.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace serial {

namespace {

using platform::base_name;
using platform::dir_name;
using platform::SystemRoot;

const char TTY_CLASS[] = "/sys/class/tty";

// The driver that serves the port: the first one on the way up from the port's device that is
// not the serial core's own (the "port" and "ctrl" devices of newer kernels).
std::string driver_of(const SystemRoot& root, std::string dev) {
    for (; dev.size() > 1 && dev.compare(0, 13, "/sys/devices/") == 0; dev = dir_name(dev)) {
        if (base_name(root.resolve(dev + "/subsystem")) == "serial-base") continue;
        std::string driver = root.link(dev + "/driver");
        if (!driver.empty()) return base_name(driver);
    }
    return {};
}

// The USB device above the port's device, with what it says about itself.
bool usb_adapter_of(const SystemRoot& root, std::string dev, UsbAdapter& usb) {
    for (; dev.size() > 1 && dev.compare(0, 13, "/sys/devices/") == 0; dev = dir_name(dev)) {
        std::string vendor = root.text(dev + "/idVendor");
        if (vendor.empty()) continue;
        usb.vendor_id = vendor;
        usb.product_id = root.text(dev + "/idProduct");
        usb.manufacturer = root.text(dev + "/manufacturer");
        usb.product = root.text(dev + "/product");
        usb.serial = root.text(dev + "/serial");
        return true;
    }
    return false;
}

// The device node's name from the kernel's event data (DEVNAME=ttyUSB0), else the class name.
std::string device_path(const SystemRoot& root, const std::string& name) {
    std::istringstream in(root.text(std::string(TTY_CLASS) + "/" + name + "/uevent"));
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, 8, "DEVNAME=") == 0) return "/dev/" + line.substr(8);
    return "/dev/" + name;
}

// The names in /dev/serial/<kind> that lead to `device`.
std::vector<std::string> names_in(const SystemRoot& root, const char* kind,
                                  const std::string& device) {
    std::vector<std::string> names;
    std::string dir = std::string("/dev/serial/") + kind;
    for (const std::string& e : root.entries(dir))
        if (root.resolve(dir + "/" + e) == device) names.push_back(dir + "/" + e);
    return names;
}

bool describe_class_entry(const SystemRoot& root, const std::string& name, PortInfo& info) {
    std::string entry = std::string(TTY_CLASS) + "/" + name;
    if (root.link(entry + "/device").empty() && !root.exists(entry + "/device")) return false;
    // A serial core port with no UART behind it (the ttyS placeholders) has type 0.
    if (root.text(entry + "/type") == "0") return false;
    info.name = name;
    info.device = device_path(root, name);
    std::string dev = root.resolve(entry + "/device");
    info.driver = driver_of(root, dev);
    info.usb = usb_adapter_of(root, dev, info.adapter);
    info.device_number = root.text(entry + "/dev");
    info.by_id = names_in(root, "by-id", info.device);
    info.by_path = names_in(root, "by-path", info.device);
    return true;
}

// Names in the order people count them: the number at the end compared as a number.
bool natural_less(const std::string& a, const std::string& b) {
    auto split = [](const std::string& s) {
        size_t i = s.size();
        while (i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1]))) --i;
        long n = i < s.size() ? std::stol(s.substr(i, 9)) : -1;
        return std::pair{s.substr(0, i), n};
    };
    return split(a) < split(b);
}

}  // namespace

bool describe_port(const SystemRoot& root, const std::string& path, PortInfo& info) {
    std::string device = root.resolve(path);
    if (device.compare(0, 5, "/dev/") != 0) return false;
    for (const std::string& name : root.entries(TTY_CLASS)) {
        if (device_path(root, name) != device) continue;
        return describe_class_entry(root, name, info);
    }
    return false;
}

std::vector<PortInfo> list_ports(const SystemRoot& root, const platform::UserIdentity& user,
                                 int self) {
    std::vector<PortInfo> ports;
    platform::ProcessTable processes(root, self);
    for (const std::string& name : root.entries(TTY_CLASS)) {
        PortInfo info;
        if (!describe_class_entry(root, name, info)) continue;
        info.access = platform::device_access(root, info.device, user);
        info.holders = processes.holders(info.device);
        ports.push_back(std::move(info));
    }
    std::sort(ports.begin(), ports.end(), [](const PortInfo& a, const PortInfo& b) {
        if (a.usb != b.usb) return a.usb;
        return natural_less(a.name, b.name);
    });
    return ports;
}

std::string port_summary(const PortInfo& info) {
    std::string s = "driver " + (info.driver.empty() ? std::string("unknown") : info.driver);
    if (info.usb) {
        s += ", USB " + info.adapter.vendor_id + ":" + info.adapter.product_id;
        for (const std::string* t : {&info.adapter.manufacturer, &info.adapter.product})
            if (!t->empty()) s += " " + *t;
    }
    return s;
}

}  // namespace serial
