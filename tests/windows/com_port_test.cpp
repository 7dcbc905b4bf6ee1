// SPDX-License-Identifier: GPL-3.0-or-later
// The COM port on Windows, in what Wine cannot show by itself: the names ports are opened by,
// the line settings and time-outs handed to the driver, and the opens that fail (a port another
// program has, which Wine lets a second program open; a port that is not there, with the ports
// there are from a fixture of the system's port list; a file that is no port).
#include "platform/windows/com_port.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/serial.h"
#include "platform/windows/port_source.h"

namespace {

using serial::win::com_number;
using serial::win::device_name;

TEST(ComPortNames, AreOpenedInTheDeviceNamespace) {
    struct Case {
        const char* given;
        const wchar_t* opened;
        int number;
    } cases[] = {
        {"COM1", L"\\\\.\\COM1", 1},
        {"com7", L"\\\\.\\COM7", 7},     // any case
        {"COM7:", L"\\\\.\\COM7", 7},    // as DOS wrote it
        {"COM10", L"\\\\.\\COM10", 10},  // COM10 and up exist only in this form
        {"COM256", L"\\\\.\\COM256", 256},
        {"\\\\.\\COM12", L"\\\\.\\COM12", 12},  // the full name, as it is
        {"\\\\.\\CNCA0", L"\\\\.\\CNCA0", 0},   // another driver's port (com0com)
        {"COM0", L"COM0", 0},
        {"COM257", L"COM257", 0},
        {"COM01", L"COM01", 0},
        {"COMX", L"COMX", 0},
        {"C:\\radio.741", L"C:\\radio.741", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(device_name(c.given), c.opened) << c.given;
        EXPECT_EQ(com_number(c.given), c.number) << c.given;
    }
}

TEST(ComPortLine, IsTheRadiosLine) {
    DCB old{};
    old.fOutxCtsFlow = TRUE;  // what another program may have left
    old.fOutX = old.fInX = TRUE;
    old.fParity = TRUE;
    old.Parity = EVENPARITY;
    old.ByteSize = 7;
    old.StopBits = TWOSTOPBITS;
    old.fDtrControl = DTR_CONTROL_HANDSHAKE;
    old.fRtsControl = RTS_CONTROL_TOGGLE;
    old.fNull = TRUE;
    for (int baud : {9600, 2400}) {
        DCB d = serial::win::line_settings(old, baud);
        EXPECT_EQ(d.BaudRate, static_cast<DWORD>(baud));
        EXPECT_EQ(d.ByteSize, 8);
        EXPECT_EQ(d.Parity, NOPARITY);
        EXPECT_EQ(d.StopBits, ONESTOPBIT);
        EXPECT_TRUE(d.fBinary);
        EXPECT_FALSE(d.fParity || d.fOutxCtsFlow || d.fOutxDsrFlow || d.fDsrSensitivity ||
                     d.fOutX || d.fInX || d.fNull || d.fErrorChar);
        EXPECT_EQ(d.fDtrControl, static_cast<DWORD>(DTR_CONTROL_ENABLE));  // raised, as on Unix
        EXPECT_EQ(d.fRtsControl, static_cast<DWORD>(RTS_CONTROL_ENABLE));
        EXPECT_TRUE(d.fAbortOnError);  // a receive error is seen, not passed over
        EXPECT_EQ(d.DCBlength, sizeof(DCB));
    }
}

TEST(ComPortTimeouts, WaitForOneByteOrNotAtAll) {
    COMMTIMEOUTS t = serial::win::time_outs(1000, 1000, 9600);
    // A read of one byte waits up to the time-out and ends as soon as the byte has come.
    EXPECT_EQ(t.ReadIntervalTimeout, 0u);
    EXPECT_EQ(t.ReadTotalTimeoutMultiplier, 0u);
    EXPECT_EQ(t.ReadTotalTimeoutConstant, 1000u);
    // A write: its bytes' time on the line (1.04 ms a byte at 9600 bps) and the time-out.
    EXPECT_EQ(t.WriteTotalTimeoutMultiplier, 3u);
    EXPECT_EQ(t.WriteTotalTimeoutConstant, 1000u);
    EXPECT_EQ(serial::win::time_outs(1000, 500, 2400).WriteTotalTimeoutMultiplier, 6u);

    // No wait: what has come, at once.
    COMMTIMEOUTS now = serial::win::time_outs(0, 1000, 9600);
    EXPECT_EQ(now.ReadIntervalTimeout, MAXDWORD);
    EXPECT_EQ(now.ReadTotalTimeoutMultiplier, 0u);
    EXPECT_EQ(now.ReadTotalTimeoutConstant, 0u);
}

// The system's list of ports, as a test gives it.
class Fixture : public serial::win::PortSource {
public:
    std::vector<serial::win::PortDevice> present;
    std::vector<serial::win::SerialCommEntry> map;
    bool devices(std::vector<serial::win::PortDevice>& out) const override {
        out = present;
        return true;
    }
    std::vector<serial::win::SerialCommEntry> serial_comm() const override { return map; }
};

DWORD FAILING_WITH = 0;
HANDLE failing_open(const wchar_t*) {
    SetLastError(FAILING_WITH);
    return INVALID_HANDLE_VALUE;
}

class FailingOpen : public ::testing::Test {
protected:
    void SetUp() override {
        serial::win::set_opener(failing_open);
        serial::win::set_port_source(&ports);
    }
    void TearDown() override {
        serial::win::set_opener(nullptr);
        serial::win::set_port_source(nullptr);
    }
    // Opens `name` with the open failing as Windows fails it with `error`.
    serial::Port& open_failing(const char* name, DWORD error) {
        FAILING_WITH = error;
        EXPECT_FALSE(port.open(name, 9600));
        EXPECT_FALSE(port.is_open());
        return port;
    }
    Fixture ports;
    serial::Port port;
};

TEST_F(FailingOpen, APortAnotherProgramHasIsNamedBusy) {
    for (DWORD error : {ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION}) {
        serial::Port& p = open_failing("COM3", error);
        EXPECT_EQ(p.open_errno(), EBUSY);
        EXPECT_EQ(p.error(),
                  "COM3: in use by another program (Windows does not say which: end it, or let "
                  "it finish)");
    }
    EXPECT_EQ(serial::programs_in_the_way("COM3"), "");
}

TEST_F(FailingOpen, AMissingPortIsNamedWithThePortsThereAre) {
    serial::win::PortDevice usb;
    usb.port_name = "COM12";
    serial::win::PortDevice onboard;
    onboard.port_name = "COM1";
    ports.present = {usb, onboard};
    // A port whose driver SetupAPI does not list is in the registry's map; each port once.
    ports.map = {{"\\Device\\Serial0", "COM1"}, {"\\Device\\VCP0", "COM3"}};
    EXPECT_EQ(serial::win::com_ports_here(), (std::vector<std::string>{"COM1", "COM3", "COM12"}));

    // Each of the errors by which Windows says that a port is not there.
    for (DWORD error : {ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_DEV_NOT_EXIST,
                        ERROR_BAD_UNIT, ERROR_NOT_READY}) {
        serial::Port& p = open_failing("COM5", error);
        EXPECT_EQ(p.open_errno(), ENOENT) << error;
        EXPECT_EQ(p.error(),
                  "COM5: no such port (there are COM1, COM3, COM12; Device Manager lists them "
                  "under Ports)")
            << error;
    }

    ports.present.clear();
    ports.map.clear();
    EXPECT_EQ(open_failing("COM1", ERROR_FILE_NOT_FOUND).error(),
              "COM1: no such port (this computer has none: is the cable plugged in?)");
    // Many ports: the first of them, so that the message keeps to two lines of the window.
    for (int n = 1; n <= 20; ++n) ports.map.push_back({"\\Device\\VCP", "COM" + std::to_string(n)});
    EXPECT_EQ(open_failing("COM30", ERROR_FILE_NOT_FOUND).error(),
              "COM30: no such port (there are COM1, COM2, COM3, COM4, COM5, COM6, COM7, COM8 ...; "
              "Device Manager lists them under Ports)");
}

TEST(ComPortOpen, AFileIsNoPort) {
    wchar_t dir[MAX_PATH], file[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    GetTempFileNameW(dir, L"qte", 0, file);
    char name[MAX_PATH * 3];
    WideCharToMultiByte(CP_UTF8, 0, file, -1, name, sizeof name, nullptr, nullptr);
    serial::Port port;
    EXPECT_FALSE(port.open(name, 9600));
    EXPECT_EQ(port.open_errno(), ENOTTY);
    EXPECT_EQ(port.error(), std::string(name) + ": this is not a serial port");
    EXPECT_FALSE(port.is_open());
    DeleteFileW(file);
}

}  // namespace
