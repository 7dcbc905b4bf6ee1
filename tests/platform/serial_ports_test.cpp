// SPDX-License-Identifier: GPL-3.0-or-later
// The serial ports of a machine, their names, drivers, permissions and holders, read from a
// tree that looks like the machine's /sys, /dev and /proc.
#include "platform/serial_ports.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/system_tree.h"

namespace {

using platform::SystemRoot;

const SystemTree::Usb FTDI = {"0403", "6001", "FTDI", "FT232R USB UART", "A1B2C3", "ftdi_sio", 1};
const SystemTree::Usb ARDUINO = {"2341",    "0043", "Arduino (www.arduino.cc)", "", "7523",
                                 "cdc_acm", 2};
const SystemTree::Usb CH341 = {"1a86", "7523", "", "USB Serial", "", "ch341", 3};

platform::UserIdentity stranger() {
    platform::UserIdentity u;
    u.uid = 4321;  // owns none of the tree's files, whoever runs the test
    u.name = "ann";
    return u;
}

// A machine with two UARTs (one with no UART behind it), a virtual console and three USB
// adapters.
class Ports : public ::testing::Test {
protected:
    void SetUp() override {
        tree.uart_port("ttyS0");
        tree.uart_port("ttyS1", 0);
        tree.virtual_console("tty1");
        tree.usb_port("ttyUSB10", CH341);
        tree.usb_port("ttyUSB0", FTDI);
        tree.usb_port("ttyACM0", ARDUINO);
        for (const char* d : {"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyUSB10", "/dev/ttyACM0"})
            tree.plain_node(d, 0660);
        tree.file("/etc/group", "dialout:x:" + std::to_string(getegid()) + ":ann,bob\n");
    }
    std::vector<serial::PortInfo> list(const platform::UserIdentity& user = stranger()) {
        return serial::list_ports(tree.system(), user, -1);
    }
    SystemTree tree;
};

TEST_F(Ports, AdaptersFirstThenTheMachinesOwnEachInCountingOrder) {
    std::vector<std::string> devices;
    for (const serial::PortInfo& p : list()) devices.push_back(p.device);
    EXPECT_EQ(devices, (std::vector<std::string>{"/dev/ttyACM0", "/dev/ttyUSB0", "/dev/ttyUSB10",
                                                 "/dev/ttyS0"}));
}

TEST_F(Ports, WhatEachSaysAboutItself) {
    std::vector<serial::PortInfo> ports = list();
    ASSERT_EQ(ports.size(), 4u);
    const serial::PortInfo& acm = ports[0];
    EXPECT_EQ(acm.driver, "cdc_acm");
    EXPECT_TRUE(acm.usb);
    EXPECT_EQ(acm.adapter.vendor_id + ":" + acm.adapter.product_id, "2341:0043");
    EXPECT_EQ(acm.adapter.manufacturer, "Arduino (www.arduino.cc)");
    EXPECT_EQ(acm.adapter.product, "");

    const serial::PortInfo& ftdi = ports[1];
    EXPECT_EQ(ftdi.name, "ttyUSB0");
    EXPECT_EQ(ftdi.driver, "ftdi_sio");
    EXPECT_EQ(ftdi.adapter.product, "FT232R USB UART");
    EXPECT_EQ(ftdi.adapter.serial, "A1B2C3");
    EXPECT_EQ(ftdi.device_number, "188:0");
    EXPECT_EQ(ftdi.by_id, std::vector<std::string>{
                              "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0"});
    EXPECT_EQ(ftdi.by_path,
              std::vector<std::string>{"/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0"});
    EXPECT_EQ(serial::port_summary(ftdi), "driver ftdi_sio, USB 0403:6001 FTDI FT232R USB UART");

    // The UART's driver is the one above the serial core's own port and controller devices.
    const serial::PortInfo& uart = ports[3];
    EXPECT_FALSE(uart.usb);
    EXPECT_EQ(uart.driver, "serial8250");
    EXPECT_TRUE(uart.by_id.empty());
}

// Any name of a port finds it: a by-id name, a link of the user's own.
TEST_F(Ports, DescribedByAnyOfItsNames) {
    tree.link("/home/ann/radio", "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0");
    for (const char* name : {"/dev/ttyUSB0", "/home/ann/radio", "/dev/serial/../ttyUSB0"}) {
        serial::PortInfo info;
        ASSERT_TRUE(serial::describe_port(tree.system(), name, info)) << name;
        EXPECT_EQ(info.name, "ttyUSB0") << name;
    }
    serial::PortInfo info;
    EXPECT_FALSE(serial::describe_port(tree.system(), "/dev/tty1", info));
    EXPECT_FALSE(serial::describe_port(tree.system(), "/dev/ttyUSB7", info));
}

TEST_F(Ports, WhoMayOpenThem) {
    tree.plain_node("/dev/ttyS0", 0600);
    std::vector<serial::PortInfo> ports = list();
    // ann is in dialout by the group file, but this login does not have the group yet.
    EXPECT_FALSE(ports[1].access.can_open);
    EXPECT_EQ(ports[1].access.group_that_could, "dialout");
    EXPECT_TRUE(ports[1].access.group_not_in_this_login);
    EXPECT_EQ(ports[1].access.mode, "-rw-rw----");

    platform::UserIdentity carl = stranger();
    carl.name = "carl";
    EXPECT_FALSE(list(carl)[1].access.group_not_in_this_login);
    EXPECT_FALSE(list(carl)[3].access.can_open);
    EXPECT_EQ(list(carl)[3].access.group_that_could, "");

    platform::UserIdentity member = stranger();
    member.groups = {getegid()};
    EXPECT_TRUE(list(member)[1].access.can_open);
    EXPECT_FALSE(list(member)[3].access.can_open);  // the owner's alone

    platform::UserIdentity root;
    EXPECT_TRUE(list(root)[3].access.can_open);
}

// Who has a port open, who holds its lock; a process whose descriptors this user may not see
// is still named by the table of locks.
TEST_F(Ports, HeldPortsNameTheirHolders) {
    tree.process(4242, "cat", {"/dev/ttyUSB0", "/dev/null"});
    tree.process(812, "ModemManager", {"/dev/ttyACM0"});
    tree.file("/proc/5151/comm", "qt74x\n");  // another user's: no descriptors to read
    tree.lock(5151, "/dev/ttyUSB10");
    tree.process(99, "bash", {"/dev/pts/0"});
    std::vector<serial::PortInfo> ports = list();
    ASSERT_EQ(ports[0].holders.holders.size(), 1u);
    EXPECT_EQ(platform::holder_list(ports[0].holders.holders), "ModemManager (pid 812)");
    EXPECT_EQ(platform::holder_list(ports[1].holders.holders), "cat (pid 4242)");
    EXPECT_TRUE(ports[1].holders.holders[0].has_open);
    EXPECT_FALSE(ports[1].holders.holders[0].has_lock);
    ASSERT_EQ(ports[2].holders.holders.size(), 1u);
    EXPECT_EQ(ports[2].holders.holders[0].name, "qt74x");
    EXPECT_TRUE(ports[2].holders.holders[0].has_lock);
    EXPECT_FALSE(ports[2].holders.holders[0].has_open);
    EXPECT_TRUE(ports[3].holders.holders.empty());
}

// On a pseudo-terminal, the program that holds its other side is the far end of the line.
TEST(PortHolders, OtherEndOfAPseudoTerminal) {
    SystemTree tree;
    tree.plain_node("/dev/pts/3", 0620);
    tree.process(77, "radiosim", {"/dev/pts/3"});
    tree.ptmx(77, 9, 3);
    tree.process(78, "screen", {});
    tree.ptmx(78, 5, 4);  // another terminal's
    tree.process(88, "cat", {"/dev/pts/3"});
    platform::HolderScan scan = platform::find_holders(tree.system(), "/dev/pts/3", 88);
    ASSERT_EQ(scan.holders.size(), 1u);
    EXPECT_EQ(scan.holders[0].name, "radiosim");
    EXPECT_TRUE(scan.holders[0].other_end);
    scan = platform::find_holders(tree.system(), "/dev/pts/3", -1);
    ASSERT_EQ(scan.holders.size(), 2u);
    EXPECT_FALSE(scan.holders[1].other_end);
}

// Links followed as the kernel follows them ("by-id/.." is /dev/serial, not /dev), inside the
// tree; one that leads out of it (to a real device) is where the path stays.
TEST(SystemRootResolve, FollowsLinksInsideTheTree) {
    SystemTree tree;
    tree.file("/dev/ttyUSB0", "");
    tree.link("/dev/serial/by-id/usb-x", "../../ttyUSB0");
    tree.link("/dev/serial/all", "by-id");
    tree.link("/home/ann/radio", "/dev/serial/all/usb-x");
    tree.link("/dev/ttyACM0", "/dev/pts/7");  // out of the tree
    tree.link("/loop", "/loop");
    SystemRoot root = tree.system();
    struct Case {
        const char* path;
        const char* resolved;
    };
    for (Case c :
         {Case{"/dev/ttyUSB0", "/dev/ttyUSB0"}, Case{"/dev/serial/by-id/usb-x", "/dev/ttyUSB0"},
          Case{"/home/ann/radio", "/dev/ttyUSB0"},
          Case{"/dev/serial/all/../../ttyUSB0", "/dev/ttyUSB0"},
          Case{"/dev//./ttyACM0", "/dev/ttyACM0"}, Case{"/dev/nothing/..", "/dev"},
          Case{"/loop", "/loop"}})
        EXPECT_EQ(root.resolve(c.path), c.resolved) << c.path;
    // On this machine every link is followed.
    std::string dir = tree.root();
    EXPECT_EQ(SystemRoot().resolve(dir + "/home/ann/radio"), "/dev/serial/all/usb-x");
}

}  // namespace
