// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtedit/radio_transfer.h"

#include <csignal>
#include <cstdio>
#include <ctime>
#include <set>
#include <utility>

#include "platform/process.h"
#include "platform/serial.h"
#include "qtedit/command.h"
#include "qtedit/data_files.h"
#include "qtedit/messages.h"
#include "qtedit/progress_bar.h"
#include "radio/port_line.h"
#include "radio/protocol.h"
#include "radio/result_text.h"
#include "radio/transfer_record.h"

namespace qtedit {

platform::StateDirWords backups_words() {
    return platform::state_dir_words("qtedit/backups");
}

namespace {

// What a line error was, from how the last byte failed.
std::string line_error(serial::Status last) {
    switch (last) {
        case serial::Status::gone:
            return "line error: the line went away (the device was unplugged or hung up)";
        case serial::Status::receive_error:
            return "line error: a byte came damaged (a framing or parity error)";
        default:
            return "line error: a byte sent did not come back within " +
                   std::to_string(serial::byte_timeout_ms()) +
                   " ms (the cable echoes every byte: is it plugged in?)";
    }
}

TransferDone failed(const std::string& device, const std::string& reason) {
    message(shown(device), reason);
    TransferDone d;
    d.status = EXIT_LINE;
    d.result = reason;
    return d;
}

// A transfer ended from outside (Ctrl-C, a hang-up, SIGTERM, a crash) runs no destructors: the
// device would stay in exclusive mode and keep every later open out but root's. The last words
// give it back and end the bar's line; then the end takes its course as it would have.
volatile std::sig_atomic_t BAR_SHOWN = 0;

void end_from_outside() {
    serial::give_back_now();
    if (BAR_SHOWN) platform::write_error_now("\n");
}

void catch_ends_from_outside() {
    BAR_SHOWN = stderr_is_terminal();
    platform::on_end_from_outside(end_from_outside);
}

// Opens the port as the editors open it for a transfer; false after the message.
bool open_port(const TransferSetup& setup, serial::Port& port, TransferDone& done) {
    const std::string& device = setup.port.device;
    catch_ends_from_outside();
    if (!port.open(device, setup.port.baud)) {
        // The port's reason begins with the device itself.
        std::string why = port.error();
        if (why.compare(0, device.size() + 2, device + ": ") == 0)
            why = why.substr(device.size() + 2);
        done = failed(device, "cannot open: " + why);
        return false;
    }
    port.discard_input();  // what came before the transfer is not the radio's answer
    port.raise_dtr_rts();
    int dsr = port.dsr();
    if (dsr != 1) {
        done = failed(device, dsr == 0 ? "no radio: DSR is missing (is the radio on, and the "
                                         "cable plugged in?)"
                                       : line_error(serial::Status::gone));
        return false;
    }
    return true;
}

void ready_line(const TransferSetup& setup, const char* verb) {
    if (setup.quiet) return;
    std::fprintf(stderr, "put the radio in clone mode; %s %s ...\n", verb,
                 shown(setup.port.device).c_str());
}

TransferDone ended(const TransferSetup& setup, const radio::Result& r, const radio::PortLine& line,
                   const ProgressBar& bar) {
    TransferDone d;
    d.blocks = r.accepted;
    d.seconds = bar.seconds();
    if (r.ok()) {
        d.result = "ok";
        return d;
    }
    std::string why = r.outcome == radio::Outcome::line_error ? line_error(line.last_failure())
                                                              : radio::describe(r);
    // A program that reads the line without taking the lock (a cat left running, a modem
    // manager probing) takes the radio's bytes: the failure is its doing.
    std::string others = serial::programs_in_the_way(setup.port.device);
    if (!others.empty() && r.outcome != radio::Outcome::cancelled)
        why += "; the port is also open in " + others;
    TransferDone f = failed(setup.port.device, why);
    f.blocks = d.blocks;
    f.seconds = d.seconds;
    return f;
}

}  // namespace

TransferDone read_from_radio(const TransferSetup& setup, radio::Image& image, const char* verb) {
    image.fill(0);  // what the radio does not send stays 0, as in the editors
    serial::Port port;
    TransferDone done;
    if (!open_port(setup, port, done)) return done;
    ready_line(setup, verb);
    radio::PortLine line(port);
    line.echo_way = setup.echo;
    ProgressBar bar(static_cast<int>(radio::image_plan().size()),
                    !setup.quiet && stderr_is_terminal());
    // The radio may send a block more than once: which of them came, each once.
    std::set<std::pair<int, int>> taken;
    auto progress = [&](const radio::Event& e) {
        if (e.step == radio::Step::taken) taken.insert({e.block.command, e.block.record});
        return bar(e);
    };
    radio::Result r = radio::read_radio(line, image, progress);
    bar.clear();
    done = ended(setup, r, line, bar);
    done.distinct = static_cast<int>(taken.size());
    if (done.status != EXIT_DONE) return done;
    done.serial = radio::radio_serial(image);
    radio::Kept kept = radio::keep_backup(image, setup.ext, std::time(nullptr));
    if (kept.path.empty()) message("backup", "not kept: " + kept.error);
    done.backup = kept.path;
    return done;
}

TransferDone write_to_radio(const TransferSetup& setup, const radio::Image& image,
                            radio::WriteMode mode) {
    serial::Port port;
    TransferDone done;
    if (!open_port(setup, port, done)) return done;
    ready_line(setup, "writing to");
    radio::PortLine line(port);
    line.echo_way = setup.echo;
    ProgressBar bar(static_cast<int>(radio::write_plan(mode).size()),
                    !setup.quiet && stderr_is_terminal());
    radio::Result r = radio::write_radio(line, image, mode, std::ref(bar));
    bar.clear();
    return ended(setup, r, line, bar);
}

void log_transfer(const TransferSetup& setup, const char* direction, const TransferDone& done,
                  const std::string& result) {
    radio::TransferEntry e;
    e.when = std::time(nullptr);
    e.program = "qtedit";
    e.device = setup.port.device;
    e.direction = direction;
    e.file = setup.file.empty() ? "" : absolute_path(setup.file);
    e.serial = done.serial;
    e.result = result.empty() ? done.result : result;
    e.backup = done.backup;
    std::string error = radio::log_transfer(e);
    if (!error.empty()) message("transfer log", "no line written: " + error);
}

std::string summary(const TransferDone& done) {
    char text[64];
    std::snprintf(text, sizeof text, "%d %s, %.1f s", done.blocks,
                  done.blocks == 1 ? "block" : "blocks", done.seconds);
    return text + (done.serial.empty() ? std::string() : ", radio " + done.serial);
}

}  // namespace qtedit
