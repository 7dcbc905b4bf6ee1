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
    if (!dir.empty()) {
        std::string path = dir;
        if (path.back() != '/') path += '/';
        path += command;
        if (platform::is_runnable_file(path)) return path;
    }
    return command;
}

int shell_run(const std::string& program) {
    // The command text is fixed; the program reaches the shell as its $0, so no character of
    // the launcher's directory can change what the shell does. A name without a slash is
    // looked up along PATH by the shell itself.
    return platform::run_shell("\"$0\"", {program});
}

void run_editor(const char* command) {
    platform::Backend& terminal = platform::backend();
    terminal.suspend();
    shell_run(editor_program(command, launcher_dir()));  // its result is not examined
    terminal.resume();
    // Keys read before the editor started are stale once it has ended.
    kbd::discard_all();
}
