// SPDX-License-Identifier: GPL-3.0-or-later
// The COM ports of a Windows machine and the checks of one, from a fixture of what SetupAPI and
// the registry say: USB adapters first with what they say of themselves (vendor:product, maker,
// product, serial number), the ports only the SERIALCOMM map knows, the latency timer of FTDI's
// driver, and a port in use (which Wine cannot show: it lets a second program open it).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/port_checks.h"
#include "platform/serial_ports.h"
#include "platform/windows/com_port.h"
#include "platform/windows/port_source.h"

namespace {

using serial::win::PortDevice;

class Machine : public serial::win::PortSource {
public:
    std::vector<PortDevice> present;
    std::vector<serial::win::SerialCommEntry> map;
    bool devices(std::vector<PortDevice>& out) const override {
        out = present;
        return true;
    }
    std::vector<serial::win::SerialCommEntry> serial_comm() const override { return map; }
};

PortDevice ftdi() {
    PortDevice d;
    d.port_name = "COM12";
    d.friendly_name = "USB Serial Port (COM12)";
    d.description = "USB Serial Port";
    d.bus_product = "FT232R USB UART";
    d.manufacturer = "FTDI";
    d.service = "FTSER2K";
    d.hardware_ids = {"FTDIBUS\\COMPORT&VID_0403&PID_6001"};
    d.instance_id = "FTDIBUS\\VID_0403+PID_6001+A1B2C3A\\0000";
    d.latency_timer = 16;
    return d;
}

PortDevice ch340() {
    PortDevice d;
    d.port_name = "COM3";
    d.friendly_name = "USB-SERIAL CH340 (COM3)";
    d.description = "USB-SERIAL CH340";
    d.bus_product = "USB Serial";
    d.manufacturer = "wch.cn";
    d.service = "CH341SER_A64";
    d.hardware_ids = {"USB\\VID_1A86&PID_7523&REV_0264", "USB\\VID_1A86&PID_7523"};
    d.instance_id = "USB\\VID_1A86&PID_7523\\5&2B3C4D&0&2";  // no serial number of its own
    return d;
}

PortDevice arduino() {
    PortDevice d;
    d.port_name = "COM7";
    d.friendly_name = "Arduino Uno (COM7)";
    d.manufacturer = "Microsoft";
    d.service = "usbser";
    d.hardware_ids = {"USB\\VID_2341&PID_0043&REV_0001"};
    d.instance_id = "USB\\VID_2341&PID_0043\\75330303035351E0A0E1";
    return d;
}

PortDevice onboard() {
    PortDevice d;
    d.port_name = "COM1";
    d.friendly_name = "Communications Port (COM1)";
    d.manufacturer = "(Standard port types)";
    d.service = "Serial";
    d.hardware_ids = {"ACPI\\PNP0501"};
    d.instance_id = "ACPI\\PNP0501\\0";
    return d;
}

DWORD FAILING_WITH = ERROR_ACCESS_DENIED;
HANDLE failing_open(const wchar_t*) {
    SetLastError(FAILING_WITH);
    return INVALID_HANDLE_VALUE;
}

class ComPorts : public ::testing::Test {
protected:
    void SetUp() override {
        machine.present = {onboard(), ftdi(), ch340(), arduino()};
        machine.map = {{"\\Device\\Serial0", "COM1"},
                       {"\\Device\\VCP0", "COM12"},
                       {"\\Device\\com0com10", "COM20"}};  // a virtual port SetupAPI lists not
        serial::win::set_port_source(&machine);
        serial::win::set_opener(failing_open);
    }
    void TearDown() override {
        serial::win::set_port_source(nullptr);
        serial::win::set_opener(nullptr);
    }
    Machine machine;
};

TEST_F(ComPorts, AreListedUsbAdaptersFirstWithWhatTheySayOfThemselves) {
    std::vector<serial::PortInfo> ports = serial::list_this_machines_ports();
    std::vector<std::string> names;
    for (const serial::PortInfo& p : ports) names.push_back(p.device);
    EXPECT_EQ(names, (std::vector<std::string>{"COM3", "COM7", "COM12", "COM1", "COM20"}));

    struct Want {
        const char* summary;
        const char* serial;
    } want[] = {
        {"USB-SERIAL CH340 (COM3), driver CH341SER_A64, USB 1a86:7523 wch.cn USB Serial", ""},
        {"Arduino Uno (COM7), driver usbser, USB 2341:0043 Microsoft", "75330303035351E0A0E1"},
        {"USB Serial Port (COM12), driver FTSER2K, USB 0403:6001 FTDI FT232R USB UART", "A1B2C3"},
        {"Communications Port (COM1), driver Serial", ""},
        {"driver \\Device\\com0com10", ""},
    };
    for (size_t i = 0; i < ports.size(); ++i) {
        EXPECT_EQ(serial::port_summary(ports[i]), want[i].summary);
        EXPECT_EQ(ports[i].adapter.serial, want[i].serial) << ports[i].device;
    }
    EXPECT_TRUE(ports[2].usb);
    EXPECT_FALSE(ports[3].usb);
}

const serial::CheckLine* find(const serial::CheckReport& r, const std::string& check) {
    for (const serial::CheckLine& l : r.lines)
        if (l.check == check) return &l;
    return nullptr;
}

TEST_F(ComPorts, ACheckNamesAPortInUseAndTheLatencyTimer) {
    serial::CheckReport r = serial::check_this_machines_port("COM12", 9600);
    ASSERT_TRUE(find(r, "path") && find(r, "device") && find(r, "open") &&
                find(r, "latency timer") && find(r, "modem lines"));
    EXPECT_EQ(find(r, "path")->verdict, serial::Verdict::ok);
    EXPECT_EQ(find(r, "device")->finding,
              "USB Serial Port (COM12), driver FTSER2K, USB 0403:6001 FTDI FT232R USB UART, "
              "serial A1B2C3");
    const serial::CheckLine* open = find(r, "open");
    EXPECT_EQ(open->verdict, serial::Verdict::problem);
    EXPECT_EQ(open->finding, "COM12 is in use by another program (Windows does not say which)");
    EXPECT_NE(open->fix.find("end the program that has it open"), std::string::npos);
    const serial::CheckLine* latency = find(r, "latency timer");
    EXPECT_EQ(latency->verdict, serial::Verdict::ok);
    EXPECT_EQ(latency->finding.rfind("16 ms: ", 0), 0u) << latency->finding;
    EXPECT_NE(latency->finding.find("Device Manager, Ports (COM & LPT), USB Serial Port (COM12), "
                                    "Properties, Port Settings, Advanced, Latency Timer (msec) 1"),
              std::string::npos)
        << latency->finding;
    EXPECT_EQ(find(r, "modem lines")->verdict, serial::Verdict::skipped);
    EXPECT_TRUE(r.in_the_way());

    machine.present[1].latency_timer = 1;
    EXPECT_EQ(find(serial::check_this_machines_port("COM12", 9600), "latency timer")->finding,
              "1 ms");
    EXPECT_EQ(find(serial::check_this_machines_port("COM3", 9600), "latency timer")->verdict,
              serial::Verdict::skipped);  // not FTDI's driver
}

TEST_F(ComPorts, ACheckOfAPortThatIsNotThereNamesThoseThatAre) {
    FAILING_WITH = ERROR_FILE_NOT_FOUND;
    serial::CheckReport r = serial::check_this_machines_port("COM5", 9600);
    FAILING_WITH = ERROR_ACCESS_DENIED;
    const serial::CheckLine* path = find(r, "path");
    ASSERT_TRUE(path);
    EXPECT_EQ(path->verdict, serial::Verdict::problem);
    EXPECT_EQ(path->finding,
              "COM5 is not a port of this computer (there are COM3, COM7, COM12, COM1, COM20)");
    EXPECT_NE(path->fix.find("Device Manager"), std::string::npos);
    EXPECT_EQ(find(r, "device"), nullptr);
    EXPECT_EQ(find(r, "open")->verdict, serial::Verdict::problem);
}

}  // namespace
