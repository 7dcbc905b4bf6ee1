// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_editor.h"

#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/locations.h"
#include "platform/shell.h"

std::string launcher_dir() {
    return platform::own_directory(nullptr);
}

std::string editor_program(const char* command, const std::string& dir) {
    std::string beside = platform::program_in(dir, command);
    return beside.empty() ? command : beside;
}

int shell_run(const std::string& program) {
    // The program is handed over as a path only, so that no character of the launcher's
    // directory can change what the command processor does.
    return platform::run_program(program);
}

void run_editor(const char* command) {
    platform::Backend& terminal = platform::backend();
    terminal.suspend();
    shell_run(editor_program(command, launcher_dir()));  // its result is not examined
    terminal.resume();
    // Keys read before the editor started are stale once it has ended.
    kbd::discard_all();
}
