// SPDX-License-Identifier: GPL-3.0-or-later
// keep_input FILE [--stay]: a print command for the tests. Writes what it reads on its standard
// input into FILE, byte for byte; with --stay it then waits for ever (a printer that does not
// answer), so that a test sees whether it is ended with the program that started it.
#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    std::string got;
    char buf[4096];
    DWORD n = 0;
    while (ReadFile(in, buf, sizeof buf, &n, nullptr) && n > 0) got.append(buf, n);
    HANDLE out = CreateFileW(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    WriteFile(out, got.data(), static_cast<DWORD>(got.size()), &written, nullptr);
    CloseHandle(out);
    if (argc > 2 && std::wstring(argv[2]) == L"--stay") Sleep(INFINITE);
    return 0;
}
