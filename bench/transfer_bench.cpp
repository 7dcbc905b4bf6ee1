// SPDX-License-Identifier: GPL-3.0-or-later
// Transfer benchmark: first a table of full writes and reads against radiosim pacing its bytes
// at 9600 bps behind a simulated USB adapter (latency timer 0, 1, 4 and 16 ms), each way of
// taking the cable's echoes (whole blocks, byte at a time), against the wire time. Then a full
// write and a full read against radiosim pacing its bytes at 9600 bps, compared with the wire time
// of every byte that crossed the line (the PC's and the radio's, one byte time each: the cable's
// echo is the PC's own signal, not a byte more) and with a bare echo loop doing the same exchange
// on the same simulated line (the best of three rounds each); and the CPU time of a full write with
// no pacing. Then qtedit read and write, the programs as a user runs them, against the editor's
// transfer on the same paced line, and the CPU time of an unpaced qtedit write, start-up included.
// Built and run by bench/transfer_bench.sh.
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
    // The bytes on the wire: the PC's, and the radio's own (what went to the PC less the
    // echoes of the PC's bytes).
    long pc_bytes() const { return file_size(WORK_DIR + "/in"); }
    long wire_bytes() const { return pc_bytes() + (file_size(WORK_DIR + "/out") - pc_bytes()); }
};

struct Run {
    double elapsed = 0, cpu = 0;
    long bytes = 0;     // on the wire
    long pc_bytes = 0;  // of them the PC's, each with its echo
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
        r.result = write ? send_clone(0) : read_clone();
        r.elapsed = now_s() - t0;
        r.cpu = cpu_s(RUSAGE_SELF) - cpu0;
        r.bytes = radio.wire_bytes();
        r.pc_bytes = radio.pc_bytes();
        if (!term.script_done()) r.result = 1;
    }
    platform::set_backend(nullptr);
    return r;
}

// The floor the machine sets: the same exchange done by a bare loop straight on the port
// (write a byte, block in poll until its echo, read it), without the editor's code or its
// opening wait. Returns the elapsed time.
struct BareLine {
    Radio radio;
    serial::Port port;
    explicit BareLine(const std::vector<std::string>& options) : radio(options) {
        if (!port.open(radio.device, 9600)) std::exit(1);
        // The line as the editor leaves it before its first byte: a wait of the time-out
        // for what the radio might say as it comes up (nothing).
        uint8_t got;
        port.receive(got, serial::byte_timeout_ms());
    }
    uint8_t take() {
        uint8_t got = 0;
        port.receive(got, 1000);
        return got;
    }
    // One of the PC's bytes and its echo, then the radio's answer bytes.
    void exchange(uint8_t b, int answers = 0) {
        port.send(b, 1000);
        take();
        for (int i = 0; i < answers; ++i) take();
    }
    void identity() {
        const char query[] = "ARE YOU READY ?";
        for (int i = 0; i < 15; ++i) exchange(static_cast<uint8_t>(query[i]), i == 14 ? 5 : 0);
    }
};

double bare_write(const std::vector<std::string>& options) {
    reset_editor_globals();
    std::vector<uint8_t> image(CLONE_SIZE);
    set_clone_buff(image.data());
    BareLine line(options);
    double t0 = now_s();
    line.identity();
    auto block = [&](char command, int offset, int length) {
        line.exchange(static_cast<uint8_t>(command));
        uint8_t sum = 0;
        for (int i = 0; i < length; ++i) {
            line.exchange(image[offset + i]);
            sum = static_cast<uint8_t>(sum + image[offset + i]);
        }
        line.exchange(static_cast<uint8_t>(~sum), 1);
    };
    block('3', 0x50, 16);
    for (int i = 0; i < CH_COUNT; ++i) block('4', 0x60 + 32 * i, 32);
    for (int k = 0; k < DIAL_COUNT; ++k) block('5', 0x5A0 + 24 * k, 24);
    line.exchange('Q');
    return now_s() - t0;
}

// The radio leads: "R", then its commands until "Q"; the PC's identity when asked, "Y" to
// every block.
double bare_read(const std::vector<std::string>& options) {
    BareLine line(options);
    double t0 = now_s();
    line.identity();
    line.exchange('R');
    for (uint8_t command = line.take(); command != 'Q'; command = line.take()) {
        if (command == '0') {
            for (const char* p = "RI618"; *p; ++p) line.exchange(static_cast<uint8_t>(*p));
            continue;
        }
        static const int LENGTH[] = {32, 48, 16, 32, 24, 32};
        if (command < '1' || command > '6') return -1;
        for (int i = 0; i <= LENGTH[command - '1']; ++i) line.take();
        line.exchange('Y');
    }
    return now_s() - t0;
}

// qtedit as a user runs it, on the radio's line: its wall time and its CPU time (the whole
// process, from its start to its end).
struct Program {
    double elapsed = 0, cpu = 0, user = 0;
    int status = -1;
};

