// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/system_tree.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

// The relative link from directory `from` to `to`, both absolute system paths, as sysfs has
// them ("../../devices/...").
std::string relative(const std::string& from, const std::string& to) {
    // Works on the text alone: neither path has to exist yet and no link is followed. From
    // "/sys/class/tty" to "/sys/devices/x" it gives "../../devices/x". Being relative, such links
    // stay inside the temporary tree.
    return std::filesystem::path(to).lexically_relative(from).string();
}

}  // namespace

// Starts as a machine with no ports and no locks: the directories are there but empty, and the
// other methods add to them.
SystemTree::SystemTree() {
    for (const char* d : {"/sys/class/tty", "/sys/devices", "/sys/bus", "/dev/serial/by-id",
                          "/dev/serial/by-path", "/proc", "/etc", "/run/udev/data"})
        mkdir(d);
    file("/proc/locks", "");
}

// `path` must begin with "/", as host() merely puts the root in front of it. A directory that is
// already there is left as it is.
void SystemTree::mkdir(const std::string& path) {
    std::filesystem::create_directories(host(path));
}

// Replaces what the file held. A link at `path` is written through, not replaced.
void SystemTree::file(const std::string& path, const std::string& content) {
    mkdir(platform::dir_name(path));
    std::ofstream f(host(path), std::ios::binary | std::ios::trunc);
    f << content;
}

// `target` is stored as given, without the root: a relative one stays in the tree, an absolute one
// leads to the real system. An old link is removed first because symlink refuses a name that
// exists.
void SystemTree::link(const std::string& path, const std::string& target) {
    mkdir(platform::dir_name(path));
    std::filesystem::remove(host(path));
    if (symlink(target.c_str(), host(path).c_str()) != 0) throw std::runtime_error("symlink");
}

// `tty` must be "ttyUSB" or "ttyACM" and a number, as the minor is cut out after six characters.
// With bus_port 1, ttyUSB0 has its tty directory at .../usb1/1-1/1-1:1.0/ttyUSB0/tty/ttyUSB0,
// while ttyACM0 has no port level between the interface and "tty".
void SystemTree::usb_port(const std::string& tty, const Usb& usb) {
    bool acm = tty.compare(0, 6, "ttyACM") == 0;
    std::string usbdev =
        "/sys/devices/pci0000:00/0000:00:14.0/usb1/1-" + std::to_string(usb.bus_port);
    std::string iface = usbdev + "/1-" + std::to_string(usb.bus_port) + ":1.0";
    file(usbdev + "/idVendor", usb.vendor + "\n");
    file(usbdev + "/idProduct", usb.product + "\n");
    // An empty string leaves the attribute file out altogether, instead of writing a blank one.
    if (!usb.manufacturer.empty()) file(usbdev + "/manufacturer", usb.manufacturer + "\n");
    if (!usb.name.empty()) file(usbdev + "/product", usb.name + "\n");
    if (!usb.serial.empty()) file(usbdev + "/serial", usb.serial + "\n");
    // ttyUSB: the usb-serial port device below the interface; ttyACM: the interface itself.
    std::string port = acm ? iface : iface + "/" + tty;
    std::string bus = acm ? "/sys/bus/usb" : "/sys/bus/usb-serial";
    mkdir(bus + "/drivers/" + usb.driver);
    link(port + "/driver", relative(port, bus + "/drivers/" + usb.driver));
    link(port + "/subsystem", relative(port, bus));
    std::string ttydir = port + "/tty/" + tty;
    link(ttydir + "/device", relative(ttydir, port));
    std::string minor = tty.substr(6);
    file(ttydir + "/dev", std::string(acm ? "166:" : "188:") + minor + "\n");
    file(ttydir + "/uevent", "MAJOR=188\nMINOR=" + minor + "\nDEVNAME=" + tty + "\n");
    link("/sys/class/tty/" + tty, relative("/sys/class/tty", ttydir));
    std::string serial_part = usb.serial.empty() ? "" : "_" + usb.serial;
    std::string id =
        "usb-" + usb.manufacturer + "_" + usb.name + serial_part + "-if00" + (acm ? "" : "-port0");
    // Manufacturer "Maker", name "USB Serial" and serial "A1" on a ttyUSB port give
    // "usb-Maker_USB_Serial_A1-if00-port0".
    for (char& c : id)
        if (c == ' ') c = '_';
    // Leads to /dev/<tty>, which is not made here: the link dangles until node_to or plain_node
    // adds the node.
    link("/dev/serial/by-id/" + id, "../../" + tty);
    link("/dev/serial/by-path/pci-0000:00:14.0-usb-0:" + std::to_string(usb.bus_port) + ":1.0" +
             (acm ? "" : "-port0"),
         "../../" + tty);
}

