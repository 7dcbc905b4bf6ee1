// SPDX-License-Identifier: GPL-3.0-or-later
// The serial ports of the machine, from the kernel's list of terminal devices (/sys/class/tty:
// those with a device behind them), never by trying every /dev/tty*: each with its other names
// (/dev/serial/by-id, by-path), its driver, what a USB adapter says about itself, whether the
// user may open it, and who has it open.
#pragma once

#include <string>
#include <vector>

#include "platform/port_holders.h"
#include "platform/system_root.h"
#include "platform/user_access.h"

namespace serial {

struct UsbAdapter {
    std::string vendor_id, product_id;  // four hex digits each: "0403", "6001"
    std::string manufacturer, product, serial;
};

struct PortInfo {
    std::string name;                         // the kernel's: ttyUSB0
    std::string device;                       // /dev/ttyUSB0
    std::vector<std::string> by_id, by_path;  // the /dev/serial names that lead to it
    std::string driver;                       // ftdi_sio, ch341, cdc_acm, serial8250 ...
    std::string description;                  // Windows: "USB Serial Port (COM3)"; "" on Unix
    bool usb = false;
    UsbAdapter adapter;         // when usb
    std::string device_number;  // "188:0"
    platform::DeviceAccess access;
    bool access_known = true;  // false on Windows, which tells who may open a port only then
    platform::HolderScan holders;
};

// Every serial port, USB adapters first, then by name (ttyS2 before ttyS10).
std::vector<PortInfo> list_ports(const platform::SystemRoot& root,
                                 const platform::UserIdentity& user, int self);

// Every serial port of the machine the program runs on, as list_ports gives them for this user
// and process. On Unix the kernel's files are read through QTEDIT_SYSROOT when it is set (a tree
// of the tests' own that looks like a machine).
std::vector<PortInfo> list_this_machines_ports();

// What the kernel's list says about the device that `path` names (any of its names); false
// when it is not a serial port there.
bool describe_port(const platform::SystemRoot& root, const std::string& path, PortInfo& info);

// "driver ftdi_sio, USB 0403:6001 FTDI FT232R USB UART" and the like.
std::string port_summary(const PortInfo& info);

}  // namespace serial