Program run_qtedit(const std::vector<std::string>& args) {
    char* path = realpath((BUILD_DIR + "/qtedit").c_str(), nullptr);
    if (!path) std::exit(1);
    std::vector<std::string> argv = {path};
    std::free(path);
    argv.insert(argv.end(), args.begin(), args.end());
    double t0 = now_s();
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(WORK_DIR.c_str()) != 0) _exit(126);
        std::vector<char*> p;
        for (auto& a : argv) p.push_back(a.data());
        p.push_back(nullptr);
        execv(p[0], p.data());
        _exit(127);
    }
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    Program r;
    r.elapsed = now_s() - t0;
    r.user = ru.ru_utime.tv_sec + ru.ru_utime.tv_usec / 1e6;
    r.cpu = r.user + ru.ru_stime.tv_sec + ru.ru_stime.tv_usec / 1e6;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A data file of the editor's start-up tables, for qtedit to write.
void make_data_file(const std::string& path) {
    reset_editor_globals();
    uint8_t image[CLONE_SIZE], file[DATA_FILE_SIZE];
    set_clone_buff(image);
    build_data_file(image, file);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(file, 1, sizeof file, f) != sizeof file || std::fclose(f) != 0)
        std::exit(1);
}

Program qtedit_transfer(bool write, const std::vector<std::string>& options) {
    Radio radio(options);
    return run_qtedit({write ? "write" : "read", "--quiet", "--port", radio.device,
                       write ? "bench.741" : "read.741"});
}

void report_qtedit(bool write) {
    constexpr int ROUNDS = 3;
    Run editor;
    Program best;
    for (int round = 0; round < ROUNDS; ++round) {
        Run e = transfer(write, {"--pace"});
        if (round == 0 || (editor.result == 0 && (e.result != 0 || e.elapsed < editor.elapsed)))
            editor = e;
        Program q = qtedit_transfer(write, {"--pace"});
        if (round == 0 || (best.status == 0 && (q.status != 0 || q.elapsed < best.elapsed)))
            best = q;
    }
    std::printf(
        "qtedit %-5s paced: %.3f s (CPU %.1f ms), the editor's %.3f s; qtedit / editor %.4f "
        "(target <= 1) %s\n",
        write ? "write" : "read", best.elapsed, best.cpu * 1000, editor.elapsed,
        best.elapsed / editor.elapsed,
        best.status == 0 && editor.result == 0 && best.elapsed <= editor.elapsed ? "ok" : "MISSED");
}

double wire_s(long bytes) {
    return bytes * 10.0 / 9600.0;
}

std::string ms(int n) {
    return std::to_string(n);
}

// One transfer for the table: the editor's time less the opening's wait, and the wire's.
struct Timed {
    double own = 0, wire = 0;
    bool ok = false;
    double ratio() const { return own / wire; }
};

// The best of two rounds, against the neighbours' load; one for the slow writes byte at a time
// (several seconds each, and their point is how slow they are).
Timed timed(bool write, bool by_byte, int latency_ms) {
    setenv("QTEDIT_ECHO", by_byte ? "byte" : "block", 1);
    Timed best;
    int rounds = write && by_byte && latency_ms >= 4 ? 1 : 2;
    for (int round = 0; round < rounds; ++round) {
        Run r = transfer(write, {"--pace", "--latency", ms(latency_ms)});
        Timed t;
        t.own = r.elapsed - serial::byte_timeout_ms() / 1000.0;
        t.wire = r.bytes * 10.0 / 9600.0;
        t.ok = r.result == 0;
        // A failed round stays the one reported.
        if (round == 0 || (best.ok && (!t.ok || t.own < best.own))) best = t;
    }
    unsetenv("QTEDIT_ECHO");
    return best;
}

// The table of the latencies: each row a latency and a way of echoing, its write and its read
// against the wire. A write with whole blocks is to take at most 1.5 times the wire at 16 ms,
// 1.15 times at 1 ms, and no longer than byte at a time with no latency (the way it was).
void report_latencies() {
    std::printf(
        "write and read against the wire at 9600 bps through a simulated USB adapter (the "
        "opening wait of %.1f s left out):\n",
        serial::byte_timeout_ms() / 1000.0);
    std::printf(
        "latency  echoes           write   wire  ratio  target        read   wire  ratio\n");
    double plain_write = 0;  // byte at a time, no latency: as before
    for (int latency : {0, 1, 4, 16}) {
        Timed block_write{}, byte_write{};
        for (bool by_byte : {false, true}) {
            Timed w = timed(true, by_byte, latency), r = timed(false, by_byte, latency);
            (by_byte ? byte_write : block_write) = w;
            if (by_byte && latency == 0) plain_write = w.own;
            std::string target = "";
            if (!by_byte && latency == 16) target = w.ratio() <= 1.5 ? "<=1.5 ok" : "<=1.5 MISSED";
            if (!by_byte && latency == 1)
                target = w.ratio() <= 1.15 ? "<=1.15 ok" : "<=1.15 MISSED";
            if (!w.ok || !r.ok) target = "FAILED";
            std::printf("%4d ms  %-14s %6.3f %6.3f %6.3f  %-12s %6.3f %6.3f %6.3f\n", latency,
                        by_byte ? "byte at a time" : "whole blocks", w.own, w.wire, w.ratio(),
                        target.c_str(), r.own, r.wire, r.ratio());
            if (by_byte && latency == 0) {
                std::printf(
                    "         whole blocks / byte at a time, no latency: write %.4f "
                    "(target <= 1, no slower than before) %s\n",
                    block_write.own / plain_write,
                    block_write.ok && w.ok && block_write.own <= plain_write * 1.005 ? "ok"
                                                                                 : "MISSED");
            }
        }
        std::printf("         byte at a time / whole blocks: write %.2f times as long\n",
                    byte_write.own / block_write.own);
    }
}

