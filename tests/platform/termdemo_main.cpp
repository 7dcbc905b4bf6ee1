// SPDX-License-Identifier: GPL-3.0-or-later
// termdemo: the terminal backend on its own, for the end-to-end tests. Draws a box, shows the
// word and Shift state of every key it decodes, and ends on Esc with exit code 0. F5 hands the
// terminal to a shell that reads one line (as the launcher hands it to an editor) and takes it
// back; F6 crashes on purpose (SIGSEGV), to show the terminal is given back even then.
//   termdemo [--keypad]     --keypad: application keypad mode (as the launcher uses)
// With TERMDEMO_HOOK_FILE set, the emergency hook writes "hook" to that file.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ibmpcsys/ibmpcsys.h"
#include "platform/backend.h"
#include "platform/screen.h"
#include "platform/terminal.h"

namespace {

void write_hook_file() {
    if (const char* path = std::getenv("TERMDEMO_HOOK_FILE"))
        if (FILE* f = std::fopen(path, "a")) {
            std::fputs("hook\n", f);
            std::fclose(f);
        }
}

}  // namespace

int main(int argc, char** argv) {
    platform::TerminalOptions options;
    options.application_keypad = argc > 1 && std::strcmp(argv[1], "--keypad") == 0;
    platform::Backend* terminal = platform::open_terminal(options);
    if (!terminal) {
        std::fprintf(stderr, "termdemo: standard input and output must be a terminal\n");
        return 2;
    }
    platform::set_backend(terminal);
    platform::set_emergency_hook(write_hook_file);

    con::textmode(2);
    con::textattr(ATTR_NORMAL);
    con::clrscr();
    dsp_box(10, 5, 70, 12, 2, 0);
    title_put(7, "Terminal backend demo");
    con::gotoxy(14, 9);
    con::cputs(options.application_keypad ? "Keypad mode. Press keys; Esc ends."
                                          : "Press keys; Esc ends.");
    con::textattr(ATTR_BRIGHT);
    con::gotoxy(1, 1);
    con::cputs("termdemo");
    for (int count = 1;; ++count) {
        con::textattr(ATTR_REVERSE);
        con::gotoxy(14, 10);
        cursor_disp(1);
        uint16_t key = wait_key();
        char line[64];
        std::snprintf(line, sizeof line, "Key %04X Shift %d  (%d keys)", key, shift_key(), count);
        con::gotoxy(14, 11);
        con::cputs(line);
        if (key == key::ESC) break;
        if (key == key::F5) {
            terminal->suspend();
            int r = std::system("echo 'The child runs. Enter goes back.'; read line");
            (void)r;
            terminal->resume();
        }
        if (key == key::F6) std::raise(SIGSEGV);
    }
    platform::close_terminal();
    return 0;
}
