// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell.h"

#include <windows.h>

#include "platform/windows/handle.h"
#include "platform/windows/wide.h"

namespace platform {

// The program is started directly (no cmd.exe: its path is never command text), in this
// console, and waited for. A bare name is looked for as CreateProcess looks: beside this
// program, in the current directory, the system's directories and along PATH, with ".exe"
// added. Ctrl+C at the console goes to the program; this process ignores it anyway.
int run_program(const std::string& program) {
    std::wstring command = L"\"" + win::wide(program) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &child))
        return -1;
    win::Handle thread(child.hThread), process(child.hProcess);
    WaitForSingleObject(process.get(), INFINITE);
    DWORD status = 0;
    return GetExitCodeProcess(process.get(), &status) ? static_cast<int>(status) : -1;
}

}  // namespace platform
