// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/process.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace platform {

namespace {

void (*words)() = nullptr;

// Ctrl+C, Ctrl+Break, the window closed, log-off, shut-down: the last words, then the
// system's own handling, which ends the program.
BOOL WINAPI ended(DWORD) {
    if (words) words();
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

void binary_standard_streams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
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
