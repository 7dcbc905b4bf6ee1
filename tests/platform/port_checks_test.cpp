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
#include <cstring>

#include "support/pseudo_terminal.h"
#include "support/system_tree.h"

namespace {

using serial::Verdict;

// The identity that the expected texts repeat: the ids, maker and product appear in the "device"
// finding, and maker, product and serial number make up the by-id name, with underscores for
// spaces.
const SystemTree::Usb FTDI = {"0403", "6001", "FTDI", "FT232R USB UART", "A1B2C3", "ftdi_sio", 1};

// Joins a made-up system tree with one real pseudo-terminal. Names, drivers, processes and rules
// come from `tree`, while opening, locking and file modes act on `line`. A test changes the tree,
// the line or `user` first and then calls check(), which walks the state as it is at that moment.
class Check : public ::testing::Test {
protected:
    void SetUp() override {
        tree.usb_port("ttyUSB0", FTDI);
        tree.node_to("/dev/ttyUSB0", line.device);
        tree.process(1, "systemd");
    }
    // Passes the `user` member, so a test can put another identity in place before the call.
    serial::CheckReport check(const std::string& path = "/dev/ttyUSB0") {
        return serial::check_port(path, 9600, tree.system(), user, -1);
    }
    // The line of one check, as "verdict: finding; fix".
    std::string line_of(const serial::CheckReport& r, const std::string& check) {
        // The fix is joined on with "; " when there is one, so a single comparison covers verdict,
        // finding and fix.
        for (const serial::CheckLine& l : r.lines)
            if (l.check == check)
                return std::string(serial::verdict_name(l.verdict)) + ": " + l.finding +
                       (l.fix.empty() ? "" : "; " + l.fix);
        // Returned as text and not raised as a failure, so that the caller's comparison shows
        // which check is absent.
        return "no line for " + check;
    }
    std::string all(const serial::CheckReport& r) {
        std::string s;
        for (const serial::CheckLine& l : r.lines) s += line_of(r, l.check) + "\n";
        return s;
    }
    SystemTree tree;
    PseudoTerminal line;
    // The test's own user, who created the pseudo-terminal, so the permissions check passes unless
    // a test changes the identity.
    platform::UserIdentity user = platform::UserIdentity::current();
};

TEST_F(Check, NothingInTheWay) {
    // Reached by its by-id name, so that following the link to ttyUSB0 is tested along with the
    // rest.
    serial::CheckReport r = check("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0");
    EXPECT_FALSE(r.in_the_way()) << all(r);
    std::vector<std::string> names;
    for (const serial::CheckLine& l : r.lines) names.push_back(l.check);
    // Fixes both the set of checks and their order. A new check has to be entered here, and other
    // tests rely on "path" being first.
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
    for (const char* none : {"device", "permissions", "lock", "other programs"})
        EXPECT_EQ(line_of(r, none), "skipped: there is no device") << none;
    // A port the kernel has, whose device file is missing.
    EXPECT_EQ(line_of(check("/dev/ttyACM0"), "path"),
              "problem: /dev/ttyACM0 does not exist, though the system has the port (Uno); its "
              "device file was not made: plug the adapter in again, or make it anew with sudo "
              "udevadm trigger");
}

TEST_F(Check, AFileWhereTheDeviceShouldBe) {
    // Takes the place of the node that SetUp made under the same name.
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
    // A program does have the file open, so the skip must come from the kind of file and not from
    // a lack of programs to name.
    tree.process(4242, "bash", {"/dev/ttyUSB0"});
    EXPECT_EQ(line_of(check(), "other programs"), "skipped: not a serial port");
}

TEST_F(Check, ProgramsThatHaveItOpenAreNamed) {
    // The third argument lists what the process has open. No lock is involved: having the port
    // open is enough to be named.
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
              "problem: taken: qt74x (pid 5151) has it for a transfer; let the transfer finish, "
              "or end that program");
    EXPECT_EQ(line_of(r, "modem lines").substr(0, 8), "skipped:");
}

