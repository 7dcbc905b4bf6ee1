// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows console taken over for the screen: a screen buffer of the program's own (what the
// console showed before comes back at the end, as a terminal's alternate screen does), input
// as raw key events (processed input off, so Ctrl+C is a key; Ctrl+Break is ignored), and the
// console's control events (its window closed, log-off, shut-down) doing what a hang-up and
// SIGTERM do on Unix. The modes, the active buffer and the title are given back at every way
// out: the end, exit(), a quit from outside and a crash.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/terminal.h"
#include "platform/windows/console_backend.h"
#include "platform/windows/console_control.h"
#include "platform/windows/console_io.h"
#include "platform/windows/handle.h"

namespace platform {

namespace {

const char* refusal = "standard input and output must be a console";

// The console's input and the program's own screen buffer, through the Win32 calls.
class RealConsole final : public win::ConsoleIo {
public:
    win::Handle input, screen;  // the console's input, the program's own screen buffer

    HANDLE input_handle() override { return input.get(); }
    DWORD wait(DWORD count, const HANDLE* handles, DWORD timeout_ms) override {
        return WaitForMultipleObjects(count, handles, FALSE, timeout_ms);
    }
    bool read_input(INPUT_RECORD* records, DWORD max, DWORD& got) override {
        got = 0;
        DWORD waiting = 0;
        if (!GetNumberOfConsoleInputEvents(input.get(), &waiting)) return false;
        if (waiting == 0) return true;
        return ReadConsoleInputW(input.get(), records, waiting < max ? waiting : max, &got) != 0;
    }
    // The window's size; the buffer is kept to it, so that there is nothing to scroll to.
    COORD window_size() override {
        CONSOLE_SCREEN_BUFFER_INFO info;
        if (!GetConsoleScreenBufferInfo(screen.get(), &info)) return {con::WIDTH, con::HEIGHT};
        COORD window{static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1),
                     static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1)};
        if (info.dwSize.X != window.X || info.dwSize.Y != window.Y || info.srWindow.Left != 0 ||
            info.srWindow.Top != 0) {
            SMALL_RECT at_top{0, 0, static_cast<SHORT>(window.X - 1),
                              static_cast<SHORT>(window.Y - 1)};
            SetConsoleWindowInfo(screen.get(), TRUE, &at_top);
            SetConsoleScreenBufferSize(screen.get(), window);
        }
        return window;
    }
    void ask_for_size(COORD size) override {
        COORD largest = GetLargestConsoleWindowSize(screen.get());
        if (largest.X > 0 && largest.X < size.X) size.X = largest.X;
        if (largest.Y > 0 && largest.Y < size.Y) size.Y = largest.Y;
        // The buffer first (the window never exceeds it), then the window over all of it.
        CONSOLE_SCREEN_BUFFER_INFO info;
        if (!GetConsoleScreenBufferInfo(screen.get(), &info)) return;
        COORD buffer{std::max(info.dwSize.X, size.X), std::max(info.dwSize.Y, size.Y)};
        SetConsoleScreenBufferSize(screen.get(), buffer);
        SMALL_RECT window{0, 0, static_cast<SHORT>(size.X - 1), static_cast<SHORT>(size.Y - 1)};
        SetConsoleWindowInfo(screen.get(), TRUE, &window);
    }
    void write_cells(const CHAR_INFO* cells, COORD size, SMALL_RECT area) override {
        WriteConsoleOutputW(screen.get(), cells, size, {area.Left, area.Top}, &area);
    }
    void set_cursor(COORD at, DWORD percent, bool visible) override {
        CONSOLE_CURSOR_INFO info{percent, visible ? TRUE : FALSE};
        SetConsoleCursorInfo(screen.get(), &info);
        if (visible) SetConsoleCursorPosition(screen.get(), at);
    }
    void bell() override {
        DWORD written;
        WriteConsoleW(screen.get(), L"\a", 1, &written, nullptr);
    }
};

// What the console was before the program took it, to be given back.
struct Found {
    win::Handle screen;  // the screen buffer that was active
    DWORD input_mode = 0;
    std::wstring title;
};

RealConsole real;
Found found;
win::Handle quit_event;
void (*emergency_hook)() = nullptr;
bool application_keypad = false;

void quit_from_outside();

class WindowsConsole final : public Backend {
public:
    bool open(const TerminalOptions& options);
    void close();
    // Gives the console back now: safe on any thread and on a way out that runs nothing else.
    void give_back(bool drop_typed_keys);

    void present(const con::Screen& screen) override {
        if (open_ && !suspended_) backend_->present(screen);
    }
    void wait_input(int timeout_ms, std::deque<Key>& keys) override {
        wait_events(timeout_ms, keys, {});
    }
    void wait_events(int timeout_ms, std::deque<Key>& keys, std::span<Watch> watch) override;
    long long clock_seconds() override { return backend_->clock_seconds(); }
    int ms_until_clock(long long second) override { return backend_->ms_until_clock(second); }
    void suspend() override;
    void resume() override;

private:
    void take();

    bool open_ = false, suspended_ = false;
    std::unique_ptr<win::ConsoleBackend> backend_;
};

