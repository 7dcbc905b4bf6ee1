// Transfer benchmark: a full write and a full read against radiosim pacing its bytes at
// 9600 bps, compared with the wire time of every byte that crossed the line; and the CPU time
// of a full write with no pacing. Built and run by bench/transfer_bench.sh.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "edit.h"
#include "ibmpcsys/ibmpcsys.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/serial.h"
#include "trans/trans.h"

namespace {

std::string BUILD_DIR = "build";
std::string WORK_DIR;

double now_s() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

double cpu_s(int who) {
    rusage ru{};
    getrusage(who, &ru);
    return ru.ru_utime.tv_sec + ru.ru_utime.tv_usec / 1e6 + ru.ru_stime.tv_sec +
           ru.ru_stime.tv_usec / 1e6;
}

long file_size(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_size : 0;
}

struct Radio {
    pid_t pid = -1;
    std::string device;
    Radio(const std::vector<std::string>& options) {
        std::vector<std::string> args = {BUILD_DIR + "/radiosim", "--trace", WORK_DIR + "/in",
                                         "--trace-out", WORK_DIR + "/out"};
        args.insert(args.end(), options.begin(), options.end());
        int out[2];
        if (pipe(out) != 0) std::exit(1);
        pid = fork();
        if (pid == 0) {
            dup2(out[1], 1);
            close(out[0]);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') device += c;
        close(out[0]);
        if (device.empty()) {
            std::fprintf(stderr, "radiosim did not start\n");
            std::exit(1);
        }
        setenv("QTEDIT_COM1", device.c_str(), 1);
    }
    ~Radio() {
        kill(pid, SIGTERM);
        int status;
        waitpid(pid, &status, 0);
        rs232c_close();
    }
    long wire_bytes() const { return file_size(WORK_DIR + "/in") + file_size(WORK_DIR + "/out"); }
};

struct Run {
    double elapsed = 0, cpu = 0;
    long bytes = 0;
    int result = 0;
};

// One transfer through the dialog, with the keys a user presses.
Run transfer(bool write, const std::vector<std::string>& options) {
    platform::HeadlessBackend term;
    platform::set_backend(&term);
    kbd::reset();
    reset_editor_globals();
    set_chg_buff();  // as at start-up: nothing unsaved, so a read asks no question
    term.type(key::SPACE);
    term.type(key::SPACE);
    term.type(key::ENTER);
    Run r;
    {
        Radio radio(options);
        double cpu0 = cpu_s(RUSAGE_SELF), t0 = now_s();
        if (write)
            send_clone(0);
        else
            r.result = read_clone();
        r.elapsed = now_s() - t0;
        r.cpu = cpu_s(RUSAGE_SELF) - cpu0;
        r.bytes = radio.wire_bytes();
        if (!term.script_done()) r.result = 1;
    }
    platform::set_backend(nullptr);
    return r;
}

// The floor the machine sets: the same write done by a bare loop straight on the port (write a
// byte, block in poll until its echo, read it), without the editor's code.
double bare_write(const std::vector<std::string>& options) {
    reset_editor_globals();
    std::vector<uint8_t> image(CLONE_SIZE);
    set_clone_buff(image.data());
    Radio radio(options);
    serial::Port port;
    if (!port.open(radio.device, 9600)) std::exit(1);
    auto exchange = [&](uint8_t b, int answers) {
        port.send(b, 1000);
        uint8_t got;
        for (int i = 0; i < 1 + answers; ++i) port.receive(got, 1000);
    };
    double t0 = now_s();
    const char query[] = "ARE YOU READY ?";
    for (int i = 0; i < 15; ++i) exchange(static_cast<uint8_t>(query[i]), i == 14 ? 5 : 0);
    auto block = [&](char command, int offset, int length) {
        exchange(static_cast<uint8_t>(command), 0);
        uint8_t sum = 0;
        for (int i = 0; i < length; ++i) {
            exchange(image[offset + i], 0);
            sum = static_cast<uint8_t>(sum + image[offset + i]);
        }
        exchange(static_cast<uint8_t>(~sum), 1);
    };
    block('3', 0x50, 16);
    for (int i = 0; i < CH_COUNT; ++i) block('4', 0x60 + 32 * i, 32);
    for (int k = 0; k < DIAL_COUNT; ++k) block('5', 0x5A0 + 24 * k, 24);
    exchange('Q', 0);
    return now_s() - t0;
}

void report_paced(const char* what, const Run& r) {
    double wire = r.bytes * 10.0 / 9600.0;
    double opening = serial::byte_timeout_ms() / 1000.0;  // the opening's receive that waits
    double own = r.elapsed - opening;
    std::printf(
        "%-6s %5ld bytes  wire %.3f s  elapsed %.3f s  less opening wait %.3f s  "
        "ratio %.4f  (target <= 1.05) %s\n",
        what, r.bytes, wire, r.elapsed, own, own / wire,
        r.result == 0 && own <= 1.05 * wire ? "ok" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) BUILD_DIR = argv[1];
    char tmpl[] = "/tmp/qtedit-bench-XXXXXX";
    WORK_DIR = mkdtemp(tmpl);

    std::printf("serial time-out %d ms per byte\n", serial::byte_timeout_ms());
    report_paced("write", transfer(true, {"--pace"}));
    report_paced("read", transfer(false, {"--pace"}));
    double bare = bare_write({"--pace"});
    std::printf(
        "bare write loop on the same line: %.3f s, ratio %.4f to the wire time\n", bare,
        bare / (file_size(WORK_DIR + "/in") + file_size(WORK_DIR + "/out")) / (10.0 / 9600.0));

    Run w = transfer(true, {});
    double opening = serial::byte_timeout_ms() / 1000.0;
    long round_trips = w.bytes / 2;  // nearly every byte is one of the PC's and its echo
    std::printf(
        "write unpaced: elapsed %.3f s (of it %.3f s the opening wait), editor CPU "
        "%.1f ms for %ld bytes on the line: %.1f us CPU and %.1f us elapsed a byte "
        "and its echo\n",
        w.elapsed, opening, w.cpu * 1000, w.bytes, w.cpu * 1e6 / round_trips,
        (w.elapsed - opening) * 1e6 / round_trips);
    std::string cmd = "rm -rf '" + WORK_DIR + "'";
    return std::system(cmd.c_str()) == 0 ? 0 : 1;
}
