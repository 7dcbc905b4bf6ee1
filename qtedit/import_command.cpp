// SPDX-License-Identifier: GPL-3.0-or-later
// qtedit import: a data file built from a CSV channel list, and the settings of another data
// file or the editor's start-up settings.
#include <string>

#include "qtedit/args.h"
#include "qtedit/command.h"
#include "qtedit/csv_files.h"
#include "qtedit/data_files.h"
#include "qtedit/messages.h"
#include "qtedit/model_choice.h"
#include "radio/channel_csv.h"
#include "radio/codec.h"

namespace qtedit {
namespace {

// Builds a data file from two sources: the settings come from a base file or the editor's start-up
// data, the channels from a CSV list. run settles the command line, fills a RadioData, has the
// rows checked against rules drawn from that data, and replaces its channel table only when
// table_to_write yields one. The order matters: the rules depend on the base, so it is decoded
// before the list is parsed, and the output is written last, after every refusal. rows words the
// counts in the closing messages.
std::string rows(size_t n) {
    return std::to_string(n) + (n == 1 ? " row" : " rows");
}

int run(Args& args) {
    // true marks an option that takes a value; --skip-bad is a bare flag.
    if (!args.parse({{"--model", true}, {"--base", true}, {"--skip-bad", false}}))
        return EXIT_USAGE;
    const std::vector<std::string>& ops = args.operands();
    if (ops.size() < 2)
        return usage_error(args.command(), ops.empty()
                                               ? "the CSV list and the data file are missing"
                                               : "the data file is missing");
    if (ops.size() > 2) return usage_error(args.command(), "unexpected argument " + shown(ops[2]));
    const std::string& list = ops[0];
    const std::string& file = ops[1];
    // Only the list may be -, where it means standard input.
    if (file == "-") return usage_error(args.command(), "the data file must be a file, not -");
    Model model;
    // The model is told from the output file, not from the list: "import list.csv site.741" builds
    // a file for the 741.
    if (!model_choice(args, file, model)) return EXIT_USAGE;
    if (same_file(list, file)) return usage_error(args.command(), shown(file) + " is the CSV list itself");
    radio::Family family = model.profile->family;

    // Everything but the channels: the base file's, or the editor's start-up settings.
    radio::RadioData data = radio::initial_data(family);
    if (args.has("--base")) {
        // A base of the other family would give the file another radio's factory and
        // alignment data, which a write with --factory puts into the radio.
        const std::string& base_name = args.value("--base");
        // The check works only when the base's extension names a model; a name such as "site.bak"
        // gives none, and the base is then decoded as the output's family. Families are compared,
        // not numbers, so a base for another model of the same family is accepted.
        std::optional<Model> base_model = model_of_file_name(base_name);
        if (base_model && base_model->profile->family != family)
            return usage_error(args.command(), "the base file " + shown(base_name) + " is for a QT-" +
                                                   base_model->number() + ", " + shown(file) +
                                                   " for a QT-" + model.number());
        radio::Image base{};
        if (int r = read_data_file(args.value("--base"), base)) return r;
        // This replaces the start-up data as a whole, the base's channels included, so channels
        // without a row can stay as they are in the base.
        data = radio::decode(base, family);
    }
    std::string text;
    if (int r = read_list(list, text)) return r;

    // The rules are told separately whether there is a base, as data is filled either way. It
    // matters for the deviation, which is the base's when there is one and otherwise the first
    // row's.
    radio::ChannelRules rules = radio::channel_rules(data, args.has("--base"));
    radio::ChannelImport imported = radio::import_channels(text, rules);
    std::string name = shown(list_name(list, true));
    for (const radio::RowError& e : imported.errors)
        message(e.line == 0 ? name : name + ":" + std::to_string(e.line), e.reason);

    bool skip_bad = args.has("--skip-bad");
    // An empty result means nothing may be written; has_list then tells a list with refused rows
    // from a text that is no channel list at all.
    std::optional<radio::ChannelTable> channels = radio::table_to_write(imported, skip_bad);
    if (!channels) {
        message(shown(file), imported.has_list ? "not written: " + rows(imported.errors.size()) +
                                              " not taken (--skip-bad writes the others)"
                                        : "not written: " + name + " is not a channel list");
        return EXIT_FILE;
    }
    data.channels = *channels;
    // The deviation must go in together with the channels: Mode is judged against it, and without
    // a base it comes from the list, so the start-up value could contradict the rows just taken.
    data.alignment.DEVISL = imported.deviation;
    if (int r = write_data_file(file, radio::encode(data, family))) return r;
    // Errors can remain here when --skip-bad let the other rows through. The status is still
    // EXIT_DONE, so a script learns of the rows left out only from the messages.
    if (!imported.errors.empty())
        message(shown(file), "written; " + rows(imported.errors.size()) + " left out");
    return EXIT_DONE;
}

// The first literal is wrapped in std::string because + cannot join two character arrays; the
// later pieces then append to that string.
const std::string IMPORT_HELP =
    std::string(
        "Builds data file FILE from the CSV channel list CSV (- for standard input):\n"
        "the channels from its rows, every channel without a row as in BASEFILE\n"
        "(memory channels empty) or as the editor starts them; the options, auto\n"
        "dialer, factory and alignment data from BASEFILE, or as the editor starts.\n"
        "Columns are found by name in any order (those of the common open radio\n"
        "programming tools and the ones export adds); others are ignored. Lines\n"
        "beginning with # are comments; comma or tab separated, UTF-8 or UTF-16.\n"
        "Power in watts goes to the nearest level of BASEFILE's rated power (5.0 W\n"
        "without one); PowerLevel, where there, gives the level exactly. Location 40\n"
        "and 41 are CAL and VFO only with those names. Mode FM or NFM is the radio's\n"
        "deviation: BASEFILE's, or the first row's without one.\n"
        "A row is taken only when the radio holds it exactly: every other row (a\n"
        "frequency outside band 3 of the factory data or off the channel raster, a\n"
        "tone not among the 50, a location above 39 or given twice, a Mode that is\n"
        "not the radio's deviation, an unknown duplex ...) is listed with its line\n"
        "and why, and nothing is written.\n"
        "Exit status 0 when written, 2 for a wrong command line, 4 when a file cannot\n"
        "be read or written or a row was not taken.\n"
        "\n"
        "Options:\n") +
    MODEL_HELP +
    "  --base BASEFILE    the data file the settings other than the channels come\n"
    "                     from (and the band the channels must be in, the rated\n"
    "                     power and the deviation); of the same family as FILE\n"
    "  --skip-bad         write the rows that can be taken, leaving the others out\n"
    "                     (they are still listed); exit status 0\n";

}  // namespace

extern const Command IMPORT_COMMAND = {"import",
                                       "[--model M] [--base BASEFILE] [--skip-bad] CSV FILE",
                                       "build a data file from a CSV channel list",
                                       IMPORT_HELP.c_str(),
                                       false,
                                       run};

}  // namespace qtedit
