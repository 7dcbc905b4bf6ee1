// SPDX-License-Identifier: GPL-3.0-or-later
// The entry point of the editor: the memory check, the command line, the start-up sequence up
// to the channel screen's main loop, and the orderly end of the program.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cedit/cedit.h"
#include "helpsys/helpsys.h"
#include "ibmpcsys/ibmpcsys.h"
#include "platform/com_ports.h"
#include "platform/files.h"
#include "platform/help_words.h"
#include "platform/locations.h"
#include "platform/paths.h"
#include "trans/trans.h"

namespace {

// What the start found and the end puts back.
struct StartState {
    con::text_info oldtext;
};
StartState START;

void copy_text(char* dest, size_t size, const char* src) {
    std::snprintf(dest, size, "%s", src);
}

void set_default_name() {
    const FamilyProfile& p = profile();
    EDITNAME = QT740SW == 1 ? p.first_file : p.second_file;
}

// A switch is written with "/" or "-" in front; on Unix an absolute path with a directory in
// it ("/a/b") is a file name all the same.
constexpr char SWITCH_CHAR = '/';
bool is_switch(const char* arg) {
    if (arg[0] == '-') return true;
    return arg[0] == SWITCH_CHAR && !platform::switch_names_a_file(arg);
}

// The data file named on the command line: of several, the one nearest the start counts.
const char* file_argument(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] != '\0' && !is_switch(argv[i])) return argv[i];  // "" names nothing
    return nullptr;
}

// Every test that matches takes effect.
void read_switch(const char* s) {
    const FamilyProfile& p = profile();
    if (std::strcmp(s, "WORKBAY") == 0) EXTEND = 1;
    if (std::strcmp(s, p.first_switch) == 0) QT740SW = 1;
    if (std::strcmp(s, p.second_switch) == 0) QT740SW = 0;
    int letter = std::toupper(static_cast<unsigned char>(s[0]));
    if (letter == 'C') {
        if (s[1] == '1') RSCOMPORT = 0;
        if (s[1] == '2') RSCOMPORT = 1;
    }
    if (letter == 'S') {
        if (s[1] == '9') RSSPEED = 0;
        if (s[1] == '2') RSSPEED = 1;
    }
}

// Kept to 80 columns; the help file's directories are those the lookup really uses.
void print_usage(const char* argv0) {
    const FamilyProfile& p = profile();
    std::printf(
        "Usage: %s [switch ...] [file]\n"
        "The channel data editor for the %s and %s transceivers, %s.\n"
        "\n"
        "Switches, written with \"/\" or \"-\" in front (of two that set the same thing, the\n"
        "one nearer the start counts):\n"
        "  /%s          program the %s\n"
        "  /%s          program the %s (the default)\n"
        "  /WORKBAY      factory mode (always the %s)\n"
        "  /C1, /C2      serial port COM1 (the default) or COM2\n"
        "  /S9, /S2      serial speed 9600 bps (the default) or 2400 bps\n"
        "  file          the channel data file to load at start (default %s)%s\n"
        "  --help        this text\n"
        "  --version     the program's name and version\n"
        "\n"
        "Settings (environment):\n"
        "  QTEDIT_COM1   the device of COM1 (default %s)\n"
        "  QTEDIT_COM2   the device of COM2 (default %s)\n"
        "  QTEDIT_PRN    the printer: a file each job is appended to, or |command to\n"
        "                pipe each job to %s\n"
        "  QTEDIT_PRN_TIMEOUT  seconds a print job may take before it is ended (30)\n"
        "  QTEDIT_ECHO   byte: in a transfer, each byte waits for its echo before the\n"
        "                next goes (for a radio or adapter that needs it); block, the\n"
        "                default: each block goes whole, then its echoes are taken\n"
        "\n"
        "Files:\n"
        "  %s     the help file, looked for in the directory the editor starts in,\n"
        "                then in:\n",
        p.program_name, p.first_variant, p.second_variant, VERSION_TEXT, p.first_switch,
        p.first_variant, p.second_switch, p.second_variant, p.second_variant, p.second_file,
        platform::paths_begin_with_switch_char()
            ? ";\n                an argument beginning with \"/\" is a file name when it holds\n"
              "                a further \"/\""
            : "",
        platform::com_default_device(1).c_str(), platform::com_default_device(2).c_str(),
        platform::printer_setting_words().c_str(), p.help_file);
    for (const std::string& dir : help_directories(platform::own_directory(argv0)))
        if (!dir.empty()) std::printf("                  %s\n", dir.c_str());
    std::printf(
        "  *.%s, *.%s  channel data files\n"
        "  FILE.save     unsaved changes, written beside the data file (.save.1,\n"
        "                .save.2 ... when that exists) if %s; in the start or the home"
        " directory when the\n"
        "                data file's directory cannot take it\n"
        "\n"
        "Exit status: 0 after Quit, 1 when the editor cannot start.\n"
        "The manual: %s\n",
        p.first_switch, p.second_switch,
        platform::ended_from_outside_words("\n                ").c_str(),
        platform::manual_words(p.program_name).c_str());
}

}  // namespace

