// SPDX-License-Identifier: GPL-3.0-or-later
// qtedit: the radios and their data files from the command line. The dispatcher: the
// overall options, then the subcommand named first, with the rest of the line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/process.h"
#include "qtedit/args.h"
#include "qtedit/command.h"
#include "qtedit/messages.h"
#include "qtedit/port_options.h"
#include "qtedit/radio_transfer.h"

namespace qtedit {
namespace {

void print_help() {
    const platform::StateDirWords backups = backups_words();
    std::printf(
        "Usage: qtedit COMMAND [OPTION...] [ARGUMENT...]\n"
        "       qtedit COMMAND --help\n"
        "The Corvane QT-740/741 and QT-340/341 radios and their channel data files\n"
        "from the command line, beside the editors qt74x and qt34x.\n"
        "\n"
        "Commands:\n");
    for (const Command* c : commands()) std::printf("  %-9s %s\n", c->name, c->summary);
    std::printf(
        "\n"
        "Options:\n"
        "  --help     this text (COMMAND --help: the command's own)\n"
        "  --version  the version\n"
        "\n"
        "Exit status: 0 done, 1 differences found, 2 a wrong command line, 3 the radio\n"
        "or the serial line (also: check found something in the way), 4 a file.\n"
        "\n"
        "Environment: QTEDIT_COM1, QTEDIT_COM2: the devices of COM1 and COM2;\n"
        "QTEDIT_ECHO: block or byte, how transfers take the cable's echoes (--echo).\n"
        "\n"
        "Files: every image read from a radio (by read, verify, write --verify and the\n"
        "editors' Read CH Data) is kept in %s, by default\n"
        "%s, as YYYYMMDD-HHMMSS-SERIAL.MODEL, never\n"
        "overwritten; every transfer adds a line to transfers.log beside it.\n",
        backups.as_set.c_str(), backups.by_default.c_str());
}

void print_command_help(const Command& c) {
    std::string usage = c.port_options ? std::string(" [PORT OPTIONS]") : std::string();
    if (*c.usage) usage += std::string(" ") + c.usage;
    std::printf("Usage: qtedit %s%s\n%s", c.name, usage.c_str(), c.help);
    if (c.port_options) std::printf("\n%s", port_help().c_str());
}

// Names must match in full; nullptr tells the caller to report an unknown command.
const Command* find_command(const std::string& name) {
    for (const Command* c : commands())
        if (name == c->name) return c;
    return nullptr;
}

// Looks at the words before the command parses them, so help is given even when the rest of the
// line is wrong. Words after -- are not looked at: import -- --help goes on to run the command.
bool asks_for_help(const std::vector<std::string>& words) {
    for (const std::string& w : words) {
        if (w == "--") return false;
        if (w == "--help" || w == "-h") return true;
    }
    return false;
}

// The command line's work, whatever it wrote to standard output still in its buffer.
int dispatch(const std::vector<std::string>& words) {
    if (words.empty()) return usage_error("", "a command is missing");
    const std::string& first = words[0];
    if (first == "--help" || first == "-h") {
        print_help();
        return EXIT_DONE;
    }
    if (first == "--version") {
        std::printf("qtedit %s\n", QTEDIT_VERSION);
        return EXIT_DONE;
    }
    if (first == "help") {
        if (words.size() < 2) {
            print_help();
            return EXIT_DONE;
        }
        const Command* c = find_command(words[1]);
        if (!c) return usage_error("", "unknown command " + shown(words[1]));
        print_command_help(*c);
        return EXIT_DONE;
    }
    if (first[0] == '-') return usage_error("", "unknown option " + shown(first));
    const Command* c = find_command(first);
    if (!c) return usage_error("", "unknown command " + shown(first));
    std::vector<std::string> rest(words.begin() + 1, words.end());
    if (asks_for_help(rest)) {
        print_command_help(*c);
        return EXIT_DONE;
    }
    Args args(c->name, rest);
    return c->run(args);
}

}  // namespace

int main(int argc, char** argv) {
    platform::binary_standard_streams();  // a dump is the same bytes on every system
    // A file on a drive with no disk in it is an error of the command's, never a system dialog.
    platform::fail_critical_errors();
    int status = dispatch(std::vector<std::string>(argv + 1, argv + argc));
    // Results that could not be written (a full disk, a closed pipe) are not results: every
    // command's, the help's and the version's alike.
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        message("standard output", errno ? std::strerror(errno) : "write error");
        if (status == EXIT_DONE || status == EXIT_DIFFERENT) status = EXIT_FILE;
    }
    return status;
}

}  // namespace qtedit

// The language wants main in the global namespace, so this one only forwards.
int main(int argc, char** argv) {
    return qtedit::main(argc, argv);
}
