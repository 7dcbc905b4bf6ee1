// SPDX-License-Identifier: GPL-3.0-or-later
// modelsel: asks which radio family is used and starts its editor.
#include <cstdio>
#include <cstring>

#include "radio/version.h"
#include "f_menu.h"
#include "platform/help_words.h"
#include "platform/screen.h"
#include "platform/terminal.h"
#include "run_editor.h"

namespace {

const char USAGE[] =
    "Usage: modelsel\n"
    "Asks which radio family is used and starts its editor: 1 for the VHF editor\n"
    "qt34x (QT-340, QT-341), 2 for the UHF editor qt74x (QT-740, QT-741), Esc to\n"
    "end. The editor beside modelsel is run when there is one, else the one found\n"
    "along PATH, with no arguments and the environment (QTEDIT_COM1, QTEDIT_COM2,\n"
    "QTEDIT_PRN); when it ends, the question comes back.\n"
    "\n"
    "  --help       this text\n"
    "  --version    the program's name and version\n"
    "\n";

}  // namespace

int main(int argc, char** argv) {
    // Only these two are read; the launcher takes no other arguments and ignores them.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(USAGE, stdout);
            std::printf("The manual: %s\n", platform::manual_words("modelsel").c_str());
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("modelsel %s\n", VERSION_NUMBER);
            return 0;
        }
    }
    // Application keypad mode, so that the keypad digits give their own key words.
    platform::TerminalOptions options;
    options.application_keypad = true;
    platform::Backend* terminal = platform::open_terminal(options);
    if (!terminal) {
        std::fprintf(stderr, "modelsel: %s\n", platform::terminal_refusal());
        return 1;
    }
    platform::set_backend(terminal);
    f_menu(run_editor);
    terminal->present(con::screen());
    platform::close_terminal();
    return 0;
}
