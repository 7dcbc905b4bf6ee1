// SPDX-License-Identifier: GPL-3.0-or-later
// condemo: the Windows console backend on its own, for the end-to-end tests under Wine. Draws
// a box, shows the word and Shift state of every key it gets, and ends on Esc with exit code 0.
//   F5  hands the console to a child program that reads a line, and takes it back
//   F6  crashes on purpose (an access violation): the console is given back all the same
//   F7  the console's window closed (the control event, on a thread of its own, as the system
//       sends it): the emergency hook, the console given back, exit code 1
//   F8  the same while the main thread is stuck in a call that does not return
//   F9  the same while the main thread is busy, in no call at all
//   F10 log-off as Windows tells a program that has loaded the window system: the end of the
//       session as a message to its windows
// With CONDEMO_HOOK_FILE set, the emergency hook writes "hook" to that file, or "hook while
// the program ran on" when the main thread went on working while the hook ran.
//   condemo [--keypad]     --keypad: application keypad mode (as the launcher uses)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ibmpcsys/ibmpcsys.h"
#include "platform/backend.h"
#include "platform/screen.h"
#include "platform/terminal.h"
#include "platform/windows/console_control.h"

namespace {

// What the main thread works on while it is busy (F9).
volatile unsigned long long busy = 0;

void write_hook_file() {
    unsigned long long before = busy;
    Sleep(200);
    bool ran_on = busy != before;
    if (const char* path = std::getenv("CONDEMO_HOOK_FILE"))
        if (FILE* f = std::fopen(path, "a")) {
            std::fputs(ran_on ? "hook while the program ran on\n" : "hook\n", f);
            std::fclose(f);
        }
}

DWORD WINAPI close_the_window(void*) {
    return platform::win::on_control_event(CTRL_CLOSE_EVENT);
}

}  // namespace

int main(int argc, char** argv) {
    platform::TerminalOptions options;
    options.application_keypad = argc > 1 && std::strcmp(argv[1], "--keypad") == 0;
    platform::Backend* console = platform::open_terminal(options);
    if (!console) {
        std::fprintf(stderr, "condemo: %s\n", platform::terminal_refusal());
        return 2;
    }
    platform::set_backend(console);
    platform::set_emergency_hook(write_hook_file);

    con::textmode(2);
    con::textattr(ATTR_NORMAL);
    con::clrscr();
    dsp_box(10, 5, 70, 12, 2, 0);
    title_put(7, "Console backend demo");
    con::gotoxy(14, 9);
    con::cputs(options.application_keypad ? "Keypad mode. Press keys; Esc ends."
                                          : "Press keys; Esc ends.");
    con::textattr(ATTR_BRIGHT);
    con::gotoxy(1, 1);
    con::cputs("condemo");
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
            console->suspend();
            int r = std::system("echo The child runs. Enter goes back.& set /p line=");
            (void)r;
            console->resume();
        }
        if (key == key::F6) *static_cast<volatile int*>(nullptr) = 1;
        if (key == key::F7 || key == key::F8 || key == key::F9)
            CloseHandle(CreateThread(nullptr, 0, close_the_window, nullptr, 0, nullptr));
        if (key == key::F8) Sleep(INFINITE);
        if (key == key::F9)
            for (;;) busy = busy + 1;
        if (key == key::F10)
            PostMessageW(platform::win::session_window(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    }
    platform::close_terminal();
    return 0;
}
