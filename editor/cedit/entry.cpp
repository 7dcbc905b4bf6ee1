// The entry point of the editor: the memory check, the command line, the start-up sequence up
// to the channel screen's main loop, and the orderly end of the program.
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cedit/cedit.h"
#include "ibmpcsys/ibmpcsys.h"
#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/terminal.h"
#include "trans/trans.h"

#ifndef QTEDIT_HELP_DIR
#define QTEDIT_HELP_DIR "/usr/local/share/qtedit"
#endif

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
    copy_text(EDITNAME, sizeof EDITNAME, QT740SW == 1 ? p.first_file : p.second_file);
}

// A switch is written with "/" or "-" in front. An argument with a further "/" after the
// first is an absolute path, and so a file name.
bool is_switch(const char* arg) {
    if (arg[0] == '-') return true;
    return arg[0] == '/' && std::strchr(arg + 1, '/') == nullptr;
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

void print_usage() {
    const FamilyProfile& p = profile();
    std::printf(
        "Usage: %s [switch ...] [file]\n"
        "The channel data editor for the %s and %s transceivers, %s.\n"
        "\n"
        "Switches, written with \"/\" or \"-\" in front (of two that set the same thing, the\n"
        "one nearer the start counts):\n"
        "  /%s         program the %s\n"
        "  /%s         program the %s (the default)\n"
        "  /WORKBAY     factory mode (always the %s)\n"
        "  /C1, /C2     serial port COM1 (the default) or COM2\n"
        "  /S9, /S2     serial speed 9600 bps (the default) or 2400 bps\n"
        "  file         the channel data file to load at start (default %s); an argument\n"
        "               beginning with \"/\" is a file name when it holds a further \"/\"\n"
        "  --help       this text\n"
        "  --version    the version\n"
        "\n"
        "Settings (environment):\n"
        "  QTEDIT_COM1  the device of COM1 (default /dev/ttyS0)\n"
        "  QTEDIT_COM2  the device of COM2 (default /dev/ttyS1)\n"
        "  QTEDIT_PRN   the printer: a file each job is appended to, or |command to pipe\n"
        "               each job to (for example |lp)\n"
        "  QTEDIT_PRN_TIMEOUT  seconds a print job may take before it is ended (30)\n"
        "\n"
        "Files:\n"
        "  %s    the help file: in the directory the editor starts in, else beside the\n"
        "               program, else in %s\n"
        "  *.%s, *.%s  channel data files\n"
        "  FILE.save    unsaved changes, written beside the data file (.save.1, .save.2 ...\n"
        "               when that exists) if the terminal hangs up or SIGTERM arrives; in\n"
        "               the start or the home directory when the data file's cannot take it\n",
        p.program_name, p.first_variant, p.second_variant, VERSION_TEXT, p.first_switch,
        p.first_variant, p.second_switch, p.second_variant, p.second_variant, p.second_file,
        p.help_file, QTEDIT_HELP_DIR, p.first_switch, p.second_switch);
}

// The directory part of a path, ending in "/"; empty when the path has none.
void directory_of(const char* path, char* out, size_t size) {
    const char* slash = std::strrchr(path, '/');
    size_t len = slash ? static_cast<size_t>(slash - path) + 1 : 0;
    if (len >= size) len = 0;
    std::memcpy(out, path, len);
    out[len] = '\0';
}

bool is_program_file(const char* path) {
    struct stat st {};
    return stat(path, &st) == 0 && S_ISREG(st.st_mode) && access(path, X_OK) == 0;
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
    // The name is kept as the screen shows it (CP437), cut to the path line after converting,
    // so on a character.
    const char* file = file_argument(argc, argv);
    std::string name;
    if (!file || !platform::cp437_from_utf8(file, name)) return 0;
    copy_text(EDITNAME, sizeof EDITNAME, name.c_str());
    return 1;
}

void program_directory(const char* argv0, char* out, int size) {
    out[0] = '\0';
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n > 0) {
        path[n] = '\0';
        directory_of(path, out, size);
        return;
    }
    if (!argv0 || !*argv0) return;
    if (std::strchr(argv0, '/')) {
        directory_of(argv0, out, size);
        return;
    }
    // Started through the search path: find the directory it came from.
    const char* dirs = std::getenv("PATH");
    while (dirs && *dirs) {
        const char* end = std::strchr(dirs, ':');
        size_t len = end ? static_cast<size_t>(end - dirs) : std::strlen(dirs);
        std::snprintf(path, sizeof path, "%.*s/%s", static_cast<int>(len), dirs, argv0);
        if (len > 0 && is_program_file(path)) {
            directory_of(path, out, size);
            return;
        }
        dirs = end ? end + 1 : nullptr;
    }
}

void start_editor(int argc, char** argv) {
    const FamilyProfile& p = profile();
    reset_editor_globals();
    int startload = read_switches(argc, argv);
    if (EXTEND == 1) QT740SW = 0;  // factory mode always works on the second variant
    copy_text(TOP_TITLE, sizeof TOP_TITLE, QT740SW == 1 ? p.first_title : p.second_title);
    if (!startload) set_default_name();
    con::gettextinfo(&START.oldtext);
    if (!getcwd(START_CD, sizeof START_CD)) START_CD[0] = '\0';

    startup_title();
    start_box();
    init_chdata();
    set_chg_buff();
    if (startload && disk_load(1) != 0) set_default_name();
    program_directory(argc > 0 ? argv[0] : nullptr, CMDEXE_CD, sizeof CMDEXE_CD);

    CURSOR = {};
    dsp_funckey(nor_func_str);
    dsp_com_data();
    edit_title();
    dsp_chall(0);
    set_chg_buff();  // the state after the optional load is what counts as saved
}

void restore_at_end() {
    if (START_CD[0] && chdir(START_CD) != 0) {
        // the start directory is gone: the shell keeps its own anyway
    }
    con::textmode(START.oldtext.currmode);
    con::textattr(START.oldtext.attribute);
    con::clrscr();
    cursor_disp(1);
    kbd::discard_all();  // nothing typed during the run reaches the shell
}

void end_program() {
    restore_at_end();
    platform::backend().present(con::screen());
    platform::close_terminal();
    std::exit(0);
}

int cedit_main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            print_usage();
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s\n", VERSION_TEXT);
            return 0;
        }
    }
    // A name the screen cannot show could only be shown as another file's name.
    std::string shown;
    const char* file = file_argument(argc, argv);
    if (file && !platform::cp437_from_utf8(file, shown)) {
        std::fprintf(stderr, "%s: %s: the file name holds characters the editor cannot show\n",
                     profile().program_name, file);
        return 1;
    }
    if (memory_check(platform::process_free_memory()) != 0) return 1;
    platform::Backend* terminal = platform::open_terminal();
    if (!terminal) {
        std::fprintf(stderr, "%s: %s\n", profile().program_name, platform::terminal_refusal());
        return 1;
    }
    platform::set_backend(terminal);
    start_editor(argc, argv);
    // From here on there can be changes of the user's: they outlive a hang-up. Before, the
    // change-tracking snapshot is not taken yet, and there is nothing to keep.
    platform::set_emergency_hook(emergency_save);
    main_loop();
}
