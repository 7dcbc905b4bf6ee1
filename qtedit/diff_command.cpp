// SPDX-License-Identifier: GPL-3.0-or-later
// qtedit diff: where two data files differ, by name.
#include "qtedit/args.h"
#include "qtedit/command.h"
#include "qtedit/data_files.h"
#include "qtedit/differences.h"
#include "qtedit/messages.h"
#include "qtedit/model_choice.h"

namespace qtedit {
namespace {

// Compares two data files and prints their differences, one line each. The arguments are checked
// first, then the model is settled, and only then are the files read, A before B, so a wrong
// command line is reported without touching either file. The model decides how both images are
// interpreted, and the exit status tells a script whether they differ.
int run(Args& args) {
    if (!args.parse({{"--model", true}, {"--factory", false}, {"--all", false}})) return EXIT_USAGE;
    const std::vector<std::string>& files = args.operands();
    if (files.size() != 2)
        return usage_error(args.command(), files.size() < 2 ? "two data files are needed"
                                                            : "unexpected argument " + shown(files[2]));
    // The first file's extension names the model, else the second's.
    Model model{};
    // False only when --model is absent, A's name tells no model and B's does; then B's name goes
    // to model_choice. When neither name tells one, A's is passed.
    bool named =
        args.has("--model") || model_of_file_name(files[0]) || !model_of_file_name(files[1]);
    if (!model_choice(args, named ? files[0] : files[1], model)) return EXIT_USAGE;
    radio::Image a{}, b{};
    if (int status = read_data_file(files[0], a)) return status;
    if (int status = read_data_file(files[1], b)) return status;
    // The braces fill a ByteListing: with --all each record is listed by its bytes, otherwise the
    // hint ends the line that counts them.
    Differences d =
        differences(a, b, model, args.has("--factory"), {args.has("--all"), "--all lists them"});
    print_differences(d);
    return d.empty() ? EXIT_DONE : EXIT_DIFFERENT;
}

const std::string HELP =
    std::string(
        "Lists where the data files A and B differ, one line a difference on standard\n"
        "output, named as the editor shows the values, A's value first (as qtedit\n"
        "verify names them):\n"
        "  channel 05 Rx Freq.: 435.0000 -> 435.5000\n"
        "\n"
        "Bytes that differ where no value shows it are named by their place in the\n"
        "image; where more than one channel or block holds such bytes, one line counts\n"
        "them (a file and its round trip through a CSV list differ so in every empty\n"
        "channel).\n"
        "\n"
        "  --all      list each of those by its bytes\n"
        "  --factory  also the alignment and factory data\n") +
    MODEL_HELP +
    "                     (of A, else of B)\n"
    "\n"
    "Exit status 0 when they are the same, 1 when they differ, 2 for a wrong command\n"
    "line, 4 when a file cannot be read or is no data file.\n";

}  // namespace

// HELP must stay defined above this: objects in one file are initialized in order, and c_str()
// needs the finished string. The extern gives the const object external linkage, which the table
// in commands.cpp needs.
extern const Command DIFF_COMMAND = {"diff",
                                     "[--all] [--factory] [--model M] A B",
                                     "list where two data files differ, by name",
                                     HELP.c_str(),
                                     false,
                                     run};

}  // namespace qtedit
