// SPDX-License-Identifier: GPL-3.0-or-later
// A tree in a temporary directory that looks like a machine's /sys, /dev, /proc, /etc and /usr
// to the readers of serial ports: USB adapters and UARTs as the kernel lists them, device
// nodes, processes with their descriptors, locks, brltty's rules.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/system_root.h"
#include "support/temp_dir.h"

class SystemTree {
public:
    SystemTree();

    const std::string& root() const { return dir_.path(); }
    platform::SystemRoot system() const { return platform::SystemRoot(root()); }

    struct Usb {
        std::string vendor, product;  // "0403", "6001"
        std::string manufacturer, name, serial;
        std::string driver;  // ftdi_sio, ch341, cdc_acm ...
        int bus_port = 1;    // where it is plugged in: 1-<bus_port>
    };
    // A USB adapter's port as the kernel lists it: ttyUSBn behind a usb-serial driver,
    // ttyACMn on the interface itself; with its /dev/serial names (from `usb`).
    void usb_port(const std::string& tty, const Usb& usb);
    // A UART of the machine (serial8250, behind the serial core's own devices); type 0 is a
    // port with no UART behind it.
    void uart_port(const std::string& tty, int type = 4);
    // A terminal the kernel lists without a device (a virtual console).
    void virtual_console(const std::string& tty);

    // The device node as a link to a real device (a pseudo-terminal the test holds).
    void node_to(const std::string& dev, const std::string& target);
    // The device node as a plain file, with a mode.
    void plain_node(const std::string& dev, mode_t mode);

    // A process with its command name and what its descriptors 3, 4 ... lead to.
    void process(int pid, const std::string& name, const std::vector<std::string>& fds = {});
    // Its descriptor `fd` is the other side (/dev/ptmx) of pseudo-terminal `index`.
    void ptmx(int pid, int fd, int index);
    // The process holds the lock on the device node at `dev` (the file it leads to).
    void lock(int pid, const std::string& dev);

    void file(const std::string& path, const std::string& content);
    void link(const std::string& path, const std::string& target);
    void mkdir(const std::string& path);

private:
    std::string host(const std::string& path) const { return root() + path; }
    TempDir dir_;
    std::string locks_;
};