// The program that has the line for a transfer is counted once, under the lock.
TEST_F(Check, AProgramInATransferIsCountedOnce) {
    int fd = open(line.device.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);  // the table of locks below says whose it is
    tree.file("/proc/5151/comm", "qt74x\n");
    tree.process(5151, "qt74x", {"/dev/ttyUSB0"});
    tree.lock(5151, "/dev/ttyUSB0");
    serial::CheckReport r = check();
    EXPECT_EQ(line_of(r, "other programs"), "ok: no program but the one above has it open");
    int problems = 0;
    for (const serial::CheckLine& l : r.lines) problems += l.verdict == Verdict::problem;
    EXPECT_EQ(problems, 1) << all(r);
    close(fd);
}

TEST_F(Check, AnEditorBetweenItsTransfersLeavesTheLineToOthers) {
    tree.process(5151, "qt74x", {"/dev/ttyUSB0"});  // open, without the lock
    serial::CheckReport r = check();
    EXPECT_FALSE(r.in_the_way()) << all(r);
    EXPECT_EQ(line_of(r, "lock"), "ok: free: the port opened for this program alone");
    EXPECT_EQ(line_of(r, "other programs"),
              "ok: no other program has it open; qt74x (pid 5151) keeps it open between "
              "transfers, which leaves it to others");
}

// Who has a line that is taken, and what to do, for each kind of holder: the words of check's
// lock line, and of the transfers that find the line busy.
TEST(BusyLine, WhoAndWhatToDo) {
    auto holder = [](int pid, const char* name, bool open, bool lock) {
        platform::PortHolder h;
        h.pid = pid;
        h.name = name;
        h.has_open = open;
        h.has_lock = lock;
        return h;
    };
    const struct {
        const char* name;
        std::vector<platform::PortHolder> holders;
        bool pty;
        const char* hint;
    } cases[] = {
        {"OurTransfer",
         {holder(7, "qtedit", true, true)},
         false,
         "qtedit (pid 7) has it for a transfer: let the transfer finish, or end that program"},
        // the idle editor is not the one in the way
        {"AnotherProgramsLock",
         {holder(7, "qt34x", true, false), holder(9, "cu", true, true)},
         false,
         "cu (pid 9) has it locked: end that program (kill 9)"},
        {"ExclusiveWithoutLock",
         {holder(9, "screen", true, false)},
         false,
         "screen (pid 9) has it open for itself: end that program (kill 9)"},
        {"KilledOnASimulatedLine",
         {holder(7, "qt74x", true, false)},
         true,
         "a program killed while it had the line left it reserved: start the simulated radio "
         "again"},
        {"NobodySeenOnADevice",
         {},
         false,
         "another user's program may have it (qtedit check as root names it), or one killed "
         "while it had it left it reserved: plug the adapter in again"},
    };
    for (const auto& c : cases) {
        platform::HolderScan scan;
        scan.holders = c.holders;
        EXPECT_EQ(serial::busy_hint(serial::busy_line(scan, c.pty)), c.hint) << c.name;
    }
}

TEST_F(Check, GroupThatMayOpenIt) {
    // With 0660 others have no access, so a user who is not the owner depends on the group.
    ASSERT_EQ(chmod(line.device.c_str(), 0660), 0);
    struct stat st {};
    ASSERT_EQ(stat(line.device.c_str(), &st), 0);
    // Gives the line's real group id the name dialout in the tree, so the expected text is the
    // same whatever the group is called on this machine.
    tree.file("/etc/group", "dialout:x:" + std::to_string(st.st_gid) + ":\n");
    // Clears what current() filled in, so that nothing of the test user's own rights carries over
    // to uid 4321.
    user = {};
    user.uid = 4321;
    user.name = "ann";
    serial::CheckReport r = check();
    std::string perms = line_of(r, "permissions");
    EXPECT_EQ(perms.substr(0, 38), "problem: only the group dialout may op") << perms;
    EXPECT_NE(perms.find("sudo usermod -aG dialout $USER, then log out and in again"),
              std::string::npos)
        << perms;
    // The test process owns the line and could open it. The skip shows that the rights are worked
    // out for the identity passed in.
    EXPECT_EQ(line_of(r, "lock"), "skipped: it cannot be opened (see permissions)");
}

