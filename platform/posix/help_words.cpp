// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help_words.h"

namespace platform {

StateDirWords state_dir_words(const std::string& below) {
    // Both forms are text to show: nothing here expands the variable or the tilde.
    return {"$XDG_STATE_HOME/" + below, "~/.local/state/" + below};
}

std::string ended_from_outside_words(const std::string& line_break) {
    // The break replaces the space between the words, so an empty one would join "or" to
    // "SIGTERM".
    return "the terminal hangs up or" + line_break + "SIGTERM arrives";
}

std::string printer_setting_words() {
    return "(for example |lp)";
}

std::string manual_words(const std::string& program) {
    return "man " + program;
}

}  // namespace platform
