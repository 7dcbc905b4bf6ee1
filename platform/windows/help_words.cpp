// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help_words.h"

#include <algorithm>

namespace platform {

// The state directory is %LOCALAPPDATA% unless XDG_STATE_HOME names another (state_dir.cpp).
StateDirWords state_dir_words(const std::string& below) {
    std::string path = below;
    std::replace(path.begin(), path.end(), '/', '\\');
    return {"%XDG_STATE_HOME%\\" + path, "%LOCALAPPDATA%\\" + path};
}

// The console's window closed, log-off and shut-down (console_control.h).
std::string ended_from_outside_words(const std::string& line_break) {
    return "the window is closed or" + line_break + "the session ends";
}

// Unset, the jobs go to the Windows default printer through the spooler (printer.cpp).
std::string printer_setting_words() {
    return "(unset: the Windows default printer)";
}

// The README comes with the programs, in their folder (tools/package-windows).
std::string manual_words(const std::string&) {
    return "README.txt beside the program";
}

}  // namespace platform
