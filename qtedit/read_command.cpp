// SPDX-License-Identifier: GPL-3.0-or-later
// qtedit read: the radio's image, exactly as received, into a data file.
#include <cstdio>

#include "qtedit/args.h"
#include "qtedit/command.h"
#include "qtedit/data_files.h"
#include "qtedit/messages.h"
#include "qtedit/model_choice.h"
#include "qtedit/port_options.h"
#include "qtedit/radio_transfer.h"
#include "radio/image.h"

namespace qtedit {
namespace {

int run(Args& args) {
    if (!args.parse(with_port_options({{"--model", true}, {"--quiet", false}, ECHO_OPTION})))
        return EXIT_USAGE;
    TransferSetup setup;
    if (!one_data_file(args, setup.file)) return EXIT_USAGE;
    if (!port_choice(args, setup.port)) return EXIT_USAGE;
    if (!echo_choice(args, setup.echo)) return EXIT_USAGE;
    setup.quiet = args.has("--quiet");
    // The model names the backups; a file without the radio's extension takes it from --model.
    Model model{};
    if (args.has("--model")) {
        if (!model_choice(args, setup.file, model)) return EXIT_USAGE;
        setup.ext = model.number();
    } else if (std::optional<Model> m = model_of_file_name(setup.file)) {
        setup.ext = m->number();
    }
    // Known before the radio is read, so that a read is not made for nothing.
    if (int status = check_file_to_write(setup.file)) return status;

    radio::Image image{};
    TransferDone done = read_from_radio(setup, image);
    if (done.status != EXIT_DONE) {
        log_transfer(setup, "read", done);
        return done.status;
    }
    if (int status = write_data_file(setup.file, image)) {
        log_transfer(setup, "read", done, "read, but the file could not be written");
        if (!done.backup.empty()) message(shown(setup.file), "the image read is kept in " + shown(done.backup));
        return status;
    }
    log_transfer(setup, "read", done);
    if (!setup.quiet)
        message(shown(setup.file), "read from " + shown(setup.port.device) + " (" + summary(done) + ")");
    // The radio may end a read early, and that read counts as done, as in the editors; but a
    // file that holds only part of a radio should not pass for a backup of it unnoticed.
    int whole = static_cast<int>(radio::image_plan().size());
    if (done.distinct < whole)
        message(shown(setup.file), "only " + std::to_string(done.distinct) + " of the radio's " +
                                std::to_string(whole) +
                                " blocks came before it ended the read; the rest is 0 in the file");
    return EXIT_DONE;
}

const platform::StateDirWords BACKUPS = backups_words();

const std::string HELP =
    std::string(
        "Reads the radio, as the editors' Read CH Data does, and saves its image\n"
        "exactly as received as the data file FILE (\"RI618\", the 1688 bytes, the\n"
        "checksum). FILE is written only once the whole read has succeeded, and then\n"
        "in one step, replacing a file of that name. Put the radio in clone mode\n"
        "first; no key is needed. A read the radio ends early is saved as it came,\n"
        "with a warning. Whether FILE can be written is known before the radio is read.\n"
        "\n"
        "  --model 740|741|340|341  the radio read, for the backup's name; the default\n"
        "             is FILE's extension (.741, also behind .save or .save.N)\n"
        "  --quiet    no ready line, progress or result line on standard error\n") +
    ECHO_HELP +
    "\n"
    "Every image read is also kept as a backup, in " +
    BACKUPS.as_set + "\n(" + BACKUPS.by_default +
    "), named by the time, the radio's serial number\n"
    "and the model (.dat when neither --model nor FILE's extension names one).\n"
    "Exit status 0, 2 for a wrong command line, 3 when the port or the radio\n"
    "fails, 4 when FILE cannot be written.\n";

}  // namespace

extern const Command READ_COMMAND = {
    "read", "[OPTION...] FILE", "read a radio into a data file", HELP.c_str(), true, run};

}  // namespace qtedit
