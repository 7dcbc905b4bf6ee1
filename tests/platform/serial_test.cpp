// SPDX-License-Identifier: GPL-3.0-or-later
// The termios port against a real pseudo-terminal: the test holds the master side.
#include "platform/serial.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "support/other_program.h"

namespace {

struct Pty {
    int master = -1;
    std::string slave;
    Pty() {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(master);
        unlockpt(master);
        slave = ptsname(master);
    }
    ~Pty() { hang_up(); }
    void hang_up() {
        if (master >= 0) ::close(master);
        master = -1;
    }
    void put(std::initializer_list<uint8_t> bytes) {
        for (uint8_t b : bytes) ASSERT_EQ(::write(master, &b, 1), 1);
    }
    // What has come, waiting up to two seconds for it to end in `last`.
    std::string got_through(const std::string& last) {
        std::string s;
        while (s.size() < last.size() || s.compare(s.size() - last.size(), last.size(), last)) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 2000) <= 0) break;
            s += got();
        }
        return s;
    }
    std::string got() {
        std::string s;
        char buf[64];
        fcntl(master, F_SETFL, O_NONBLOCK);
        for (ssize_t n; (n = ::read(master, buf, sizeof buf)) > 0;) s.append(buf, n);
        return s;
    }
};

TEST(SerialPort, OpensRawAndCarriesBytesBothWays) {
    Pty pty;
    serial::Port port;
    ASSERT_TRUE(port.open(pty.slave, 9600)) << port.error();
    termios tio{};
    tcgetattr(port.fd(), &tio);
    EXPECT_EQ(cfgetospeed(&tio), B9600);
    EXPECT_EQ(tio.c_cflag & (CSIZE | PARENB | CSTOPB | CRTSCTS), CS8);
    EXPECT_TRUE(tio.c_cflag & CLOCAL);
    EXPECT_FALSE(tio.c_lflag & (ICANON | ECHO));
    EXPECT_EQ(port.dsr(), 1) << "a pseudo-terminal has no modem lines: DSR counts as present";

    // Control characters, CR, 0x00 and 0xFF pass unchanged.
    pty.put({'A', 0x00, 0x0D, 0x11, 0xFF, 0x7F});
    uint8_t b;
    for (int want : {0x41, 0x00, 0x0D, 0x11, 0xFF, 0x7F}) {
        ASSERT_EQ(port.receive(b, 1000), serial::Status::ok);
        EXPECT_EQ(b, want);
    }
    EXPECT_EQ(port.send(0xFF, 1000), serial::Status::ok);
    EXPECT_EQ(port.send('\n', 1000), serial::Status::ok);
    EXPECT_EQ(pty.got(), std::string("\xFF\n", 2));
}

// A block goes out whole and in order; when the line takes no more (the other side reads
// nothing), the send ends with the time-out, and what waits for the line can be dropped.
TEST(SerialPort, BlockSendAndDroppingWhatWaits) {
    Pty pty;
    serial::Port port;
    ASSERT_TRUE(port.open(pty.slave, 9600)) << port.error();
    std::string block;
    for (int i = 0; i < 300; ++i) block += static_cast<char>(i * 7);
    auto bytes = [](const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); };
    ASSERT_EQ(port.send(bytes(block), block.size(), 1000), serial::Status::ok);
    EXPECT_EQ(pty.got_through(block), block);

    std::string flood(1 << 20, 'x');
    EXPECT_EQ(port.send(bytes(flood), flood.size(), 200), serial::Status::timeout);
    EXPECT_EQ(port.send(bytes(block), block.size(), 200), serial::Status::timeout) << "full";
    port.discard_output();
    ASSERT_EQ(port.send(bytes(block), block.size(), 1000), serial::Status::ok);
    std::string got = pty.got_through(block);
    EXPECT_LT(got.size(), flood.size()) << "what waited went";
    ASSERT_GE(got.size(), block.size());
    EXPECT_EQ(got.substr(got.size() - block.size()), block);
}

TEST(SerialPort, SecondOpenOfTheSameLineIsRefused) {
    Pty pty;
    serial::Port a, b;
    ASSERT_TRUE(a.open(pty.slave, 9600));
    EXPECT_FALSE(b.open(pty.slave, 9600));
    EXPECT_NE(b.error().find(pty.slave), std::string::npos);
}

// Between transfers the line stays open, let go: another port may take it meanwhile and set
// it as it likes; the first takes it back only once that one is done, with its own settings.
TEST(SerialPort, ALineLetGoStaysOpenAndIsTakenBackWithItsSettings) {
    Pty pty;
    int mine = ::open(pty.slave.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);  // to look with
    ASSERT_GE(mine, 0);
    auto exclusive = [mine] {
        int on = -1;
        return ioctl(mine, TIOCGEXCL, &on) == 0 && on == 1;
    };
    serial::Port editor, other;
    ASSERT_TRUE(editor.open(pty.slave, 9600)) << editor.error();
    EXPECT_TRUE(editor.taken());
    EXPECT_TRUE(exclusive());
    EXPECT_FALSE(other.open(pty.slave, 2400));
    EXPECT_EQ(other.open_errno(), EBUSY);

    editor.release();
    EXPECT_TRUE(editor.is_open());
    EXPECT_FALSE(editor.taken());
    EXPECT_FALSE(exclusive());
    ASSERT_TRUE(other.open(pty.slave, 2400)) << other.error();
    EXPECT_FALSE(editor.take()) << "the other port has it now";
    EXPECT_EQ(editor.open_errno(), EBUSY);
    EXPECT_TRUE(editor.is_open()) << "a take that fails leaves the line open";
    other.close();

    ASSERT_TRUE(editor.take()) << editor.error();
    EXPECT_TRUE(exclusive());
    termios tio{};
    ASSERT_EQ(tcgetattr(mine, &tio), 0);
    EXPECT_EQ(cfgetospeed(&tio), B9600) << "its own speed again";
    pty.put({'Y'});
    uint8_t b = 0;
    EXPECT_EQ(editor.receive(b, 1000), serial::Status::ok);
    EXPECT_EQ(b, 'Y');
    editor.close();
    EXPECT_FALSE(exclusive());
    ::close(mine);
}

