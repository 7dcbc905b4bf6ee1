// SPDX-License-Identifier: GPL-3.0-or-later
// What Windows says about its COM ports, as the port listing and the port checks read it: the
// devices of the Ports class from SetupAPI (each with its registry values), and the registry's
// map of serial devices to COM names (HARDWARE\DEVICEMAP\SERIALCOMM), which also knows ports
// whose driver SetupAPI does not list. Both readers sit behind one source that a test fills
// with fixtures, as the Unix listing reads a tree of its own.
#pragma once

#include <string>
#include <vector>

namespace serial::win {

// One device of the Ports class, as SetupAPI and its registry key tell it.
struct PortDevice {
    std::string port_name;      // its COM name (the PortName value of its device key): "COM3"
    std::string friendly_name;  // "USB Serial Port (COM3)"
    std::string description;    // the device description: "USB Serial Port"
    std::string bus_product;    // what the device itself says it is: "FT232R USB UART"
    std::string manufacturer;   // the driver's maker: "FTDI"
    std::string service;        // the driver: "FTSER2K", "usbser", "Serial"
    std::vector<std::string> hardware_ids;  // "FTDIBUS\\COMPORT&VID_0403&PID_6001", "USB\\VID_..."
    std::string instance_id;                // "FTDIBUS\\VID_0403+PID_6001+A1B2C3A\\0000"
    int latency_timer = -1;  // the LatencyTimer value of FTDI's driver, in ms; -1: none
};

// A value of the SERIALCOMM map: the device's name and the COM name it has.
struct SerialCommEntry {
    std::string device;  // "\\Device\\Serial0", "\\Device\\VCP0"
    std::string port;    // "COM1"
};

class PortSource {
public:
    virtual ~PortSource() = default;
    // The present devices of the Ports class; false when SetupAPI could not be asked.
    virtual bool devices(std::vector<PortDevice>& out) const = 0;
    virtual std::vector<SerialCommEntry> serial_comm() const = 0;
};

// The system's own source (SetupAPI, the registry), unless a test has put in its own.
const PortSource& port_source();
// A test's source; nullptr puts back the system's. The source must outlive its use.
void set_port_source(const PortSource* source);

// The COM names there are, from both readers, each once, by number: "COM1", "COM3".
std::vector<std::string> com_ports_here();

}  // namespace serial::win
