// SPDX-License-Identifier: GPL-3.0-or-later
// qtedit export: the channel table of a data file as a CSV channel list.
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

// Reads one data file and writes its channel table as a CSV list. The command line is settled
// first: operands, model, then the check that input and output are different files. After that the
// image is read, decoded for the model's family and handed to the CSV writer. A failing step ends
// run at once with its exit status, so write_list is reached only with a fully decoded file.
// EXPORT_COMMAND ties run to its name and help.
int run(Args& args) {
    if (!args.parse({{"--model", true}})) return EXIT_USAGE;
    const std::vector<std::string>& ops = args.operands();
    if (ops.empty()) return usage_error(args.command(), "the data file is missing");
    if (ops.size() > 2) return usage_error(args.command(), "unexpected argument " + shown(ops[2]));
    const std::string& file = ops[0];
    // Without a second operand the list is "-", so "export site.741" and "export site.741 -" do
    // the same.
    std::string list = ops.size() > 1 ? ops[1] : "-";
    Model model;
    if (!model_choice(args, file, model)) return EXIT_USAGE;
    // This must come before any writing: with both names on one file, the CSV text would replace
    // the channel data it was made from.
    if (same_file(file, list))
        return usage_error(args.command(), shown(list) + " is the data file itself");

    radio::Image image{};
    if (int r = read_data_file(file, image)) return r;
    radio::RadioData data = radio::decode(image, model.profile->family);
    // The channel table alone is not enough for the rows: Power is in watts of the rated power and
    // Mode follows the deviation, so list_radio(data) goes along with it.
    return write_list(list, radio::export_channels(data.channels, radio::list_radio(data)));
}

// The help, with what --model says as every command that reads a data file says it.
const std::string EXPORT_HELP =
    std::string(
        "Writes the channel table of data file FILE as a CSV channel list: the header,\n"
        "then one row for each channel in use (Location 0-39, 40 CAL, 41 VFO). The\n"
        "columns are those of the common open radio programming tools (Power in\n"
        "watts of the rated power, Mode FM or NFM by the deviation), then this radio's\n"
        "own (PowerLevel, BusyLockout, BatterySave, PriorityScan, PriorityChannel,\n"
        "PttId, SquelchType, SquelchCode, InhibitedTxFrequency), which keep every\n"
        "setting exactly. Comma separated, CRLF line ends: it opens in a spreadsheet\n"
        "as it is. To standard output when CSV is missing or -; a file is put in place\n"
        "only once it is complete.\n"
        "Exit status 0 when written, 4 when a file cannot be read or written.\n"
        "\n"
        "Options:\n") +
    MODEL_HELP;

}  // namespace

// The help pointer relies on EXPORT_HELP being defined above: objects in one source file are
// initialized in order of definition, and the string is const, so c_str() stays valid.
extern const Command EXPORT_COMMAND = {"export",
                                       "[--model M] FILE [CSV]",
                                       "write the channels of a data file as a CSV channel list",
                                       EXPORT_HELP.c_str(),
                                       false,
                                       run};

}  // namespace qtedit
