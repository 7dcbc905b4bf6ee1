// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windows/console_control.h"

#include <atomic>

#include "platform/windows/handle.h"

namespace platform::win {

namespace {

HANDLE quit = nullptr;
std::atomic<bool> installed{false};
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

// Log-off and shut-down come to a program that has loaded the window system (user32, which
// the spooler and SetupAPI load) as messages to its top-level windows, and no longer as
// console events: a hidden window of the program's own, on a thread of its own, takes them to
// the handler.
constexpr wchar_t SESSION_CLASS[] = L"qtedit session end";
std::atomic<HWND> session{nullptr};

LRESULT CALLBACK on_session_message(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_QUERYENDSESSION:
            return TRUE;  // the session may end: the program's changes are kept at its end
        case WM_ENDSESSION:
            if (w && installed)
                on_control_event(l & ENDSESSION_LOGOFF ? CTRL_LOGOFF_EVENT : CTRL_SHUTDOWN_EVENT);
            return 0;
        default:
            return DefWindowProcW(window, message, w, l);
    }
}

DWORD WINAPI session_thread(void* made) {
    WNDCLASSW kind{};
    kind.lpfnWndProc = on_session_message;
    kind.hInstance = GetModuleHandleW(nullptr);
    kind.lpszClassName = SESSION_CLASS;
    HWND window = nullptr;
    if (RegisterClassW(&kind))
        window = CreateWindowExW(0, SESSION_CLASS, L"", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr,
                                 kind.hInstance, nullptr);
    session = window;
    SetEvent(made);
    if (!window) return 0;  // no window system (Wine without a display): the console's events
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    return 0;
}

// The window, made once for the run; the program starts once it is there (or cannot be).
void make_session_window() {
    static bool made = false;
    if (made) return;
    made = true;
    Handle ready(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    Handle thread(CreateThread(nullptr, 0, session_thread, ready.get(), 0, nullptr));
    if (thread && ready) WaitForSingleObject(ready.get(), 2000);
}

}  // namespace

HWND session_window() {
    return session;
}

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
    installed = true;
    make_session_window();
}

void remove_control_handler() {
    installed = false;
    SetConsoleCtrlHandler(on_control_event, FALSE);
}

bool take_the_end() {
    return !ending.exchange(true);
}

void set_last_words(void (*words)()) {
    last_words = words;
}

}  // namespace platform::win
