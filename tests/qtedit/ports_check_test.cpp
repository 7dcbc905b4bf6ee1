// SPDX-License-Identifier: GPL-3.0-or-later
// qtedit ports and qtedit check on a tree that looks like a machine (QTEDIT_SYSROOT), and
// check on a pseudo-terminal of this one.
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/pseudo_terminal.h"
#include "support/run_program.h"
#include "support/system_tree.h"

namespace {

const std::string QTEDIT = QTEDIT_BUILD_DIR "/qtedit";

const SystemTree::Usb FTDI = {"0403", "6001", "FTDI", "FT232R USB UART", "A1B2C3", "ftdi_sio", 1};
const SystemTree::Usb UNO = {"2341", "0043", "Arduino", "Uno", "", "cdc_acm", 2};

// GoogleTest builds a new fixture for each test, so every test starts with its own tree and fills
// it before calling qtedit().
class OnATree : public ::testing::Test {
protected:
    // Both parameters are taken by value because they are added to: the program's path goes in
    // front as argv[0], and QTEDIT_SYSROOT points the program at the tree instead of the real
    // machine.
    ProgramRun qtedit(std::vector<std::string> args,
                      std::vector<std::pair<std::string, std::string>> env = {}) {
        args.insert(args.begin(), QTEDIT);
        env.push_back({"QTEDIT_SYSROOT", tree.root()});
        return run_program(args, tree.root(), env);
    }
    SystemTree tree;
};

// The ports are added in the order ttyS0, ttyUSB0, ttyACM0 and expected in exactly the reverse, so
// output that merely followed the order of creation would fail.
TEST_F(OnATree, PortsOneALineAdaptersFirst) {
    tree.uart_port("ttyS0");
    tree.usb_port("ttyUSB0", FTDI);
    tree.usb_port("ttyACM0", UNO);
    for (const char* d : {"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyACM0"}) tree.plain_node(d, 0660);
    // Both processes hold a port open in the same way; the name alone changes the wording. cat is
    // reported as "in use by", while qt34x is "kept open between transfers by".
    tree.process(4242, "cat", {"/dev/ttyUSB0"});
    tree.process(5151, "qt34x", {"/dev/ttyACM0"});  // an editor between its transfers
    ProgramRun r = qtedit({"ports"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "/dev/ttyACM0: driver cdc_acm, USB 2341:0043 Arduino Uno, "
              "/dev/serial/by-id/usb-Arduino_Uno-if00, "
              "/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0, you may open it, kept open "
              "between transfers by qt34x (pid 5151)\n"
              "/dev/ttyUSB0: driver ftdi_sio, USB 0403:6001 FTDI FT232R USB UART, serial A1B2C3, "
              "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0, "
              "/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0, you may open it, in use by "
              "cat (pid 4242)\n"
              "/dev/ttyS0: driver serial8250, you may open it\n");
}

TEST_F(OnATree, PortsAsJson) {
    tree.usb_port("ttyUSB0", FTDI);
    tree.plain_node("/dev/ttyUSB0", 0660);
    // This holder is known by its lock, not by an open file as in the test above: comm supplies
    // the name and the lock the pid and the port. The JSON therefore says "locked":true.
    tree.file("/proc/5151/comm", "qt74x\n");
    tree.lock(5151, "/dev/ttyUSB0");
    tree.uart_port("ttyS0");
    tree.plain_node("/dev/ttyS0", 0660);
    ProgramRun r = qtedit({"ports", "--json"});
    EXPECT_EQ(r.status, 0);
    // Keys without data are kept, not left out: ttyS0 has "usb":null and empty lists, so a reader
    // of the JSON finds the same keys in each object.
    EXPECT_EQ(r.out,
              "[\n"
              " {\"device\":\"/dev/ttyUSB0\",\"name\":\"ttyUSB0\",\"description\":null,"
              "\"driver\":\"ftdi_sio\","
              "\"usb\":{\"vendor_id\":\"0403\",\"product_id\":\"6001\",\"manufacturer\":\"FTDI\","
              "\"product\":\"FT232R USB UART\",\"serial\":\"A1B2C3\"},"
              "\"by_id\":[\"/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0\"],"
              "\"by_path\":[\"/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0\"],"
              "\"can_open\":true,\"group\":null,"
              "\"held_by\":[{\"pid\":5151,\"name\":\"qt74x\",\"locked\":true}]},\n"
              " {\"device\":\"/dev/ttyS0\",\"name\":\"ttyS0\",\"description\":null,"
              "\"driver\":\"serial8250\","
              "\"usb\":null,\"by_id\":[],\"by_path\":[],\"can_open\":true,\"group\":null,"
              "\"held_by\":[]}\n"
              "]\n");
}

TEST_F(OnATree, NoPortsAtAll) {
    // A virtual console is a tty too, but it must not count as a serial port. Finding none is not
    // an error: the status stays 0, the note goes to standard error, and --json still prints a
    // valid empty array.
    tree.virtual_console("tty1");
    ProgramRun r = qtedit({"ports"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "qtedit: ports: no serial port found\n");
    EXPECT_EQ(qtedit({"ports", "--json"}).out, "[]\n");
}

// An FTDI adapter (a pseudo-terminal behind its name) that a forgotten cat holds open.
TEST_F(OnATree, CheckNamesWhatIsInTheWay) {
    // The pseudo-terminal has to outlive the run, since the tree's /dev/ttyUSB0 leads to its
    // device.
    PseudoTerminal line;
    tree.usb_port("ttyUSB0", FTDI);
    tree.node_to("/dev/ttyUSB0", line.device);
    tree.process(4242, "cat", {"/dev/ttyUSB0"});
    ProgramRun r = qtedit({"check", "--port", "/dev/ttyUSB0"});
    EXPECT_EQ(r.status, 3) << r.out;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "ok       path: /dev/ttyUSB0 exists");
    // The leading newline ties the match to the beginning of a line. Other lines of the report are
    // left open, but the count of 1 on standard error below means that no further problem was
    // found.
    EXPECT_NE(r.out.find("\nproblem  other programs: cat (pid 4242) has it open; fix: end it "
                         "(kill 4242)\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.err, "qtedit: /dev/ttyUSB0: 1 thing in the way of a transfer\n");
}

// COM2 is the device in QTEDIT_COM2, as in the editors.
TEST_F(OnATree, CheckComTwo) {
    PseudoTerminal line;
    tree.usb_port("ttyUSB0", FTDI);
    tree.node_to("/dev/ttyUSB0", line.device);
    // Both variables are set explicitly so that values in the environment of whoever runs the
    // tests cannot change the outcome.
    ProgramRun r = qtedit({"check", "--com", "2", "--speed", "2400"},
                          {{"QTEDIT_COM2", "/dev/ttyUSB0"}, {"QTEDIT_COM1", ""}});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              "ok       path: /dev/ttyUSB0 (COM2 from QTEDIT_COM2) exists");
    EXPECT_EQ(r.err, "");
    // Without --port or --com the check falls to COM1, here /dev/ttyS0, which this tree lacks. The
    // suggested fix names the port that the tree does have.
    r = qtedit({"check"}, {{"QTEDIT_COM1", ""}});
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              "problem  path: /dev/ttyS0 (COM1, QTEDIT_COM1 unset) does not exist; fix: the "
              "serial ports here: /dev/ttyUSB0 (FT232R USB UART)");
    EXPECT_EQ(r.status, 3);
}

TEST(CheckOnThisMachine, PseudoTerminalPasses) {
    PseudoTerminal line;
    TempDir dir;
    // No QTEDIT_SYSROOT is passed, so the program looks at the real /dev; the temporary directory
    // is just where it runs.
    ProgramRun r = run_program({QTEDIT, "check", "--port", line.device}, dir.path());
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("ok       device: " + line.device + " is a pseudo-terminal"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("problem"), std::string::npos) << r.out;
}

TEST(CheckOnThisMachine, MissingPath) {
    TempDir dir;
    ProgramRun r = run_program({QTEDIT, "check", "--port", dir / "no-such-port"}, dir.path());
    EXPECT_EQ(r.status, 3);
    // The comparison stops at the semicolon because the fix behind it can depend on the serial
    // ports of the machine running the test.
    EXPECT_EQ(r.out.substr(0, r.out.find(';')),
              "problem  path: " + (dir / "no-such-port") + " does not exist");
}

}  // namespace
