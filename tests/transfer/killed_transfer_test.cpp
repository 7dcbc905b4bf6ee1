// SPDX-License-Identifier: GPL-3.0-or-later
// Transfers of qtedit killed outright (kill -9, the OOM killer, a crash) against radiosim: the
// program can give nothing back, and the simulated radio recovers as a radio and its line do:
// the exclusive mode the program left goes once no program has the line, a half-received
// block ends after the radio's own time-out, and the next run succeeds, as any user.
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "radio/codec.h"
#include "radio/data_file.h"
#include "support/other_program.h"
#include "support/radio_fixture.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

// Generous: the radio looks at its line twice a second, and the machine may be busy.
constexpr int LINE_GIVEN_BACK_WITHIN_MS = 10000;
constexpr int TRANSFER_UNDER_WAY_WITHIN_MS = 20000;

std::string qtedit_path() {
    const char* dir = std::getenv("QTEDIT_BUILD_DIR");
    return std::string(dir && *dir ? dir : QTEDIT_BUILD_DIR) + "/qtedit";
}

std::string data_file(uint8_t mark) {
    radio::RadioData d = radio::initial_data(radio::Family::uhf);
    d.channels[4].delete_ = 0;
    d.channels[4].rxfq = 440000000 + mark * 12500;
    d.channels[4].txfq = d.channels[4].rxfq;
    radio::DataFile f = radio::encode_data_file(radio::encode(d, radio::Family::uhf));
    return std::string(f.begin(), f.end());
}

// Whether the line is in the exclusive mode, as the next program finds it: an open refused as
// busy, or (root's open passes the mode) the mode asked for.
bool exclusive(const std::string& device) {
    int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return errno == EBUSY;
    int on = 1;
    bool asked = ioctl(fd, TIOCGEXCL, &on) == 0;
    close(fd);
    return !asked || on != 0;
}

