// SPDX-License-Identifier: GPL-3.0-or-later
// radiosim: a simulated radio in clone mode behind its interface cable, on a pseudo-terminal,
// for trying the editor without a radio and for the transfer tests.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "line.h"
#include "line_release.h"
#include "memory_image.h"
#include "radio.h"
#include "radio/version.h"

namespace {

// The handler does no more than set this flag, in a type a signal handler may write; the main loop
// sees it and does the cleaning up in ordinary code.
volatile sig_atomic_t STOP = 0;
void on_signal(int) {
    STOP = 1;
}

constexpr int IDLE_POLL_MS = 500;
constexpr int LAST_BYTES_WAIT_MS = 3000;  // for the PC to take the last bytes before the end

// The name it was started by: radiosim in the build, qtedit-radiosim when installed.
const char* PROGRAM = "radiosim";

// Follows the line "usage: PROGRAM [options]".
const char USAGE[] =
    "A simulated radio (identity %s) on a pseudo-terminal. Prints the device path;\n"
    "start the editor with QTEDIT_COM1=<path>. The cable echoes every byte the PC\n"
    "sends.\n"
    "\n"
    "  --link PATH          also make PATH a symbolic link to the device\n"
    "  --image FILE         keep the radio's memory in FILE (created with the default\n"
    "                       image when missing; written after every block the PC\n"
    "                       writes)\n"
    "  --family uhf|vhf     the default image's family (uhf)\n"
    "  --serial N           the default image's serial number (0 to 999999)\n"
    "  --pace               send and take bytes at the line speed, one after another\n"
    "                       (a byte of the PC and its echo: one byte time together)\n"
    "  --baud 9600|2400     the line speed for --pace (9600)\n"
    "  --latency MS         a USB adapter: what goes to the PC (echoes, the radio's\n"
    "                       bytes) is held and passed up every MS milliseconds, or\n"
    "                       at once when 62 bytes are waiting (a full USB packet);\n"
    "                       --pace stays the wire's byte time (0: at once)\n"
    "  --trace FILE         write every byte the PC sends to FILE\n"
    "  --trace-out FILE     write every byte sent to the PC (echoes included) to FILE\n"
    "  --once               end after the first transfer that reached its end (\"Q\"),\n"
    "                       once the PC has taken the last byte\n"
    "faults:\n"
    "  --wrong-id           answer the identity query with RI718\n"
    "  --short-id           answer the identity query with RI6\n"
    "  --refuse N           answer the first N written blocks with N\n"
    "  --bad-checksum K     read: send block K (0 = first) once with a wrong checksum\n"
    "  --bad-label          read: label the first channel block 00 40\n"
    "  --order ORDER        read: normal, reverse, or repeat (some blocks twice)\n"
    "  --early-q N          read: send Q after N blocks\n"
    "  --no-read            do not answer the read request R\n"
    "  --no-id-request      read: start with a block, without asking for the identity\n"
    "  --no-echo            the cable echoes nothing\n"
    "  --lose-echo K        the echo of the PC's byte K (0 = first) never comes\n"
    "  --wrong-echo K       the echo of the PC's byte K comes back changed\n"
    "  --silent-after N     after N bytes to the PC (echoes included), nothing more\n"
    "  --hangup-after N     after N bytes from the PC, cut the line and end\n"
    "  --help               this text\n"
    "  --version            the program's name and version\n"
    "It ends on SIGINT, SIGTERM or SIGHUP (or with --once), taking its link away.\n";

void print_usage(std::FILE* to) {
    std::fprintf(to, "usage: %s [options]\n", PROGRAM);
    // USAGE is itself the format and takes one argument, the identity; a literal percent sign
    // added to the text would have to be doubled.
    std::fprintf(to, USAGE, radio::IDENTITY);
}

// Called while the options are read, before the terminal or the link exists, so exiting on the
// spot leaves nothing behind.
[[noreturn]] void usage_error(const char* what) {
    std::fprintf(stderr, "%s: %s\n", PROGRAM, what);
    print_usage(stderr);
    std::exit(2);
}

long number(const char* s) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    // Refuses an empty string, trailing characters ("12x" stops at the x) and negative values, so
    // the -1 that means "off" in the options cannot be typed in.
    if (!*s || *end || v < 0) usage_error("a number was expected");
    return v;
}

// True while `link` is still our link: another radiosim may have taken the name since.
bool points_to(const std::string& link, const std::string& target) {
    char buf[4096];
    ssize_t n = readlink(link.c_str(), buf, sizeof buf);
    // readlink adds no terminating zero, so the string is built from the count. A missing link, or
    // a name that is no link, gives -1 and counts as not ours.
    return n >= 0 && std::string(buf, static_cast<size_t>(n)) == target;
}

// The radio on its line until it is told to stop (or, with `once`, its first transfer has
// ended): every byte the PC sends goes to the radio; a radio waiting in vain for the PC gives
// up after its own time (a PC killed in the middle of a block); while nothing comes, the
// exclusive mode of a program killed on the line is given back.
void run(radiosim::Line& line, radiosim::Radio& radio, const bool& ended, bool once) {
    using Clock = std::chrono::steady_clock;
    radiosim::LineRelease release(line.device(), line.own_end());
    auto last_byte = Clock::now();
    auto since_last_byte = [&] {
        return static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - last_byte)
                .count());
    };
    while (!STOP && !(once && ended)) {
        int patience = radio.patience_ms();
        int wait = IDLE_POLL_MS;
        if (patience >= 0) wait = std::clamp(patience - since_last_byte(), 0, IDLE_POLL_MS);
        uint8_t b;
        bool cut = false;
        if (line.receive(b, wait, cut)) {
            last_byte = Clock::now();
            radio.receive(b);
            continue;
        }
        if (cut) break;
        if (patience >= 0 && since_last_byte() >= patience) radio.time_out();
        release.look();
    }
}

}  // namespace

