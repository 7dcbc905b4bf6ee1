// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtedit/messages.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "qtedit/command.h"

namespace qtedit {

void message(const std::string& what, const std::string& reason) {
    std::fprintf(stderr, "qtedit: %s: %s\n", what.c_str(), reason.c_str());
}

std::string read_failure(int err, const std::string& missing) {
    if (err == ENOENT) return missing;
    if (err == EINVAL) return "not a regular file";  // a pipe, a device
    return std::strerror(err);
}

int usage_error(const std::string& command, const std::string& reason) {
    std::string help = command.empty() ? "qtedit --help" : "qtedit " + command + " --help";
    message(command.empty() ? "usage" : command, reason + " (see " + help + ")");
    return EXIT_USAGE;
}

}  // namespace qtedit
