// SPDX-License-Identifier: GPL-3.0-or-later
// qtedit dump: a data file's printout on standard output, byte for byte what the editor's
// Print CH Data sends after the editor was started with the file on its command line in the
// same directory. The editor's own start and printouts make it, on a console nobody sees.
#include <cstdio>
#include <string>
#include <vector>

#include "cedit/cedit.h"
#include "cedit/print_text.h"
#include "edit.h"
#include "filesel/filesel.h"
#include "platform/cp437.h"
#include "platform/headless.h"
#include "qtedit/args.h"
#include "qtedit/command.h"
#include "qtedit/data_files.h"
#include "qtedit/messages.h"
#include "qtedit/model_choice.h"
#include "qtedit/offscreen.h"
#include "qtedit/radio_transfer.h"
#include "trans/trans.h"

namespace qtedit {
namespace {

// The editor reads an argument that begins with "-", or with "/" and holds no other "/", as a
// switch: such a file cannot be named on its command line.
bool read_as_switch(const std::string& path) {
    return path[0] == '-' || (path[0] == '/' && path.find('/', 1) == std::string::npos);
}

// The editor started as `qt74x /741 FILE` (the program and switch of the model): its title,
// its tables and the file name it shows, all as its own start-up sets them.
void start_with_file(const Model& model, const std::string& path) {
    std::string program = model.profile->program_name;
    std::string variant = "/" + model.number();
    std::string file = path;
    std::vector<char*> argv = {program.data(), variant.data(), file.data(), nullptr};
    start_editor(3, argv.data());
}

// A name the editor's command line cannot take, or one it would take for a pattern to list:
// the file as Load CH Data loads it once chosen from the list, by its full name.
void start_then_load(const Model& model, const std::string& name, const radio::Image& image) {
    std::string program = model.profile->program_name;
    std::string variant = "/" + model.number();
    std::vector<char*> argv = {program.data(), variant.data(), nullptr};
    start_editor(2, argv.data());
    get_clone_buff(image.data());
    set_chg_buff();
    EDITNAME = name;
}

int run(Args& args) {
    if (!args.parse({{"--model", true}})) return EXIT_USAGE;
    std::string path;
    if (!one_data_file(args, path)) return EXIT_USAGE;
    Model model{};
    if (!model_choice(args, path, model)) return EXIT_USAGE;
    radio::Image image{};
    if (int status = read_data_file(path, image)) return status;
    // The editors hold names in the screen's character set.
    std::string shown;
    if (!platform::cp437_from_utf8(absolute_path(path), shown)) {
        message(path,
                "the editors cannot load a file of this name (it has a character the "
                "screen cannot show)");
        return EXIT_FILE;
    }

    std::string text;
    try {
        Offscreen screen(model);
        std::string name;
        platform::cp437_from_utf8(path, name);
        if (read_as_switch(path) || split_path(name).wildcards)
            start_then_load(model, shown, image);
        else
            start_with_file(model, path);
        text = print_text();
    } catch (const platform::ScriptExhausted&) {
        // The editor stopped to ask the user something: it could not load the file alone.
        message(path, "the editor does not load this file by itself");
        return EXIT_FILE;
    }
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
