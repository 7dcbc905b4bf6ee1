// SPDX-License-Identifier: GPL-3.0-or-later
// qtedit write: a data file's image into the radio, byte for byte as stored; read back and
// compared with --verify; radio after radio with --repeat.
#include <cctype>
#include <cstdio>
#include <iostream>
#include <string>

#include "qtedit/args.h"
#include "qtedit/command.h"
#include "qtedit/data_files.h"
#include "qtedit/differences.h"
#include "qtedit/messages.h"
#include "qtedit/model_choice.h"
#include "qtedit/next_radio.h"
#include "qtedit/port_options.h"
#include "qtedit/progress_bar.h"
#include "qtedit/radio_transfer.h"

namespace qtedit {
namespace {

// Writes one data file's image into one radio or a series of them, and can read each back to
// compare. run() fills a Job from the arguments and the file once; program_radio() then takes it
// as const, so each radio of a series gets the same bytes. What happened comes back as an Outcome,
// from which run() prints the differences and derives the exit status. With --repeat, next_radio()
// decides between radios whether to go on, and worse() folds the statuses into one.
struct Job {
    TransferSetup setup;
    radio::Image image{};
    radio::WriteMode mode = radio::WriteMode::channels;
    bool verify = false;
    Model model{};
};

// What became of one radio.
struct Outcome {
    // Is EXIT_DONE, EXIT_LINE from a failed transfer, or EXIT_DIFFERENT after a comparison.
    int status = EXIT_DONE;
    std::string line;  // for the line of --repeat: "written", "written and verified" ...
    // Filled only when a read-back was compared.
    Differences differences;
};

// Runs the write and, if asked, the read-back for one radio, logging each transfer as its own
// entry. It returns at the first failed transfer, so a radio is read back only after a complete
// write.
Outcome program_radio(const Job& job) {
    const TransferSetup& setup = job.setup;
    bool factory = job.mode == radio::WriteMode::with_factory;
    TransferDone done = write_to_radio(setup, job.image, job.mode);
    log_transfer(setup, factory ? "write-factory" : "write", done);
    if (done.status != EXIT_DONE) return {done.status, "not written: " + done.result, {}};
    if (!setup.quiet)
        message(shown(setup.file), "written to " + shown(setup.port.device) + " (" + summary(done) + ")");
    if (!job.verify) return {EXIT_DONE, "written", {}};

    radio::Image back{};
    TransferDone read = read_from_radio(setup, back, "reading back from");
    if (read.status != EXIT_DONE) {
        log_transfer(setup, "verify", read);
        // The write has already succeeded and been logged by now, so the text says that the radio
        // was written even though the status is a failure.
        return {read.status, "written, not verified: " + read.result, {}};
    }
    Outcome o;
    // Takes the same factory choice as the write, so that the comparison matches what was sent.
    o.differences = differences(job.image, back, job.model, factory);
    log_transfer(setup, "verify", read, count_of(o.differences));
    std::string serial = read.serial.empty() ? "" : ", radio " + read.serial;
    if (o.differences.empty()) {
        o.line = "written and verified" + serial;
    } else {
        o.status = EXIT_DIFFERENT;
        // Ends in a colon because run() prints the differences right below this line.
        o.line = "written" + serial + ", but it holds " + count_of(o.differences) + ":";
    }
    if (!setup.quiet)
        message(shown(setup.file), o.differences.empty()
                                ? "verified: the radio holds what was written"
                                : "the radio read back holds " + count_of(o.differences));
    return o;
}

// A line failure outweighs a difference, which outweighs success.
int worse(int a, int b) {
    // Every status other than these two ranks highest. On equal ranks the earlier one, a, is kept:
    // EXIT_LINE followed by EXIT_DIFFERENT stays EXIT_LINE.
    auto rank = [](int s) { return s == EXIT_DONE ? 0 : s == EXIT_DIFFERENT ? 1 : 2; };
    return rank(b) > rank(a) ? b : a;
}

}  // namespace

// Sorts one typed line into go on, stop or ask again, ignoring case and surrounding blanks. A line
// with nothing but blanks counts as a plain Enter.
RepeatAnswer repeat_answer(const std::string& line) {
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return RepeatAnswer::next;
    // A character that is not blank is known to exist here, so the second search cannot fail. For
    // " q\r" both searches give 1, and the length 1 - 1 + 1 leaves "q".
    std::string word = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
    // tolower is undefined for negative values, which a plain char may have for bytes above 127,
    // hence the cast to unsigned char first.
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word == "q" || word == "quit") return RepeatAnswer::stop;
    return RepeatAnswer::unclear;
}

