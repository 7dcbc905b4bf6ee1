// SPDX-License-Identifier: GPL-3.0-or-later
// The walk of what stands between the user and the radio: on a tree that looks like a
// machine, with a real pseudo-terminal behind the device node so that the port really opens.
#include "platform/port_checks.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

#include "support/pseudo_terminal.h"
#include "support/system_tree.h"

namespace {

using serial::Verdict;

const SystemTree::Usb FTDI = {"0403", "6001", "FTDI", "FT232R USB UART", "A1B2C3", "ftdi_sio", 1};

class Check : public ::testing::Test {
protected:
    void SetUp() override {
        tree.usb_port("ttyUSB0", FTDI);
        tree.node_to("/dev/ttyUSB0", line.device);
        tree.process(1, "systemd");
    }
    serial::CheckReport check(const std::string& path = "/dev/ttyUSB0") {
        return serial::check_port(path, 9600, tree.system(), user, -1);
    }
    // The line of one check, as "verdict: finding; fix".
    std::string line_of(const serial::CheckReport& r, const std::string& check) {
        for (const serial::CheckLine& l : r.lines)
            if (l.check == check)
                return std::string(serial::verdict_name(l.verdict)) + ": " + l.finding +
                       (l.fix.empty() ? "" : "; " + l.fix);
        return "no line for " + check;
    }
    std::string all(const serial::CheckReport& r) {
        std::string s;
        for (const serial::CheckLine& l : r.lines) s += line_of(r, l.check) + "\n";
        return s;
    }
    SystemTree tree;
    PseudoTerminal line;
    platform::UserIdentity user = platform::UserIdentity::current();
};

TEST_F(Check, NothingInTheWay) {
    serial::CheckReport r = check("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0");
    EXPECT_FALSE(r.in_the_way()) << all(r);
    std::vector<std::string> names;
    for (const serial::CheckLine& l : r.lines) names.push_back(l.check);
    EXPECT_EQ(names,
              (std::vector<std::string>{"path", "device", "permissions", "lock", "other programs",
                                        "brltty", "ModemManager", "modem lines", "low latency"}));
    EXPECT_EQ(line_of(r, "path"),
              "ok: /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0 exists (it "
              "leads to /dev/ttyUSB0)");
    EXPECT_EQ(line_of(r, "device"),
              "ok: serial port ttyUSB0: driver ftdi_sio, USB 0403:6001 FTDI FT232R USB UART");
    EXPECT_EQ(line_of(r, "lock"), "ok: free: the port opened for this program alone");
    EXPECT_EQ(line_of(r, "brltty"), "ok: not installed");
    EXPECT_EQ(line_of(r, "ModemManager"), "ok: not running");
    // The pseudo-terminal behind the fake adapter has no modem lines.
    EXPECT_EQ(line_of(r, "modem lines"), "ok: the device has none, which counts as DSR present");
}

TEST_F(Check, MissingPathListsThePortsThereAre) {
    tree.usb_port("ttyACM0", {"2341", "0043", "Arduino", "Uno", "", "cdc_acm", 2});
    serial::CheckReport r = check("/dev/ttyUSB1");
    EXPECT_TRUE(r.in_the_way());
    EXPECT_EQ(line_of(r, "path"),
              "problem: /dev/ttyUSB1 does not exist; the serial ports here: /dev/ttyACM0 (Uno), "
              "/dev/ttyUSB0 (FT232R USB UART)");
    for (const char* skipped : {"device", "permissions", "lock", "modem lines", "low latency"})
        EXPECT_EQ(line_of(r, skipped).substr(0, 8), "skipped:") << skipped;
    // A port the kernel has, whose device file is missing.
    EXPECT_EQ(line_of(check("/dev/ttyACM0"), "path"),
              "problem: /dev/ttyACM0 does not exist, though the system has the port (Uno); its "
              "device file was not made: plug the adapter in again, or make it anew with sudo "
              "udevadm trigger");
}

TEST_F(Check, AFileWhereTheDeviceShouldBe) {
    tree.plain_node("/dev/ttyUSB0", 0644);
    serial::CheckReport r = check();
    EXPECT_EQ(line_of(r, "device"),
              "problem: /dev/ttyUSB0 is a plain file, not the device: something wrote to the "
              "name while the port was away; sudo rm /dev/ttyUSB0, then plug the adapter in "
              "again");
    EXPECT_EQ(line_of(r, "lock").substr(0, 8), "skipped:");
}

// What every program has open (a terminal, /dev/null) is no port that anybody is in the way of.
TEST_F(Check, NoProgramIsInTheWayOfWhatIsNoSerialPort) {
    tree.plain_node("/dev/ttyUSB0", 0644);
    tree.process(4242, "bash", {"/dev/ttyUSB0"});
    EXPECT_EQ(line_of(check(), "other programs"), "skipped: not a serial port");
}

TEST_F(Check, ProgramsThatHaveItOpenAreNamed) {
    tree.process(4242, "cat", {"/dev/ttyUSB0"});
    serial::CheckReport r = check();
    EXPECT_TRUE(r.in_the_way());
    EXPECT_EQ(line_of(r, "other programs"),
              "problem: cat (pid 4242) has it open; end it (kill 4242)");
}

// The lock taken by another program (here through a descriptor of the test's own, which the
// table of locks puts down to the editor's pid).
TEST_F(Check, LockTakenNamesItsHolder) {
    int fd = open(line.device.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    tree.file("/proc/5151/comm", "qt74x\n");
    tree.lock(5151, "/dev/ttyUSB0");
    serial::CheckReport r = check();
    close(fd);
    EXPECT_EQ(line_of(r, "lock"),
              "problem: taken: qt74x (pid 5151) has it for itself; end that program, or let its "
              "transfer finish");
    EXPECT_EQ(line_of(r, "modem lines").substr(0, 8), "skipped:");
}

TEST_F(Check, GroupThatMayOpenIt) {
    ASSERT_EQ(chmod(line.device.c_str(), 0660), 0);
    struct stat st {};
    ASSERT_EQ(stat(line.device.c_str(), &st), 0);
    tree.file("/etc/group", "dialout:x:" + std::to_string(st.st_gid) + ":\n");
    user = {};
    user.uid = 4321;
    user.name = "ann";
    serial::CheckReport r = check();
    std::string perms = line_of(r, "permissions");
    EXPECT_EQ(perms.substr(0, 38), "problem: only the group dialout may op") << perms;
    EXPECT_NE(perms.find("sudo usermod -aG dialout $USER, then log out and in again"),
              std::string::npos)
        << perms;
    EXPECT_EQ(line_of(r, "lock"), "skipped: it cannot be opened (see permissions)");
}

struct Brltty {
    const char* name;
    std::string rules;  // in /usr/lib/udev/rules.d/90-brltty-device.rules
    bool masked;
    const char* path;
    const char* verdict;
};

class BrlttyCheck : public Check, public ::testing::WithParamInterface<Brltty> {};

TEST_P(BrlttyCheck, TakesAdaptersForBrailleDisplays) {
    const Brltty& c = GetParam();
    tree.file("/usr/bin/brltty", "");
    tree.process(600, "brltty");
    tree.file("/usr/lib/udev/rules.d/90-brltty-device.rules", c.rules);
    if (c.masked) tree.link("/etc/udev/rules.d/90-brltty-device.rules", "/dev/null");
    std::string l = line_of(check(c.path), "brltty");
    EXPECT_EQ(l.substr(0, l.find(':')), c.verdict) << l;
    if (std::string(c.verdict) == "problem") {
        EXPECT_NE(l.find("sudo apt remove brltty"), std::string::npos) << l;
    }
}

const std::string FTDI_RULES =
    "# Device: 0403:6001\n"
    "ENV{PRODUCT}==\"403/6001/*\", ENV{BRLTTY_BRAILLE_DRIVER}=\"sk\", GOTO=\"brltty_usb_run\"\n"
    "SUBSYSTEM==\"usb\", ATTRS{idVendor}==\"1a86\", ATTRS{idProduct}==\"7523\", "
    "GOTO=\"brltty_usb_run\"\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, BrlttyCheck,
    ::testing::Values(Brltty{"ClaimsThisAdapter", FTDI_RULES, false, "/dev/ttyUSB0", "problem"},
                      Brltty{"RulesSwitchedOff", FTDI_RULES, true, "/dev/ttyUSB0", "ok"},
                      Brltty{"OtherAdapters", "ENV{PRODUCT}==\"1a86/7523/*\"\n", false,
                             "/dev/ttyUSB0", "ok"},
                      // No port at all: an adapter it took would have none.
                      Brltty{"AdapterMissing", "ENV{PRODUCT}==\"1a86/7523/*\"\n", false,
                             "/dev/ttyUSB3", "problem"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Check, ModemManagerProbingUsbAdapters) {
    tree.process(812, "ModemManager");
    std::string l = line_of(check(), "ModemManager");
    EXPECT_EQ(l.substr(0, 37), "problem: running (pid 812): it probes") << l;
    EXPECT_NE(l.find("ATTRS{idVendor}==\"0403\", ATTRS{idProduct}==\"6001\", "
                     "ENV{ID_MM_DEVICE_IGNORE}=\"1\""),
              std::string::npos)
        << l;
    EXPECT_NE(l.find("sudo systemctl disable --now ModemManager"), std::string::npos) << l;
    // Told by the device database to leave the adapter alone.
    tree.file("/run/udev/data/c188:0", "E:ID_VENDOR=FTDI\nE:ID_MM_DEVICE_IGNORE=1\n");
    EXPECT_EQ(line_of(check(), "ModemManager"),
              "ok: running (pid 812), but leaves this port alone");
}

// A pseudo-terminal on this machine, as radiosim makes one: nothing in the way whatever the
// machine runs, since brltty and ModemManager leave such lines alone.
TEST(CheckThisMachine, PseudoTerminal) {
    PseudoTerminal line;
    serial::CheckReport r = serial::check_port(line.device, 2400, platform::SystemRoot(),
                                               platform::UserIdentity::current(), getpid());
    std::string text;
    for (const serial::CheckLine& l : r.lines) text += l.check + ": " + l.finding + "\n";
    EXPECT_FALSE(r.in_the_way()) << text;
    EXPECT_NE(text.find("device: " + line.device + " is a pseudo-terminal"), std::string::npos)
        << text;
    EXPECT_NE(text.find("low latency: not needed on a pseudo-terminal"), std::string::npos) << text;
}

// Another user's simulated radio: the line is that user's, and no udev rule changes that.
TEST(CheckThisMachine, AnotherUsersPseudoTerminal) {
    PseudoTerminal line;
    ASSERT_EQ(chmod(line.device.c_str(), 0600), 0);
    platform::UserIdentity ann;
    ann.uid = 4321;
    ann.name = "ann";
    serial::CheckReport r =
        serial::check_port(line.device, 9600, platform::SystemRoot(), ann, getpid());
    auto permissions = std::find_if(r.lines.begin(), r.lines.end(),
                                    [](const auto& l) { return l.check == "permissions"; });
    ASSERT_NE(permissions, r.lines.end());
    EXPECT_EQ(permissions->verdict, Verdict::problem);
    EXPECT_EQ(permissions->finding.substr(0, 22), "the simulated line is ") << permissions->finding;
    EXPECT_EQ(permissions->fix, "start the simulated radio as yourself");
}

// A simulated line left reserved by a program that was killed: nobody has it, and the walk says
// so instead of naming another program. (Root takes such a line over: it runs as another user.)
TEST(CheckThisMachine, ALineLeftReserved) {
    if (geteuid() == 0) GTEST_SKIP() << "root takes a line left reserved over";
    PseudoTerminal line;
    int gone = open(line.device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(gone, 0);
    ASSERT_EQ(ioctl(gone, TIOCEXCL), 0);
    close(gone);
    serial::CheckReport r = serial::check_port(line.device, 9600, platform::SystemRoot(),
                                               platform::UserIdentity::current(), getpid());
    auto lock = std::find_if(r.lines.begin(), r.lines.end(),
                             [](const auto& l) { return l.check == "lock"; });
    ASSERT_NE(lock, r.lines.end());
    EXPECT_EQ(lock->finding, "taken, though no program that you may see has it open");
    EXPECT_EQ(lock->fix,
              "a program killed while it had the line left it reserved: start the simulated "
              "radio again");
}

TEST(CheckThisMachine, MissingPath) {
    serial::CheckReport r =
        serial::check_port("/dev/qtedit-no-such-port", 9600, platform::SystemRoot(),
                           platform::UserIdentity::current(), getpid());
    EXPECT_TRUE(r.in_the_way());
    EXPECT_EQ(r.lines[0].verdict, Verdict::problem);
    EXPECT_EQ(r.lines[0].finding, "/dev/qtedit-no-such-port does not exist");
}

}  // namespace