// A program that took the line in exclusive mode without the lock keeps it, also from root,
// and keeps its mode. (For other users the system refuses the open itself: this holds root's
// open to the same.)
TEST(SerialPort, AnotherProgramsExclusiveModeIsLeftAlone) {
    Pty pty;
    int mine = ::open(pty.slave.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);  // to look with
    ASSERT_GE(mine, 0);
    OtherProgram other(pty.slave, pty.master, OtherProgram::exclusive_mode, "portholder");
    ASSERT_TRUE(other.started);
    serial::Port port;
    EXPECT_FALSE(port.open(pty.slave, 9600));
    EXPECT_EQ(port.open_errno(), EBUSY);
    int exclusive = 0;
    EXPECT_EQ(ioctl(mine, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 1);
    ::close(mine);
}

// The exclusive mode of a program that was killed, with nobody holding the line any more: root
// takes the line over and gives it back free. (For other users the system refuses the open.)
TEST(SerialPort, RootTakesOverAnExclusiveModeLeftBehind) {
    if (geteuid() != 0) GTEST_SKIP() << "only root's open passes an exclusive mode";
    Pty pty;
    int gone = ::open(pty.slave.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(gone, 0);
    ASSERT_EQ(ioctl(gone, TIOCEXCL), 0);
    ::close(gone);  // the master stays open: the mode stays on the line
    serial::Port port;
    ASSERT_TRUE(port.open(pty.slave, 9600)) << port.error();
    port.close();
    int look = ::open(pty.slave.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(look, 0);
    int exclusive = 1;
    EXPECT_EQ(ioctl(look, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0);
    ::close(look);
}

TEST(SerialPort, TimeOutWhenNothingComes) {
    Pty pty;
    serial::Port port;
    ASSERT_TRUE(port.open(pty.slave, 2400));
    uint8_t b = 7;
    EXPECT_EQ(port.receive(b, 50), serial::Status::timeout);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(port.input_state().waiting);
    pty.put({'x'});
    pollfd p{port.fd(), POLLIN, 0};
    poll(&p, 1, 5000);  // the pseudo-terminal hands bytes over a moment later
    EXPECT_TRUE(port.input_state().waiting);
}

TEST(SerialPort, OtherSideClosingIsTheDeviceGone) {
    Pty pty;
    serial::Port port;
    ASSERT_TRUE(port.open(pty.slave, 9600));
    pty.hang_up();
    uint8_t b;
    EXPECT_EQ(port.receive(b, 5000), serial::Status::gone);
    EXPECT_TRUE(port.gone());
    EXPECT_EQ(port.dsr(), -1);
    EXPECT_TRUE(port.input_state().error);
}

TEST(SerialPort, OpenFailureNamesPathReasonAndHint) {
    serial::Port port;
    EXPECT_FALSE(port.open("/nonexistent/ttyQT", 9600));
    EXPECT_EQ(port.error().rfind("/nonexistent/ttyQT: No such file or directory (", 0), 0u)
        << port.error();
    EXPECT_FALSE(port.open("/dev/null", 9600));
    EXPECT_NE(port.error().find("not a serial port"), std::string::npos) << port.error();
}

int no_dsr(int, int* bits) {
    *bits = TIOCM_CTS | TIOCM_CAR;
    return 0;
}

TEST(SerialPort, DsrFromTheModemLines) {
    Pty pty;
    serial::Port port;
    ASSERT_TRUE(port.open(pty.slave, 9600));
    serial::set_modem_reader(no_dsr);
    EXPECT_EQ(port.dsr(), 0);
    serial::set_modem_reader(nullptr);
    EXPECT_EQ(port.dsr(), 1);
}

TEST(SerialPort, ErrorMarksInTheInput) {
    struct Case {
        std::deque<uint8_t> raw;
        serial::Status status;
        uint8_t byte;
        size_t left;
    } cases[] = {
        {{0x41, 0x42}, serial::Status::ok, 0x41, 1},
        {{0xFF, 0xFF, 0x41}, serial::Status::ok, 0xFF, 1},  // an escaped data byte 0xFF
        {{0xFF, 0x00, 0x41, 0x42}, serial::Status::receive_error, 0, 1},  // framing/parity
        {{0xFF, 0x00, 0x00}, serial::Status::receive_error, 0, 0},        // a break
        {{0xFF}, serial::Status::timeout, 0, 1},                          // the rest not read yet
        {{0xFF, 0x00}, serial::Status::timeout, 0, 2},
        {{}, serial::Status::timeout, 0, 0},
    };
    for (auto& c : cases) {
        uint8_t b = 9;
        EXPECT_EQ(serial::take_byte(c.raw, b), c.status);
        EXPECT_EQ(b, c.byte);
        EXPECT_EQ(c.raw.size(), c.left);
    }
}

}  // namespace