// Waits until the line is out of the exclusive mode; false when it stays in it.
bool given_back(const std::string& device) {
    for (int waited = 0; waited < LINE_GIVEN_BACK_WITHIN_MS; waited += 20) {
        if (!exclusive(device)) return true;
        usleep(20'000);
    }
    return false;
}

class KilledTransfer : public ::testing::Test {
protected:
    void start_radio(std::vector<std::string> options = {}) {
        radio = std::make_unique<Radiosim>(options, dir.path());
    }
    ProgramRun qtedit(const std::string& command, const std::string& file) {
        return run_program({qtedit_path(), command, "--quiet", "--port", radio->device(), file},
                           dir.path());
    }
    // Bytes the PC has sent the radio so far.
    size_t sent() const {
        std::error_code e;
        auto n = std::filesystem::file_size(dir / "trace", e);
        return e ? 0 : static_cast<size_t>(n);
    }
    // Starts `qtedit COMMAND FILE` (taking the echoes as `echo` says) and kills it outright once
    // the PC has sent `bytes` more; true when it was killed in the middle of its transfer, false
    // when it had ended.
    bool kill_midway(const std::string& command, const std::string& file, size_t bytes,
                     const char* echo) {
        size_t until = sent() + bytes;
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            int null = open("/dev/null", O_RDWR);
            dup2(null, 1);
            dup2(null, 2);
            if (chdir(dir.path().c_str()) != 0) _exit(126);
            setenv("HOME", dir.path().c_str(), 1);
            setenv("XDG_STATE_HOME", (dir / ".local/state").c_str(), 1);
            setenv("QTEDIT_ECHO", echo, 1);
            std::string q = qtedit_path(), port = radio->device();
            execl(q.c_str(), "qtedit", command.c_str(), "--quiet", "--port", port.c_str(),
                  file.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int waited = 0; sent() < until && waited < TRANSFER_UNDER_WAY_WITHIN_MS; ++waited)
            usleep(1000);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    TempDir dir;
    std::unique_ptr<Radiosim> radio;
};

}  // namespace

// A read killed part-way, and a write killed inside a block, again and again: each next run
// succeeds.
TEST_F(KilledTransfer, TheNextRunSucceeds) {
    dir.write("site.741", data_file(1));
    start_radio();
    struct Round {
        const char* command;
        const char* file;
        size_t bytes;  // how much the PC sends before it is killed
        const char* echo;
    };
    // A read: the query (15), R, the identity (5), then a Y for each block. A write: the query,
    // the options (18), channels of 34 bytes each, here killed 10 bytes into one; a PC that
    // sends a byte at a time is killed inside the block, one that sends blocks whole mostly
    // between them.
    std::vector<Round> rounds = {{"read", "copy.741", 15 + 1 + 5 + 12, "block"}};
    for (size_t n = 0; n < 5; ++n)
        rounds.push_back(
            {"write", "site.741", 15 + 18 + 34 * (1 + 4 * n) + 10, n % 2 ? "block" : "byte"});
    for (const Round& r : rounds) {
        // The line is fast: on a busy machine the kill may come only after the end. That run
        // is no test; the next one is.
        bool killed = false;
        for (int attempt = 0; attempt < 5 && !killed; ++attempt)
            killed = kill_midway(r.command, r.file, r.bytes, r.echo);
        ASSERT_TRUE(killed) << r.command << " always ended before it could be killed";
        ASSERT_TRUE(given_back(radio->device())) << "the line stays reserved";
        ProgramRun next = qtedit(r.command, r.file);
        EXPECT_EQ(next.status, 0) << r.command << " killed after " << r.bytes << " bytes ("
                                  << r.echo << "): " << next.err;
    }
    EXPECT_EQ(dir.read("copy.741").size(), size_t{1694});
}

// An editor between its transfers keeps the line open, so that the line is never let go of
// when the killed program's descriptor goes: the mode goes all the same, as the editor takes
// nothing from anybody, and the next run succeeds.
TEST_F(KilledTransfer, TheModeGoesThoughAnIdleEditorKeepsTheLineOpen) {
    start_radio();
    OtherProgram editor(radio->device(), -1, OtherProgram::nothing, "qt74x");
    ASSERT_TRUE(editor.started);
    bool killed = false;
    for (int attempt = 0; attempt < 5 && !killed; ++attempt)
        killed = kill_midway("read", "copy.741", 15 + 1 + 5 + 12, "block");
    ASSERT_TRUE(killed) << "the read always ended before it could be killed";
    ASSERT_TRUE(given_back(radio->device())) << "the line stays reserved";
    ProgramRun next = qtedit("read", "copy.741");
    EXPECT_EQ(next.status, 0) << next.err;
}

// The mode stays while the program that set it has the line, however long it sits there, and
// goes once it is killed.
TEST_F(KilledTransfer, TheModeStaysWhileItsProgramHasTheLine) {
    start_radio();
    {
        // A descriptor of the test's own, opened before the mode is on and closed while it is,
        // makes the radio look as any user (later opens are refused but root's, and a refused
        // open closes nothing).
        int mine = open(radio->device().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(mine, 0);
        OtherProgram holder(radio->device(), mine, OtherProgram::exclusive_mode, "qtedit");
        ASSERT_TRUE(holder.started);
        close(mine);  // the holder has let go of its copy
        // The radio has looked a few times (it looks after every close of the line, and at
        // most twice a second).
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(exclusive(radio->device()));
            usleep(400'000);
        }
        EXPECT_TRUE(exclusive(radio->device()));
    }  // killed outright
    EXPECT_TRUE(given_back(radio->device()));
}

// A PC that stopped in the middle of an exchange, and a PC that starts over at once: the
// radio gives up what it waited for after its own time-out, in time for the next PC's second
// identity query at the latest.
TEST_F(KilledTransfer, AHalfExchangeEndsAfterTheRadiosTimeOut) {
    dir.write("site.741", data_file(2));
    struct Case {
        const char* left;     // where the PC stopped
        const char* command;  // what the next PC does, with this file
        const char* file;
        std::string bytes;   // what the PC sent after the identity exchange
        std::string answer;  // what the radio said to it
    };
    const Case cases[] = {
        // A channel block's command and 12 of its 33 bytes: the query that comes next fills it
        // no further than 27, so both of the next PC's queries would go into it.
        {"inside a block", "write", "site.741", "4" + std::string(12, '\x00'), ""},
        // A read request, answered with the radio's request for the PC's identity: the next
        // PC's query would be taken for that identity, and its "R" for a new read request.
        {"before its identity", "read", "copy.741", "R", "0"},
    };
    for (const Case& c : cases) {
        start_radio();
        int fd = open(radio->device().c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(fd, 0);
        termios tio{};
        tcgetattr(fd, &tio);
        cfmakeraw(&tio);
        tio.c_cc[VMIN] = 0;
        tio.c_cc[VTIME] = 50;  // a read gives up after 5 s
        tcsetattr(fd, TCSANOW, &tio);
        auto send = [&](const std::string& bytes, const std::string& answer) {
            ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
            std::string got;
            for (char ch; got.size() < bytes.size() + answer.size() && read(fd, &ch, 1) == 1;)
                got += ch;
            EXPECT_EQ(got, bytes + answer) << "the cable's echo, then the radio's answer";
        };
        send("ARE YOU READY ?", "RI618");
        send(c.bytes, c.answer);
        close(fd);
        ProgramRun r = qtedit(c.command, c.file);
        EXPECT_EQ(r.status, 0) << "a PC stopped " << c.left << ", the next " << c.command << ": "
                               << r.err;
    }
}

// --serial: the number in the default image, which a read finds in the backup's name.
TEST_F(KilledTransfer, TheSerialNumberOfTheDefaultImage) {
    start_radio({"--serial", "654321"});
    ProgramRun r = qtedit("read", "copy.741");
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> backups = files_in(dir / ".local/state/qtedit/backups");
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_TRUE(backups[0].ends_with("-654321.741")) << backups[0];
}