WindowsConsole the_console;

bool is_console(DWORD which) {
    DWORD mode;
    return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

// The program's own name (qt74x for ...\qt74x.exe), the console window's title while it runs.
std::wstring program_title() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name(path, n < MAX_PATH ? n : 0);
    size_t slash = name.find_last_of(L"\\/");
    if (slash != std::wstring::npos) name.erase(0, slash + 1);
    size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos && dot > 0) name.erase(dot);
    return name;
}

bool WindowsConsole::open(const TerminalOptions& options) {
    if (open_) return true;
    if (!is_console(STD_INPUT_HANDLE) || !is_console(STD_OUTPUT_HANDLE)) return false;
    constexpr DWORD SHARED = FILE_SHARE_READ | FILE_SHARE_WRITE;
    constexpr DWORD READ_WRITE = GENERIC_READ | GENERIC_WRITE;
    real.input =
        win::Handle(CreateFileW(L"CONIN$", READ_WRITE, SHARED, nullptr, OPEN_EXISTING, 0, nullptr));
    found.screen = win::Handle(
        CreateFileW(L"CONOUT$", READ_WRITE, SHARED, nullptr, OPEN_EXISTING, 0, nullptr));
    real.screen = win::Handle(
        CreateConsoleScreenBuffer(READ_WRITE, SHARED, nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr));
    if (!real.input || !found.screen || !real.screen ||
        !GetConsoleMode(real.input.get(), &found.input_mode)) {
        real = {};
        found = {};
        refusal = "the console cannot be taken over";
        return false;
    }
    wchar_t title[1024];
    DWORD n = GetConsoleTitleW(title, 1024);
    found.title.assign(title, n < 1024 ? n : 0);
    application_keypad = options.application_keypad;
    quit_event = win::Handle(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    backend_ = std::make_unique<win::ConsoleBackend>(real, application_keypad, quit_event.get(),
                                                     quit_from_outside);
    win::install_control_handler(quit_event.get());
    open_ = true;
    take();
    return true;
}

void WindowsConsole::take() {
    // Raw key events and the window's size changes; no processed input (Ctrl+C is a key), no
    // line editing or echo, no mouse, and no quick-edit selection, which would stop the
    // program's output while the user selects.
    SetConsoleMode(real.input.get(), ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
    SetConsoleMode(real.screen.get(), ENABLE_PROCESSED_OUTPUT);
    SetConsoleActiveScreenBuffer(real.screen.get());
    SetConsoleTitleW(program_title().c_str());
    suspended_ = false;
    backend_->invalidate();
}

void WindowsConsole::give_back(bool drop_typed_keys) {
    if (found.screen) SetConsoleActiveScreenBuffer(found.screen.get());
    if (real.input) {
        SetConsoleMode(real.input.get(), found.input_mode);
        if (drop_typed_keys) FlushConsoleInputBuffer(real.input.get());  // none reach the shell
    }
    SetConsoleTitleW(found.title.c_str());
}

void WindowsConsole::close() {
    if (!open_) return;
    if (!suspended_) give_back(true);
    win::remove_control_handler();
    real = {};
    found = {};
    open_ = false;
}

void WindowsConsole::suspend() {
    if (!open_ || suspended_) return;
    give_back(false);
    suspended_ = true;
}

void WindowsConsole::resume() {
    if (!open_ || !suspended_) return;
    take();
}

void WindowsConsole::wait_events(int timeout_ms, std::deque<Key>& keys, std::span<Watch> watch) {
    if (open_ && !suspended_) return backend_->wait_events(timeout_ms, keys, watch);
    // Nothing to read: let the time pass (a bounded nap where none was set), never spin.
    if (timeout_ms != 0) wait_for(watch, timeout_ms < 0 && watch.empty() ? 100 : timeout_ms);
}

// The console's window was closed, or the user logs off: the emergency hook once, the console
// given back, and the end. The control handler's thread stands by meanwhile.
void quit_from_outside() {
    if (!win::take_the_end()) {
        Sleep(INFINITE);  // the handler's thread is ending the program already
    }
    if (emergency_hook) emergency_hook();
    the_console.close();
    std::exit(1);
}

// A crash: the console is given back before the system reports it.
LONG WINAPI on_crash(EXCEPTION_POINTERS*) {
    the_console.give_back(false);
    return EXCEPTION_CONTINUE_SEARCH;
}

void on_abort(int) {
    the_console.give_back(false);
}

}  // namespace

Backend* open_terminal(const TerminalOptions& options) {
    static bool registered = false;
    if (!the_console.open(options)) return nullptr;
    if (!registered) {
        std::atexit(close_terminal);
        SetUnhandledExceptionFilter(on_crash);
        std::signal(SIGABRT, on_abort);
        registered = true;
    }
    return &the_console;
}

const char* terminal_refusal() {
    return refusal;
}

void close_terminal() {
    the_console.close();
}

void set_emergency_hook(void (*hook)()) {
    emergency_hook = hook;
    win::set_last_words([] {
        the_console.give_back(false);
        if (emergency_hook) emergency_hook();
    });
}

}  // namespace platform