namespace {

// Asks for the next radio on standard error and reads the answer from standard input, again
// until it is Enter (true) or q (false); false at the end of the input too.
bool next_radio() {
    const char* question = "connect the next radio and press Enter, q to stop: ";
    for (;;) {
        std::fprintf(stderr, "%s", question);
        std::fflush(stderr);
        std::string answer;
        // A last line without a newline still counts as an answer; getline fails only when there
        // was nothing left to read.
        bool got = static_cast<bool>(std::getline(std::cin, answer));
        // A terminal has shown the Enter; from elsewhere the answer leaves the line open.
        if (!got || !stdin_is_terminal()) std::fprintf(stderr, "\n");
        if (!got) return false;
        switch (repeat_answer(answer)) {
            case RepeatAnswer::next:
                return true;
            case RepeatAnswer::stop:
                return false;
            case RepeatAnswer::unclear:
                question = "Enter for the next radio, q to stop: ";
                // Leaves the switch only, so the loop asks again with the shorter question.
                break;
        }
    }
}

int run(Args& args) {
    if (!args.parse(with_port_options({{"--factory", false},
                                       {"--verify", false},
                                       {"--repeat", false},
                                       {"--model", true},
                                       {"--quiet", false},
                                       ECHO_OPTION})))
        return EXIT_USAGE;
    Job job;
    if (!one_data_file(args, job.setup.file)) return EXIT_USAGE;
    if (!port_choice(args, job.setup.port)) return EXIT_USAGE;
    if (!echo_choice(args, job.setup.echo)) return EXIT_USAGE;
    job.setup.quiet = args.has("--quiet");
    job.verify = args.has("--verify");
    job.mode = args.has("--factory") ? radio::WriteMode::with_factory : radio::WriteMode::channels;
    // The model names the differences of --verify; without it, only the backups' names.
    if (job.verify || args.has("--model")) {
        // Without --verify the model is not needed to write, so a missing one is an error only
        // when a comparison or --model asks for it.
        if (!model_choice(args, job.setup.file, job.model)) return EXIT_USAGE;
        job.setup.ext = job.model.number();
    } else if (std::optional<Model> m = model_of_file_name(job.setup.file)) {
        // job.model keeps its initial value here, which is enough because program_radio() uses it
        // only when verifying.
        job.setup.ext = m->number();
    }
    // The file is read once, before any radio is touched; changing it during a series has no
    // effect on the radios still to come.
    if (int status = read_data_file(job.setup.file, job.image)) return status;

    if (!args.has("--repeat")) {
        // A single radio's o.line is not printed; the messages and the exit status tell the
        // result.
        Outcome o = program_radio(job);
        print_differences(o.differences);
        return o.status;
    }
    // The first radio is written without a question, and a failed one does not end the series.
    int status = EXIT_DONE, radios = 0, failed = 0;
    do {
        Outcome o = program_radio(job);
        ++radios;
        // Differences are not counted as failures. One good radio, one that differs and one line
        // error give "3 radios, 1 failed" and the status EXIT_LINE.
        if (o.status == EXIT_LINE) ++failed;
        // Printed even with --quiet, which silences messages but not the results on standard
        // output.
        std::printf("radio %d: %s\n", radios, terminal_safe(o.line).c_str());
        print_differences(o.differences, "  ");
        // Standard output may be buffered when it is a pipe or a file; flushing brings this
        // radio's result out before the wait for an answer.
        std::fflush(stdout);
        status = worse(status, o.status);
    } while (next_radio());
    if (!job.setup.quiet)
        message(shown(job.setup.file), std::to_string(radios) + (radios == 1 ? " radio, " : " radios, ") +
                                    std::to_string(failed) + " failed");
    return status;
}

// Has to be initialized before HELP, which is built from it.
const platform::StateDirWords BACKUPS = backups_words();

const std::string HELP =
    std::string(
        "Writes the image of the data file FILE into the radio byte for byte as\n"
        "stored: the options, the 42 channels and the 9 dialer memories, as the\n"
        "editors' Write CH Data does. Put the radio in clone mode first; no key is\n"
        "needed.\n"
        "\n"
        "  --factory  also the alignment and factory data, first (as F2 on the\n"
        "             editor's factory screen)\n"
        "  --verify   read the radio back afterwards and compare what was written;\n"
        "             differences are listed as by qtedit verify\n"
        "  --repeat   after each radio, ask for the next one (\"connect the next radio\n"
        "             and press Enter, q to stop\", answered on standard input: Enter\n"
        "             goes on, q or quit stops, anything else is asked again), and\n"
        "             print a line per radio on standard output\n") +
    MODEL_HELP + "  --quiet    no ready line, progress or result line on standard error\n" +
    ECHO_HELP +
    "\n"
    "The image read back by --verify is also kept as a backup, in\n" +
    BACKUPS.as_set + " (" + BACKUPS.by_default +
    ").\n"
    "Exit status 0, 1 when --verify found a difference, 2 for a wrong command line,\n"
    "3 when the port or a radio fails, 4 when FILE cannot be read. With --repeat,\n"
    "the worst of all radios.\n";

}  // namespace

// Keeps HELP's character pointer, so it must be defined after HELP.
extern const Command WRITE_COMMAND = {"write",
                                      "[OPTION...] FILE",
                                      "write a data file into a radio (or one radio after another)",
                                      HELP.c_str(),
                                      true,
                                      run};

}  // namespace qtedit
