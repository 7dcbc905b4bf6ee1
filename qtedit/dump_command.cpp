// SPDX-License-Identifier: GPL-3.0-or-later
// qtedit dump: a data file's printout on standard output, byte for byte what the editor's
// Print CH Data sends after the editor was started with the file on its command line in the
// same directory: the radio layer's pages of the file's values, for the file's model, headed
// by the editor's title and the file's full name.
#include <cstdio>
#include <string>

#include "platform/cp437.h"
#include "platform/printer.h"
#include "qtedit/args.h"
#include "qtedit/command.h"
#include "qtedit/data_files.h"
#include "qtedit/messages.h"
#include "qtedit/model_choice.h"
#include "radio/codec.h"
#include "radio/printout.h"

namespace qtedit {
namespace {

// The two pages as the printer gets them: the screen's characters (the file name) in UTF-8.
std::string printed(const std::string& pages) {
    printer::JobHandle job = printer::open_memory_job();
    printer::write(job.get(), pages.data(), pages.size());
    return printer::take_text(std::move(job));
}

int run(Args& args) {
    if (!args.parse({{"--model", true}})) return EXIT_USAGE;
    std::string path;
    if (!one_data_file(args, path)) return EXIT_USAGE;
    Model model{};
    if (!model_choice(args, path, model)) return EXIT_USAGE;
    radio::Image image{};
    if (int status = read_data_file(path, image)) return status;
    // The printout names the file as the editor's screen shows it.
    const std::string shown = platform::screen_cells(absolute_path(path));
    const radio::RadioData data = radio::decode(image, model.family());
    const std::string text = printed(radio::option_page(data, model, model.title(), shown) +
                                     radio::channel_page(data, model, model.title(), shown));
    std::fwrite(text.data(), 1, text.size(), stdout);
    return EXIT_DONE;
}
const std::string HELP =
    std::string(
        "Writes to standard output the printout of the data file FILE, byte for byte\n"
        "what the editor's Print CH Data sends to the printer after the editor was\n"
        "started with FILE on its command line in the current directory: the option\n"
        "page (and the auto dialer), then the channel page, each ending in a form\n"
        "feed; the File Name line names FILE by its full path, as the editor does.\n"
        "The text is UTF-8, like the editor's printouts.\n"
        "\n") +
    MODEL_HELP +
    "\n"
    "Exit status 0, 2 for a wrong command line, 4 when FILE cannot be read or is no\n"
    "data file.\n";

}  // namespace

extern const Command DUMP_COMMAND = {
    "dump",
    "[--model M] FILE",
    "print a data file as the editor prints it, on standard output",
    HELP.c_str(),
    false,
    run};

}  // namespace qtedit
