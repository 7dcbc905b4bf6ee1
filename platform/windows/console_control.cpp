// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windows/console_control.h"

#include <atomic>

#include "platform/windows/handle.h"

namespace platform::win {

namespace {

HANDLE quit = nullptr;
std::atomic<bool> ending{false};
std::atomic<void (*)()> last_words{nullptr};
// The thread that took the console (the program's main thread), opened once for the run: it
// is stopped before the last words, so that they save data that stand still.
Handle main_thread;
DWORD main_thread_id = 0;

// Stops the main thread where it is, and waits until it has stopped (SuspendThread only asks;
// reading the thread's registers waits for it).
void stop_main_thread() {
    if (!main_thread || GetCurrentThreadId() == main_thread_id) return;
    if (SuspendThread(main_thread.get()) == static_cast<DWORD>(-1)) return;
    CONTEXT registers{};
    registers.ContextFlags = CONTEXT_CONTROL;
    GetThreadContext(main_thread.get(), &registers);
}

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
        // The main thread did not come to its wait: it is stuck in a call, or busy (a
        // transfer that goes on, a save). It is stopped before the last words read its data,
        // as a signal stops it on Unix.
        stop_main_thread();
        if (void (*words)() = last_words.load()) words();
        ExitProcess(1);
    }
    Sleep(INFINITE);  // the main thread is ending the program
    return TRUE;
}

void install_control_handler(HANDLE quit_event) {
    quit = quit_event;
    if (!main_thread) {
        main_thread_id = GetCurrentThreadId();
        main_thread =
            Handle(OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, FALSE, main_thread_id));
    }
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