// Builds three nested devices, platform device, controller and port, each with its own driver and
// subsystem links. `tty` must be "ttyS" and a number; the number also names the port.
void SystemTree::uart_port(const std::string& tty, int type) {
    std::string n = tty.substr(4);
    std::string platform = "/sys/devices/platform/serial8250";
    std::string ctrl = platform + "/serial8250:0";
    std::string port = ctrl + "/serial8250:0." + n;
    mkdir("/sys/bus/platform/drivers/serial8250");
    mkdir("/sys/bus/serial-base/drivers/port");
    mkdir("/sys/bus/serial-base/drivers/ctrl");
    link(platform + "/driver", relative(platform, "/sys/bus/platform/drivers/serial8250"));
    link(platform + "/subsystem", relative(platform, "/sys/bus/platform"));
    link(ctrl + "/driver", relative(ctrl, "/sys/bus/serial-base/drivers/ctrl"));
    link(ctrl + "/subsystem", relative(ctrl, "/sys/bus/serial-base"));
    link(port + "/driver", relative(port, "/sys/bus/serial-base/drivers/port"));
    link(port + "/subsystem", relative(port, "/sys/bus/serial-base"));
    std::string ttydir = port + "/tty/" + tty;
    link(ttydir + "/device", relative(ttydir, port));
    file(ttydir + "/type", std::to_string(type) + "\n");
    // Minors of these ports start at 64, so ttyS1 gets "4:65".
    file(ttydir + "/dev", "4:" + std::to_string(64 + std::stoi(n)) + "\n");
    link("/sys/class/tty/" + tty, relative("/sys/class/tty", ttydir));
}

// Leaves out the "device" link that the USB and UART ports have in their tty directory.
void SystemTree::virtual_console(const std::string& tty) {
    std::string ttydir = "/sys/devices/virtual/tty/" + tty;
    file(ttydir + "/dev", "4:1\n");
    link("/sys/class/tty/" + tty, relative("/sys/class/tty", ttydir));
}

void SystemTree::node_to(const std::string& dev, const std::string& target) {
    link(dev, target);
}

void SystemTree::plain_node(const std::string& dev, mode_t mode) {
    std::filesystem::remove(host(dev));  // not through a link to a real device
    file(dev, "");
    // Set afterwards, as the umask limits the mode a new file is created with.
    chmod(host(dev).c_str(), mode);
}

void SystemTree::process(int pid, const std::string& name, const std::vector<std::string>& fds) {
    std::string p = "/proc/" + std::to_string(pid);
    file(p + "/comm", name + "\n");
    mkdir(p + "/fd");
    mkdir(p + "/fdinfo");
    // Numbering starts after the three standard streams: fds[0] becomes descriptor 3. Each entry
    // is the link's literal text, so a "/dev/..." path appears without the tree's root.
    for (size_t i = 0; i < fds.size(); ++i) {
        link(p + "/fd/" + std::to_string(i + 3), fds[i]);
        file(p + "/fdinfo/" + std::to_string(i + 3), "pos:\t0\nflags:\t02\n");
    }
}

// Replaces descriptor `fd` if process() already made it. All ptmx links read the same, so only the
// tty-index line tells which pseudo-terminal is meant. The command name is left to process().
void SystemTree::ptmx(int pid, int fd, int index) {
    std::string p = "/proc/" + std::to_string(pid);
    link(p + "/fd/" + std::to_string(fd), "/dev/ptmx");
    file(p + "/fdinfo/" + std::to_string(fd),
         "pos:\t0\nflags:\t02\ntty-index:\t" + std::to_string(index) + "\n");
}

void SystemTree::lock(int pid, const std::string& dev) {
    // The node must exist by now. stat follows links, so after node_to the lock is on the real
    // device's inode.
    struct stat st {};
    if (::stat(host(dev).c_str(), &st) != 0) throw std::runtime_error("no node " + dev);
    char line[128];
    // The number in front is one more than the lines so far: the first lock is "1:", the second
    // "2:". The file is named by its filesystem's device number in hex and its inode in decimal.
    std::snprintf(line, sizeof line, "%d: FLOCK  ADVISORY  WRITE %d %02x:%02x:%llu 0 EOF\n",
                  static_cast<int>(std::count(locks_.begin(), locks_.end(), '\n')) + 1, pid,
                  major(st.st_dev), minor(st.st_dev), static_cast<unsigned long long>(st.st_ino));
    locks_ += line;
    // Rewritten from `locks_`, which keeps the earlier locks, because file() truncates.
    file("/proc/locks", locks_);
}