int memory_check(unsigned long free_bytes) {
    if (free_bytes >= MIN_FREE_MEMORY) return 0;
    std::fputs("\n Inadequate memory area! Unable to execute.\n", stdout);
    std::fflush(stdout);
    return 1;
}

int read_switches(int argc, char** argv) {
    for (int i = argc - 1; i >= 1; --i)
        if (is_switch(argv[i])) read_switch(argv[i] + 1);
    // The name is kept whole, in its own bytes: cut or changed, it could name another file.
    const char* file = file_argument(argc, argv);
    if (!file) return START_NO_FILE;
    EDITNAME = file;
    return START_FILE;
}

void program_directory(const char* argv0, char* out, int size) {
    std::string dir = platform::own_directory(argv0);
    if (dir.size() >= static_cast<size_t>(size)) dir.clear();  // too long to keep: none
    copy_text(out, size, dir.c_str());
}

void start_editor(int argc, char** argv) {
    const FamilyProfile& p = profile();
    reset_editor_globals();
    int startload = read_switches(argc, argv);
    if (EXTEND == 1) QT740SW = 0;  // factory mode always works on the second variant
    copy_text(TOP_TITLE, sizeof TOP_TITLE, QT740SW == 1 ? p.first_title : p.second_title);
    if (startload == START_NO_FILE) set_default_name();
    con::gettextinfo(&START.oldtext);
    std::string start_dir = platform::working_directory();
    copy_text(START_CD, sizeof START_CD,
              start_dir.size() < sizeof START_CD ? start_dir.c_str() : "");
    // A disk that is not there fails the call that met it, which says so in its own words.
    platform::fail_critical_errors();

    startup_title();
    start_box();
    init_chdata();
    set_chg_buff();
    if (startload == START_FILE && disk_load(1) != 0) set_default_name();
    program_directory(argc > 0 ? argv[0] : nullptr, CMDEXE_CD, sizeof CMDEXE_CD);

    CURSOR = {};
    dsp_funckey(nor_func_str);
    dsp_com_data();
    edit_title();
    dsp_chall(0);
    set_chg_buff();  // the state after the optional load is what counts as saved
}

void restore_at_end() {
    // When the start directory is gone there is nothing to go back to: the shell keeps its own.
    if (START_CD[0]) platform::set_working_directory(START_CD);
    con::textmode(START.oldtext.currmode);
    con::textattr(START.oldtext.attribute);
    con::clrscr();
    cursor_disp(1);
    discard_typed_keys();  // nothing typed during the run reaches the shell
}

void end_program() {
    restore_at_end();
    close_console();
    std::exit(0);
}

int cedit_main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            print_usage(argv[0]);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", profile().program_name, VERSION_NUMBER);
            return 0;
        }
    }
    if (memory_check(free_memory()) != 0) return 1;
    if (const char* refusal = open_console()) {
        std::fprintf(stderr, "%s: %s\n", profile().program_name, refusal);
        return 1;
    }
    start_editor(argc, argv);
    // From here on there can be changes of the user's: they outlive a hang-up. Before, the
    // change-tracking snapshot is not taken yet, and there is nothing to keep.
    on_forced_end(emergency_save);
    main_loop();
}