// What lets the user open a port, in the words a transfer that cannot open it uses: the fix of
// the permissions check, short enough for the transfer window's two lines.
TEST(AccessHint, TheGroupUsermodAndANewLogin) {
    platform::DeviceAccess group;
    group.group_that_could = "dialout";
    platform::DeviceAccess next_login = group;
    next_login.group_not_in_this_login = true;
    platform::DeviceAccess root_only;
    root_only.only_root = true;
    const std::pair<platform::DeviceAccess, const char*> cases[] = {
        {group,
         "join the group dialout: sudo usermod -aG dialout $USER, then log out and in "
         "again"},
        {next_login,
         "you are in the group dialout from your next login on: log out and in "
         "again"},
        {root_only,
         "only root may open it: qtedit check gives the udev rule that gives it a "
         "group"},
    };
    for (const auto& [access, hint] : cases) {
        EXPECT_EQ(serial::access_hint(access), hint);
        // "/dev/ttyUSB0: Permission denied (...)" in two lines of 68 cells, less their blanks
        EXPECT_LE(std::string("/dev/ttyUSB0: Permission denied ()").size() + strlen(hint), 2u * 66)
            << hint;
    }
}

// A port only root may open: the fix gives it a group with a line added to the rules.
TEST_F(Check, OnlyRootMayOpenIt) {
    struct stat st {};
    ASSERT_EQ(stat(line.device.c_str(), &st), 0);
    if (st.st_uid != 0) GTEST_SKIP() << "the line is not root's here";
    ASSERT_EQ(chmod(line.device.c_str(), 0600), 0);
    user = {};
    user.uid = 4321;
    user.name = "ann";
    std::string perms = line_of(check(), "permissions");
    EXPECT_EQ(perms.substr(0, 31), "problem: only root may open it ") << perms;
    EXPECT_NE(perms.find("' | sudo tee -a /etc/udev/rules.d/70-serial-port.rules, then sudo "
                         "udevadm trigger"),
              std::string::npos)
        << perms;
}

// brltty as each distribution lays it out: with device rules and a udev unit that starts it
// for a device (Ubuntu), or only its service, started at boot (Debian: /bin/brltty, and
// brltty.service wanted by sysinit.target).
struct Brltty {
    const char* name;
    std::string rules;  // in /usr/lib/udev/rules.d/90-brltty-device.rules, "" for none
    bool rules_masked;
    bool running;
    bool at_boot;    // brltty.service enabled
    bool udev_unit;  // brltty-udev.service there
    const char* path;
    const char* verdict;
    const char* fix;  // a part of the fix, for a problem
};

class BrlttyCheck : public Check, public ::testing::WithParamInterface<Brltty> {};

TEST_P(BrlttyCheck, TakesAdaptersForBrailleDisplays) {
    const Brltty& c = GetParam();
    tree.file("/usr/bin/brltty", "");
    if (c.running) tree.process(600, "brltty");
    if (!c.rules.empty()) tree.file("/usr/lib/udev/rules.d/90-brltty-device.rules", c.rules);
    if (c.rules_masked) tree.link("/etc/udev/rules.d/90-brltty-device.rules", "/dev/null");
    tree.file("/lib/systemd/system/brltty.service", "[Unit]\n");
    if (c.udev_unit) tree.file("/lib/systemd/system/brltty-udev.service", "[Unit]\n");
    if (c.at_boot)
        tree.link("/etc/systemd/system/sysinit.target.wants/brltty.service",
                  "/lib/systemd/system/brltty.service");
    std::string l = line_of(check(c.path), "brltty");
    EXPECT_EQ(l.substr(0, l.find(':')), c.verdict) << l;
    if (std::string(c.verdict) == "problem") {
        EXPECT_NE(l.find("sudo apt remove brltty"), std::string::npos) << l;
        EXPECT_NE(l.find(c.fix), std::string::npos) << l;
    }
}

const std::string FTDI_RULES =
    "# Device: 0403:6001\n"
    "ENV{PRODUCT}==\"403/6001/*\", ENV{BRLTTY_BRAILLE_DRIVER}=\"sk\", GOTO=\"brltty_usb_run\"\n"
    "SUBSYSTEM==\"usb\", ATTRS{idVendor}==\"1a86\", ATTRS{idProduct}==\"7523\", "
    "GOTO=\"brltty_usb_run\"\n";
const char MASK[] = "sudo systemctl mask brltty-udev.service";
const char DISABLE[] = "sudo systemctl disable --now brltty";

