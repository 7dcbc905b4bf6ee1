// SPDX-License-Identifier: GPL-3.0-or-later
// qtedit verify: reads the radio and says by name where it differs from a data file.
#include <cstdio>

#include "qtedit/args.h"
#include "qtedit/command.h"
#include "qtedit/data_files.h"
#include "qtedit/differences.h"
#include "qtedit/messages.h"
#include "qtedit/model_choice.h"
#include "qtedit/port_options.h"
#include "qtedit/radio_transfer.h"

namespace qtedit {
namespace {

// Compares a data file with a radio's present contents and turns the outcome into an exit status.
// The arguments and the file are checked first, then the whole radio is read, the two images are
// compared, and the differences go to standard output while the closing message can be silenced.
// Each transfer that was tried leaves one log entry, whether it failed or not.
int run(Args& args) {
    if (!args.parse(with_port_options({{"--factory", false},
                                       {"--all", false},
                                       {"--model", true},
                                       {"--quiet", false},
                                       ECHO_OPTION})))
        return EXIT_USAGE;
    TransferSetup setup;
    if (!one_data_file(args, setup.file)) return EXIT_USAGE;
    if (!port_choice(args, setup.port)) return EXIT_USAGE;
    if (!echo_choice(args, setup.echo)) return EXIT_USAGE;
    setup.quiet = args.has("--quiet");
    Model model{};
    if (!model_choice(args, setup.file, model)) return EXIT_USAGE;
    setup.ext = model.number();
    radio::Image file{}, radio{};
    // Comes before the port is opened, so a file that cannot be read ends the command without a
    // radio read.
    if (int status = read_data_file(setup.file, file)) return status;

    TransferDone done = read_from_radio(setup, radio);
    if (done.status != EXIT_DONE) {
        log_transfer(setup, "verify", done);
        return done.status;
    }
    // The file's image goes first, which puts its value on the left of each arrow in the output.
    Differences d = differences(file, radio, model, args.has("--factory"),
                                {args.has("--all"), "--all lists them"});
    print_differences(d);
    // The count replaces the transfer's own "ok" in the log, so the entry tells what the
    // comparison found.
    log_transfer(setup, "verify", done, count_of(d));
    if (!setup.quiet)
        message(shown(setup.file), (d.empty() ? "the radio on " + shown(setup.port.device) + " holds the same"
                                       : count_of(d) + " from the radio on " + shown(setup.port.device)) +
                                " (" + summary(done) + ")");
    // A difference has its own status, so a script can tell it from a failed transfer.
    return d.empty() ? EXIT_DONE : EXIT_DIFFERENT;
}

// Must stay above HELP, which copies its text: objects in one source file are initialized from top
// to bottom.
const platform::StateDirWords BACKUPS = backups_words();

const std::string HELP =
    std::string(
        "Reads the radio and compares what a write of FILE sends (the options, the\n"
        "channels, the auto dialer; with --factory the alignment and factory data too)\n"
        "with what the radio holds. Each difference is one line on standard output,\n"
        "named as the editor shows it, the file's value first:\n"
        "  channel 05 Rx Freq.: 435.0000 -> 435.5000\n"
        "  option Tuning step: 5KHz -> 10KHz\n"
        "  dialer M3: 123# -> (empty)\n"
        "A value the model's screens do not show is named with a note; bytes that\n"
        "differ where no value shows it are named by their place in the image, or,\n"
        "where more than one channel or block holds such bytes, counted in one line.\n"
        "\n"
        "  --all      list each of those by its bytes\n"
        "  --factory  also the alignment and factory data (what write --factory sends)\n") +
    MODEL_HELP + "  --quiet    no ready line, progress or result line on standard error\n" +
    ECHO_HELP +
    "\n"
    "The image read is also kept as a backup, in " +
    BACKUPS.as_set + "\n(" + BACKUPS.by_default +
    ").\n"
    "Exit status 0 when the radio holds the same, 1 when it differs, 2 for a wrong\n"
    "command line, 3 when the port or the radio fails, 4 when FILE cannot be read.\n";

}  // namespace

// Holds a pointer into HELP, so HELP has to be built first and must not change afterwards. Without
// extern, a const object at namespace scope would be visible in this file alone.
extern const Command VERIFY_COMMAND = {
    "verify", "[OPTION...] FILE", "compare a radio with a data file, by name", HELP.c_str(), true,
    run};

}  // namespace qtedit
