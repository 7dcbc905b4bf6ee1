// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windows/console_control.h"

#include <atomic>

namespace platform::win {

namespace {

HANDLE quit = nullptr;
std::atomic<bool> ending{false};
std::atomic<void (*)()> last_words{nullptr};

}  // namespace

BOOL WINAPI on_control_event(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            return TRUE;  // the program goes on
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            break;
        default:
            return FALSE;
    }
    if (quit) SetEvent(quit);
    // The main thread ends the program from its wait; this thread waits for that, as the
    // process ends once the handler returns.
    Sleep(QUIT_GRACE_MS);
    if (take_the_end()) {
        if (void (*words)() = last_words.load()) words();
        ExitProcess(1);
    }
    Sleep(INFINITE);  // the main thread is ending the program
    return TRUE;
}

void install_control_handler(HANDLE quit_event) {
    quit = quit_event;
    SetConsoleCtrlHandler(on_control_event, TRUE);
}

void remove_control_handler() {
    SetConsoleCtrlHandler(on_control_event, FALSE);
}

bool take_the_end() {
    return !ending.exchange(true);
}

void set_last_words(void (*words)()) {
    last_words = words;
}

}  // namespace platform::win