INSTANTIATE_TEST_SUITE_P(
    Cases, BrlttyCheck,
    ::testing::Values(
        Brltty{"ClaimsThisAdapter", FTDI_RULES, false, true, false, true, "/dev/ttyUSB0", "problem",
               MASK},
        Brltty{"RulesSwitchedOff", FTDI_RULES, true, false, false, true, "/dev/ttyUSB0", "ok", ""},
        Brltty{"OtherAdapters", "ENV{PRODUCT}==\"1a86/7523/*\"\n", false, true, false, true,
               "/dev/ttyUSB0", "ok", ""},
        // No port at all: an adapter it took would have none.
        Brltty{"AdapterMissing", "ENV{PRODUCT}==\"1a86/7523/*\"\n", false, false, false, true,
               "/dev/ttyUSB3", "problem", MASK},
        // Debian's: no rules, no udev unit; running, or started at boot, it takes the adapters
        // braille displays are built on all the same.
        Brltty{"DebianRunning", "", false, true, false, false, "/dev/ttyUSB0", "problem", DISABLE},
        Brltty{"DebianAtBoot", "", false, false, true, false, "/dev/ttyUSB0", "problem", DISABLE},
        Brltty{"DebianAdapterMissing", "", false, false, true, false, "/dev/ttyUSB3", "problem",
               DISABLE},
        Brltty{"DebianNotRunning", "", false, false, false, false, "/dev/ttyUSB0", "ok", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Check, ModemManagerProbingUsbAdapters) {
    tree.process(812, "ModemManager");
    std::string l = line_of(check(), "ModemManager");
    EXPECT_EQ(l.substr(0, 37), "problem: running (pid 812): it probes") << l;
    EXPECT_NE(l.find("ATTRS{idVendor}==\"0403\", ATTRS{idProduct}==\"6001\", "
                     "ENV{ID_MM_DEVICE_IGNORE}=\"1\""),
              std::string::npos)
        << l;
    // A line added to the rules, not the file written anew: a second adapter keeps the first.
    EXPECT_NE(l.find("' | sudo tee -a /etc/udev/rules.d/70-qtedit-modemmanager.rules, then"),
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
    // A default SystemRoot means the real machine, and getpid() tells the check which process is
    // asking.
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
    // Owner only, so the made-up user below, with another uid and no groups, is shut out. The test
    // itself still owns the line.
    ASSERT_EQ(chmod(line.device.c_str(), 0600), 0);
    platform::UserIdentity ann;
    ann.uid = 4321;
    ann.name = "ann";
    serial::CheckReport r =
        serial::check_port(line.device, 9600, platform::SystemRoot(), ann, getpid());
    auto permissions = std::find_if(r.lines.begin(), r.lines.end(),
                                    [](const auto& l) { return l.check == "permissions"; });
    // An ASSERT, because the lines after it dereference the iterator.
    ASSERT_NE(permissions, r.lines.end());
    EXPECT_EQ(permissions->verdict, Verdict::problem);
    EXPECT_EQ(permissions->finding.substr(0, 22), "the simulated line is ") << permissions->finding;
    // For a simulated line the advice is about who starts it, not about joining a group as it is
    // for a real adapter.
    EXPECT_EQ(permissions->fix, "start the simulated radio as yourself");
}

// A simulated line left reserved by a program that was killed: nobody has it, and the walk says
// so instead of naming another program. (Root takes such a line over: it runs as another user.)
TEST(CheckThisMachine, ALineLeftReserved) {
    if (geteuid() == 0) GTEST_SKIP() << "root takes a line left reserved over";
    PseudoTerminal line;
    int gone = open(line.device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(gone, 0);
    // Reserves the line and closes it without lifting the reservation. The terminal keeps it after
    // the descriptor is gone, while `line` holds the other end open.
    ASSERT_EQ(ioctl(gone, TIOCEXCL), 0);
    close(gone);
    serial::CheckReport r = serial::check_port(line.device, 9600, platform::SystemRoot(),
                                               platform::UserIdentity::current(), getpid());
    auto lock = std::find_if(r.lines.begin(), r.lines.end(),
                             [](const auto& l) { return l.check == "lock"; });
    ASSERT_NE(lock, r.lines.end());
    // No process has the line open any more, so the finding must not put a name to the holder.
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
    // Just the finding is compared: the list of ports goes into the fix, and which ports there are
    // depends on the machine.
    EXPECT_EQ(r.lines[0].finding, "/dev/qtedit-no-such-port does not exist");
}

}  // namespace
