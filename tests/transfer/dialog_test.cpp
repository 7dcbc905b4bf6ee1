// SPDX-License-Identifier: GPL-3.0-or-later
// The transfer dialog: its texts, the prompts, cancelling, and a line that cannot be used.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>

#include "editor/helpsys/help_fixture.h"
#include "platform/serial.h"
#include "support/other_program.h"
#include "support/pseudo_terminal.h"
#include "support/radio_fixture.h"
#include "trans/trans.h"
#include "trans/transfer_dialog.h"

namespace {

constexpr char LINE_ERROR[] = "Error in RS232C line. Data transfer unabled.";

speed_t line_speed(const std::string& device);

using Dialog = TransferTest;

TEST_F(Dialog, WriteDialogAtTheFirstPrompt) {
    start_radio();
    EXPECT_THROW(send_clone(0), platform::ScriptExhausted);
    EXPECT_ROW(9, 6, "\xDA\xC4\xC4 Writing the channel data into radio \xC4");
    EXPECT_ROW(9, 58, "[COM1:9600bps]\xC4\xC4\xC4\xBF");
    EXPECT_ROW(10, 7, " Connect one end of the interface cable(LNK-7) to the radio,");
    EXPECT_ROW(11, 7, " the other end to COM port of your PC, and turn on the radio.");
    EXPECT_ROW(12, 7, " Then press the space bar on PC.");
    EXPECT_ROW(21, 6, "\xC0\xC4");
    EXPECT_ROW(25, 1, " F1/Help Info        F2/               ");
    EXPECT_ROW(25, 61, " F4/Cancel          ");
    EXPECT_EQ(attr(8, 10), 0x70);
}

TEST_F(Dialog, ReadDialogAtTheSecondPrompt) {
    start_radio();
    RSSPEED = 1;
    type(key::SPACE);
    EXPECT_THROW(read_clone(), platform::ScriptExhausted);
    EXPECT_ROW(9, 9, " Reading the channel data from radio ");
    EXPECT_ROW(9, 58, "[COM1:2400bps]");
    EXPECT_ROW(14, 7, " Press the space bar again.");
    EXPECT_EQ(radio->sent(), "");
}

// Esc or F4 at either prompt; other keys and F1 (help) on the way change nothing.
struct Cancel {
    const char* name;
    std::vector<uint16_t> keys;
};

class Cancelling : public TransferTest, public ::testing::WithParamInterface<Cancel> {};

TEST_P(Cancelling, SendsNothingAndRestoresTheScreen) {
    start_radio();
    con::screen().cells[12][20].ch = 'Z';
    std::vector<uint8_t> fresh = image_of_tables();
    for (uint16_t k : GetParam().keys) type(k);
    EXPECT_EQ(read_clone(), 1);
    EXPECT_TRUE(script_done());
    for (uint16_t k : GetParam().keys) type(k);
    send_clone(0);
    EXPECT_TRUE(script_done());
    EXPECT_EQ(radio->sent(), "");
    EXPECT_EQ(con::cell_at(21, 13).ch, 'Z');
    EXPECT_EQ(row(9), std::string(80, ' '));
    EXPECT_EQ(image_of_tables(), fresh);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Cancelling,
    ::testing::Values(Cancel{"EscFirst", {key::ESC}}, Cancel{"F4First", {'a', key::F4}},
                      Cancel{"HelpThenEsc", {key::F1, key::ESC, key::ESC}},
                      Cancel{"EscSecond", {key::SPACE, key::ESC}},
                      Cancel{"F4Second", {key::SPACE, key::F1, key::ESC, key::F4}}),
    [](const auto& info) { return std::string(info.param.name); });

// F1 at either prompt opens the help on the direction's own topic; the dialog carries on as
// before when the help closes.
TEST_F(Dialog, F1ShowsTheTopicOfTheDirection) {
    HelpTempDir help;
    std::string file;
    for (const char* topic : {"write_ch_data", "read_ch_data"}) {
        file += std::string("!") + topic + "\r\nTOPIC " + topic + "\r\n";
        for (int i = 0; i < 30; ++i) file += "\r\n";  // the next topic out of sight
    }
    install_help_file(help, file);
    start_radio();
    auto shown = [&](const char* text) {
        for (const std::string& s : rec.shown)
            if (s.find(text) != std::string::npos) return true;
        return false;
    };
    type(key::F1);
    type(key::ESC);
    type(key::ESC);
    EXPECT_EQ(send_clone(0), 1);
    EXPECT_TRUE(shown("TOPIC write_ch_data"));
    EXPECT_FALSE(shown("TOPIC read_ch_data"));

    rec.shown.clear();
    type(key::SPACE);
    type(key::F1);
    type(key::ESC);
    type(key::SPACE);
    type(key::ENTER);
    EXPECT_EQ(read_clone(), 0);
    EXPECT_TRUE(script_done());
    EXPECT_TRUE(shown("TOPIC read_ch_data"));
    EXPECT_FALSE(shown("TOPIC write_ch_data"));
    EXPECT_FALSE(box_shows("Data under the current programming not saved."));
    HELP_TABLES = {};
}

int no_dsr(int, int* bits) {
    *bits = TIOCM_CTS;
    return 0;
}

TEST_F(Dialog, DsrMissingIsALineErrorAtOnce) {
    start_radio();
    serial::set_modem_reader(no_dsr);
    type(key::SPACE);
    type(key::ENTER);
    send_clone(0);
    EXPECT_TRUE(script_done());
    EXPECT_TRUE(box_shows(LINE_ERROR));
    EXPECT_EQ(radio->sent(), "");
}

TEST_F(Dialog, PortThatCannotBeOpenedIsNamedWithTheReason) {
    setenv("QTEDIT_COM1", (dir + "/no-such-port").c_str(), 1);
    type(key::SPACE);
    type(key::ENTER);
    EXPECT_EQ(read_clone(), 1);
    EXPECT_TRUE(box_shows(LINE_ERROR));
    std::string why = dir + "/no-such-port: No such file or directory";
    EXPECT_NE(dialog_screen().find(why), std::string::npos) << dialog_screen();
}

// The reason with its hint takes two lines; the second begins at a word.
TEST_F(Dialog, LongOpenErrorGoesOnToTheNextLineBetweenWords) {
    std::string port = dir + "/no-such-device";  // one line would end inside "directory"
    setenv("QTEDIT_COM1", port.c_str(), 1);
    type(key::SPACE);
    type(key::ENTER);
    EXPECT_EQ(read_clone(), 1);
    std::string why = port +
                      ": No such file or directory (is the cable plugged in? check the port's "
                      "device path)";
    ASSERT_GT(why.size(), 67u);
    auto trimmed = [](std::string s) { return s.erase(s.find_last_not_of(' ') + 1); };
    std::string first = trimmed(dialog_row(19)), second = trimmed(dialog_row(20));
    ASSERT_FALSE(second.empty()) << dialog_screen();
    EXPECT_EQ(first.substr(1) + " " + second.substr(1), why) << dialog_screen();
}

// A device path too long for the window gives way in its middle; the hint is shown whole.
TEST_F(Dialog, LongDevicePathIsShortenedAndTheHintKept) {
    std::string port = dir + "/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3D4-if00-port0";
    setenv("QTEDIT_COM1", port.c_str(), 1);
    type(key::SPACE);
    type(key::ENTER);
    EXPECT_EQ(read_clone(), 1);
    std::string lines = dialog_row(19) + dialog_row(20);
    EXPECT_NE(lines.find("(is the cable plugged in? check the port's device path)"),
              std::string::npos)
        << dialog_screen();
    EXPECT_NE(lines.find("...ART_A1B2C3D4-if00-port0: No such file or"), std::string::npos)
        << dialog_screen();
}

// Another program holds the port: the window names it, by the name and pid the process table
// gives, and says what to do, as qtedit check does.
TEST_F(Dialog, PortHeldByAnotherProgramNamesItAndWhatToDo) {
    const struct {
        OtherProgram::Takes takes;
        const char* name;
        const char* hint;  // after "<name> (pid <pid>) has it "
    } cases[] = {
        {OtherProgram::the_lock, "qtedit",
         "for a transfer: let the transfer finish, or end that "
         "program)"},
        {OtherProgram::the_lock, "portholder", "locked: end that program (kill PID))"},
        {OtherProgram::exclusive_mode, "screen", "open for itself: end that program (kill PID))"},
    };
    for (const auto& c : cases) {
        PseudoTerminal line;  // nothing behind it
        OtherProgram holder(line.device, line.master, c.takes, c.name);
        ASSERT_TRUE(holder.started);
        setenv("QTEDIT_COM1", line.device.c_str(), 1);
        type(key::SPACE);
        type(key::ENTER);
        EXPECT_EQ(send_clone(0), 1);
        EXPECT_TRUE(box_shows(LINE_ERROR));
        std::string pid = std::to_string(holder.pid), hint = c.hint;
        if (size_t at = hint.find("PID"); at != std::string::npos) hint.replace(at, 3, pid);
        std::string why = line.device + ": Device or resource busy (" + c.name + " (pid " + pid +
                          ") has it " + hint;
        std::string shown;  // the one or two lines, each after its leading blank
        for (int y : {19, 20}) {
            std::string r = dialog_row(y);
            r.erase(r.find_last_not_of(' ') + 1);
            if (!r.empty()) shown += (shown.empty() ? "" : " ") + r.substr(1);
        }
        EXPECT_EQ(shown, why) << dialog_screen();
        rs232c_close();
    }
}

// Between its transfers the editor keeps the line open but lets it go: another program may
// take it, and change its settings; the editor's next transfer takes it back as it was.
TEST_F(Dialog, TheLineIsTheEditorsOnlyForATransfer) {
    start_radio();
    auto write_radio = [this] {
        type(key::SPACE);
        type(key::SPACE);
        type(key::ENTER);
        return send_clone(0);
    };
    ASSERT_EQ(write_radio(), 0);
    // Open still (the editor's descriptor), but neither locked nor exclusive.
    int fd = open(radio->device().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0) << "another program opens the line";
    int exclusive = -1;
    ASSERT_EQ(ioctl(fd, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0) << "and may lock it";
    ASSERT_EQ(flock(fd, LOCK_UN), 0);
    termios tio{};
    ASSERT_EQ(tcgetattr(fd, &tio), 0);
    cfsetospeed(&tio, B2400);
    ASSERT_EQ(tcsetattr(fd, TCSANOW, &tio), 0);
    close(fd);

    rec.shown.clear();
    EXPECT_EQ(write_radio(), 0) << dialog_screen();
    EXPECT_EQ(line_speed(radio->device()), B9600);
    EXPECT_EQ(radio->sent().size() % 2, 0u);
}

// A program that reads the line without the lock takes the radio's bytes: the line error names
// it under its message.
TEST_F(Dialog, ALineErrorNamesAProgramThatHasThePortOpen) {
    PseudoTerminal line;  // nothing echoes: the first byte is a line error
    OtherProgram reader(line.device, line.master, OtherProgram::nothing, "portreader");
    ASSERT_TRUE(reader.started);
    setenv("QTEDIT_COM1", line.device.c_str(), 1);
    type(key::SPACE);
    type(key::SPACE);
    type(key::ENTER);
    EXPECT_EQ(send_clone(0), 1);
    EXPECT_TRUE(box_shows(LINE_ERROR));
    EXPECT_TRUE(
        box_shows("The port is also open in portreader (pid " + std::to_string(reader.pid) + ")."))
        << dialog_screen();
}

// An adapter plugged in again, a simulated radio started again: the name (a link, as the
// names in /dev/serial/by-id are) leads to another line, and the one the editor kept open is
// dead. The next transfer opens the new one.
TEST_F(Dialog, DeviceGoneBetweenTransfersIsOpenedAgain) {
    const std::string link = dir + "/line";
    auto under_the_name = [&] {
        start_radio({"--link", link});
        setenv("QTEDIT_COM1", link.c_str(), 1);
    };
    auto transfer = [&](int16_t (*run)()) {
        type(key::SPACE);
        type(key::SPACE);
        type(key::ENTER);
        return run();
    };
    under_the_name();
    ASSERT_EQ(transfer([] { return send_clone(0); }), 0);
    radio.reset();
    under_the_name();
    EXPECT_EQ(transfer(read_clone), 0) << dialog_screen();
    EXPECT_EQ(radio->sent().substr(0, 16), std::string(GETMODELCMD) + "R");
}

TEST_F(Dialog, PortStaysOpenBetweenTransfers) {
    start_radio();
    for (int i = 0; i < 2; ++i) {
        type(key::SPACE);
        type(key::SPACE);
        type(key::ENTER);
        send_clone(0);
        EXPECT_TRUE(box_shows(
            "Data output complete. Channel data has now been transfered. Please turn off the "
            "radio."));
    }
    EXPECT_EQ(radio->sent().size() % 2, 0u);
}

}  // namespace

namespace {

// The speed the port is set to, read through the driver's own descriptor: while it holds the
// line in exclusive mode nobody else may open it, and the test is nobody else.
speed_t line_speed(const std::string& device) {
    char target[4096];
    for (int fd = 3; fd < 1024; ++fd) {
        std::string link = "/proc/self/fd/" + std::to_string(fd);
        ssize_t n = readlink(link.c_str(), target, sizeof target);
        if (n <= 0 || std::string(target, static_cast<size_t>(n)) != device) continue;
        termios tio{};
        if (tcgetattr(fd, &tio) == 0) return cfgetospeed(&tio);
    }
    return B0;
}

TEST_F(Dialog, PortOpenedAgainWhenTheSpeedChanges) {
    start_radio();
    for (int16_t speed : {0, 1, 0}) {
        RSSPEED = speed;
        type(key::SPACE);
        type(key::SPACE);
        type(key::ENTER);
        EXPECT_EQ(send_clone(0), 0);
        EXPECT_EQ(line_speed(radio->device()), speed == 0 ? B9600 : B2400);
    }
}

}  // namespace