// The editor's time less the opening's receive that waits out its time-out (the radio says
// nothing as it comes up), against the wire time and against the bare loop on the same line.
void report_paced(const char* what, const Run& r, double bare, long bare_bytes) {
    double opening = serial::byte_timeout_ms() / 1000.0;
    double own = r.elapsed - opening;
    double wire = wire_s(r.bytes);
    std::printf(
        "%-6s %5ld bytes on the wire  wire %.3f s  editor %.3f s (%.3f s less the opening "
        "wait)  ratio to wire %.4f\n",
        what, r.bytes, wire, r.elapsed, own, own / wire);
    std::printf(
        "%-6s bare echo loop %.3f s for %ld bytes, ratio to wire %.4f;  editor / bare "
        "%.4f  (target <= 1.02) %s\n",
        "", bare, bare_bytes, bare / wire_s(bare_bytes), own / bare,
        r.result == 0 && bare_bytes == r.bytes && own <= 1.02 * bare ? "ok" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) BUILD_DIR = argv[1];
    char tmpl[] = "/tmp/qtedit-bench-XXXXXX";
    WORK_DIR = mkdtemp(tmpl);
    // The backups and the log of the reads stay with the benchmark's files.
    setenv("XDG_STATE_HOME", (WORK_DIR + "/state").c_str(), 1);

    std::printf("serial time-out %d ms per byte\n", serial::byte_timeout_ms());
    report_latencies();
    std::printf("\nthe editor against a bare echo loop (whole blocks), and qtedit:\n");
    // Each side the best of a few rounds, taken in turns: the machine is shared, and what is
    // measured is what the code costs, not what the neighbours cost.
    constexpr int ROUNDS = 3;
    for (bool write : {true, false}) {
        Run best;
        double bare = 0;
        long bare_bytes = 0;
        for (int round = 0; round < ROUNDS; ++round) {
            Run r = transfer(write, {"--pace"});
            // A failed round stays the one reported.
            if (round == 0 || (best.result == 0 && (r.result != 0 || r.elapsed < best.elapsed)))
                best = r;
            double b = write ? bare_write({"--pace"}) : bare_read({"--pace"});
            if (round == 0 || b < bare) bare = b;
            bare_bytes = file_size(WORK_DIR + "/out");
        }
        report_paced(write ? "write" : "read", best, bare, bare_bytes);
    }

    Run w = transfer(true, {});
    double opening = serial::byte_timeout_ms() / 1000.0;
    long round_trips = w.pc_bytes;
    std::printf(
        "write unpaced: elapsed %.3f s (of it %.3f s the opening wait), editor CPU "
        "%.1f ms for %ld bytes on the line: %.1f us CPU and %.1f us elapsed a byte "
        "and its echo\n",
        w.elapsed, opening, w.cpu * 1000, w.bytes, w.cpu * 1e6 / round_trips,
        (w.elapsed - opening) * 1e6 / round_trips);

    make_data_file(WORK_DIR + "/bench.741");
    report_qtedit(true);
    report_qtedit(false);
    // The floor: the bare loop's CPU for the same exchange on the same line, which is the
    // kernel's (a pseudo-terminal's write and read), whatever program makes it.
    double bare_cpu = 0;
    for (int round = 0; round < 3; ++round) {
        double c0 = cpu_s(RUSAGE_SELF);
        bare_write({});
        double c = cpu_s(RUSAGE_SELF) - c0;
        if (round == 0 || c < bare_cpu) bare_cpu = c;
    }
    Program q;
    for (int round = 0; round < 3; ++round) {
        Program r = qtedit_transfer(true, {});
        if (round == 0 || (q.status == 0 && (r.status != 0 || r.cpu < q.cpu))) q = r;
    }
    std::printf(
        "qtedit write unpaced: elapsed %.3f s (of it %.3f s the opening wait), CPU %.1f ms for "
        "the whole program, %.1f ms of it its own (user), the rest the system's (target < 30 "
        "ms) %s;  the bare echo loop on the same line: CPU %.1f ms\n",
        q.elapsed, opening, q.cpu * 1000, q.user * 1000,
        q.status == 0 && q.cpu < 0.030 ? "ok" : "MISSED", bare_cpu * 1000);

    std::string cmd = "rm -rf '" + WORK_DIR + "'";
    return std::system(cmd.c_str()) == 0 ? 0 : 1;
}
