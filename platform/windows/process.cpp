// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/process.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

void (*words)() = nullptr;

// The console's code page as found, given back at the end.
UINT found_output_page = 0;
void give_back_output_page() {
    if (found_output_page) SetConsoleOutputCP(found_output_page);
}

// Ctrl+C, Ctrl+Break, the window closed, log-off, shut-down: the last words, then the
// system's own handling, which ends the program.
BOOL WINAPI ended(DWORD) {
    if (words) words();
    give_back_output_page();
    return FALSE;
}

LONG WINAPI crashed(EXCEPTION_POINTERS*) {
    if (words) words();
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

int process_id() {
    return static_cast<int>(GetCurrentProcessId());
}

bool is_terminal(Stream stream) {
    DWORD which = stream == Stream::input    ? STD_INPUT_HANDLE
                  : stream == Stream::output ? STD_OUTPUT_HANDLE
                                             : STD_ERROR_HANDLE;
    DWORD mode;
    return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

// Bytes as they are; where standard output is a console, it shows them as the UTF-8 they are
// (names beyond ASCII) while the program runs.
void binary_standard_streams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    if (is_terminal(Stream::output) && !found_output_page) {
        found_output_page = GetConsoleOutputCP();
        if (found_output_page != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
            std::atexit(give_back_output_page);
        else
            found_output_page = 0;
    }
}

void on_end_from_outside(void (*last_words)()) {
    words = last_words;
    SetConsoleCtrlHandler(ended, TRUE);
    SetUnhandledExceptionFilter(crashed);
}

void write_error_now(const char* text) {
    DWORD written;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(std::strlen(text)), &written,
              nullptr);
}

}  // namespace platform
