// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/radio_fixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/serial.h"
#include "trans/trans.h"

// Runs the radio simulator as a child process and lets the transfer tests read back what it and
// the dialog did. A test may write an image first; starting the radio then waits for the device
// name the child prints, and COM1 is pointed at that name. Trace and image are files in the test's
// directory, while the dialog checks cut their text out of the screens the backend recorded.
// Set-up changes process-wide state (environment, backend, byte time-out).
bool byte_echo_run() {
    const char* setting = std::getenv("QTEDIT_ECHO");
    return setting && std::string(setting) == "byte";
}

Radiosim::Radiosim(const std::vector<std::string>& options, const std::string& dir)
    : trace_(dir + "/trace"), image_(dir + "/radio.img") {
    // The programs are where the build put them, or where QTEDIT_BUILD_DIR says they were
    // copied to (the run of the tests as an unprivileged user).
    const char* build_dir = std::getenv("QTEDIT_BUILD_DIR");
    std::string radiosim =
        std::string(build_dir && *build_dir ? build_dir : QTEDIT_BUILD_DIR) + "/radiosim";
    std::vector<std::string> args = {radiosim, "--trace", trace_, "--image", image_};
    args.insert(args.end(), options.begin(), options.end());
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent's write end must be closed, or the loop below would never see end of file when
    // the child dies without printing a line. A failed execv ends that way: device_ stays empty
    // and the constructor throws.
    close(out[1]);
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') device_ += c;
    close(out[0]);
    if (device_.empty()) throw std::runtime_error("radiosim did not start");
}

Radiosim::~Radiosim() {
    stop();
}

void Radiosim::stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

// Looks at the child before the clock, every 10 ms: a timeout of 0 still looks once, and 25 gives
// up at the fourth look, when waited is 30. False too once the child has been reaped.
bool Radiosim::ended_by_itself(int timeout_ms) {
    for (int waited = 0; pid_ > 0; waited += 10) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // The system may reuse a reaped pid, so stop() must not signal it any more.
            pid_ = -1;
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        if (waited >= timeout_ms) return false;
        usleep(10'000);
    }
    return false;
}

std::string Radiosim::sent() const {
    std::ifstream f(trace_, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

std::vector<uint8_t> Radiosim::image() const {
    std::ifstream f(image_, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

namespace {
std::optional<std::string> saved_state_home;  // XDG_STATE_HOME as the test found it
}  // namespace

void TransferTest::SetUp() {
    ScreenTest::SetUp();
    platform::set_backend(&rec);
    char tmpl[] = "/tmp/qtedit-transfer-XXXXXX";
    dir = mkdtemp(tmpl);
    // What the transfers keep (backups, the log) stays in the test's directory.
    const char* state = std::getenv("XDG_STATE_HOME");
    // Copied because the setenv below may invalidate the pointer; an empty optional means the
    // variable was not set, which differs from set but empty.
    saved_state_home = state ? std::optional<std::string>(state) : std::nullopt;
    setenv("XDG_STATE_HOME", (dir + "/state").c_str(), 1);
    rs232c_close();
    set_chg_buff();  // as the editor's start-up does
    // Short enough to keep the suite fast, long enough for a busy machine's scheduling.
    serial::set_byte_timeout_ms(300);
}

void TransferTest::TearDown() {
    // The radio ends before the directory with its trace and image is removed.
    radio.reset();
    rs232c_close();
    serial::set_modem_reader(nullptr);
    serial::set_byte_timeout_ms(1000);
    unsetenv("QTEDIT_COM1");
    unsetenv("QTEDIT_COM2");
    if (saved_state_home)
        setenv("XDG_STATE_HOME", saved_state_home->c_str(), 1);
    else
        unsetenv("XDG_STATE_HOME");
    std::string cmd = "rm -rf '" + dir + "'";
    (void)!std::system(cmd.c_str());
    ScreenTest::TearDown();
}

void TransferTest::start_radio(std::vector<std::string> options) {
    radio = std::make_unique<Radiosim>(options, dir);
    setenv("QTEDIT_COM1", radio->device().c_str(), 1);
}

// Writes CLONE_SIZE bytes to the same path the Radiosim constructor passes as --image.
void TransferTest::give_radio(const uint8_t* image) {
    std::ofstream f(dir + "/radio.img", std::ios::binary);
    f.write(reinterpret_cast<const char*>(image), CLONE_SIZE);
}

std::string TransferTest::dialog_screen() const {
    for (auto it = rec.shown.rbegin(); it != rec.shown.rend(); ++it)
        if (it->find("[COM") != std::string::npos) return *it;
    return {};
}

std::string TransferTest::dialog_row(int y) const {
    std::string s = dialog_screen();
    // screen_dump: each row is "NN|" + 80 cells + "|\n"
    size_t start = static_cast<size_t>(y - 1) * 85 + 3;
    // Skips 6 cells and takes 68, columns 7 to 74. Without a dialog screen the size test fails and
    // the row is empty.
    return s.size() >= start + 80 ? s.substr(start + 6, 68) : std::string();
}

bool TransferTest::box_shows(const std::string& text) const {
    // The message box has a double frame; its text runs on from one line to the next.
    for (auto it = rec.shown.rbegin(); it != rec.shown.rend(); ++it) {
        std::string inside;
        for (size_t i = 0; i + 85 <= it->size(); i += 85) {
            std::string r = it->substr(i + 3, 80);
            size_t a = r.find('\xBA');
            size_t b = a == std::string::npos ? a : r.find('\xBA', a + 1);
            // Drops the frame and the one cell after it but keeps the padding before the right
            // frame, which separates words when rows are joined.
            if (b != std::string::npos && b > a + 2) inside += r.substr(a + 2, b - a - 2);
        }
        if (inside.find(text) != std::string::npos) return true;
    }
    return false;
}

std::string TransferTest::progress() const {
    std::string r = dialog_row(17);
    size_t end = r.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : r.substr(1, end);
}

std::vector<uint8_t> image_of_tables() {
    std::vector<uint8_t> b(CLONE_SIZE);
    set_clone_buff(b.data());
    return b;
}

std::string block_on_line(char command, const uint8_t* data, int length) {
    std::string s(1, command);
    uint8_t sum = 0;
    for (int i = 0; i < length; ++i) {
        s += static_cast<char>(data[i]);
        sum = static_cast<uint8_t>(sum + data[i]);
    }
    // The command is not summed, and the sum wraps at 256: data FF 02 gives 01, so FE is sent.
    s += static_cast<char>(~sum);
    return s;
}