int main(int argc, char** argv) {
    radiosim::Faults faults;
    radiosim::LineOptions line_options;
    std::string link, image_file;
    radio::Family family = radio::Family::uhf;
    long serial = -1;  // the default image's own
    bool once = false;
    if (argc > 0 && argv[0][0] != '\0') {
        const char* slash = std::strrchr(argv[0], '/');
        PROGRAM = slash ? slash + 1 : argv[0];
    }
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) usage_error(("missing value for " + a).c_str());
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            print_usage(stdout);
            return 0;
        } else if (a == "--version") {
            std::printf("%s %s\n", PROGRAM, VERSION_NUMBER);
            return 0;
        } else if (a == "--link") {
            link = value();
        } else if (a == "--image") {
            image_file = value();
        } else if (a == "--family") {
            std::string f = value();
            if (f == "uhf")
                family = radio::Family::uhf;
            else if (f == "vhf")
                family = radio::Family::vhf;
            else
                usage_error("--family is uhf or vhf");
        } else if (a == "--serial") {
            serial = number(value());
            if (serial > 999999) usage_error("--serial is a number of up to six digits");
        } else if (a == "--pace") {
            line_options.pace = true;
        } else if (a == "--baud") {
            line_options.baud = static_cast<int>(number(value()));
            if (line_options.baud != 9600 && line_options.baud != 2400)
                usage_error("--baud is 9600 or 2400");
        } else if (a == "--latency") {
            long ms = number(value());
            if (ms > 60000) usage_error("--latency is at most 60000 ms");
            line_options.latency_ms = static_cast<int>(ms);
        } else if (a == "--trace") {
            line_options.trace = value();
        } else if (a == "--trace-out") {
            line_options.trace_out = value();
        } else if (a == "--once") {
            once = true;
        } else if (a == "--wrong-id") {
            faults.wrong_identity = true;
        } else if (a == "--short-id") {
            faults.short_identity = true;
        } else if (a == "--refuse") {
            faults.refuse_blocks = static_cast<int>(number(value()));
        } else if (a == "--bad-checksum") {
            faults.bad_checksum_block = static_cast<int>(number(value()));
        } else if (a == "--bad-label") {
            faults.bad_label = true;
        } else if (a == "--order") {
            std::string o = value();
            if (o == "normal")
                faults.order = radiosim::Faults::Order::normal;
            else if (o == "reverse")
                faults.order = radiosim::Faults::Order::reverse;
            else if (o == "repeat")
                faults.order = radiosim::Faults::Order::repeat;
            else
                usage_error("--order is normal, reverse or repeat");
        } else if (a == "--early-q") {
            faults.early_q = static_cast<int>(number(value()));
        } else if (a == "--no-read") {
            faults.no_read = true;
        } else if (a == "--no-id-request") {
            faults.no_id_request = true;
        } else if (a == "--no-echo") {
            line_options.no_echo = true;
        } else if (a == "--lose-echo") {
            line_options.lose_echo = number(value());
        } else if (a == "--wrong-echo") {
            line_options.wrong_echo = number(value());
        } else if (a == "--silent-after") {
            line_options.silent_after = number(value());
        } else if (a == "--hangup-after") {
            line_options.hangup_after = number(value());
        } else {
            usage_error(("unknown option " + a).c_str());
        }
    }

    static radio::Image image;
    if (!image_file.empty() && access(image_file.c_str(), F_OK) == 0) {
        std::string why;
        if (!radiosim::load_image(image_file, image, why)) {
            std::fprintf(stderr, "%s: %s\n", PROGRAM, why.c_str());
            return 1;
        }
    } else {
        image = radiosim::default_image(family, static_cast<int32_t>(serial));
        if (!image_file.empty() && !radiosim::save_image(image_file, image)) {
            std::fprintf(stderr, "%s: %s: %s\n", PROGRAM, image_file.c_str(), std::strerror(errno));
            return 1;
        }
    }

    radiosim::Line line(line_options);
    std::string why;
    if (!line.open(why)) {
        std::fprintf(stderr, "%s: %s\n", PROGRAM, why.c_str());
        return 1;
    }
    if (!link.empty()) {
        struct stat st {};
        if (lstat(link.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) unlink(link.c_str());
        if (symlink(line.device().c_str(), link.c_str()) != 0) {
            std::fprintf(stderr, "%s: %s: %s\n", PROGRAM, link.c_str(), std::strerror(errno));
            return 1;
        }
    }
    // The handlers go in before the device path is told: whoever starts radiosim may stop it
    // as soon as it has read the path, and the link must still be taken away then.
    struct sigaction sa {};
    sa.sa_handler = on_signal;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);

    std::printf("%s\n", line.device().c_str());
    std::fflush(stdout);

    bool ended = false;
    radiosim::Radio radio(image, faults, [&](uint8_t b) { line.send(b); });
    bool told_unsaved = false;  // a file that cannot be written is told of once
    radio.on_stored = [&] {
        if (image_file.empty() || radiosim::save_image(image_file, image) || told_unsaved) return;
        std::fprintf(stderr, "%s: %s: %s\n", PROGRAM, image_file.c_str(), std::strerror(errno));
        told_unsaved = true;
    };
    radio.on_end = [&] { ended = true; };

    run(line, radio, ended, once);
    // The last bytes (the echo of the PC's "Q", or the radio's own) must reach the PC before
    // the line goes down with this program.
    if (once && ended) line.wait_taken(LAST_BYTES_WAIT_MS);
    if (!link.empty() && points_to(link, line.device())) unlink(link.c_str());
    return 0;
}
