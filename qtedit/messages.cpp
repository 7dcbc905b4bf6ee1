#include "qtedit/messages.h"

#include <cstdio>

#include "qtedit/command.h"

namespace qtedit {

void message(const std::string& what, const std::string& reason) {
    std::fprintf(stderr, "qtedit: %s: %s\n", what.c_str(), reason.c_str());
}

int usage_error(const std::string& command, const std::string& reason) {
    std::string help = command.empty() ? "qtedit --help" : "qtedit " + command + " --help";
    message(command.empty() ? "usage" : command, reason + " (see " + help + ")");
    return EXIT_USAGE;
}

}  // namespace qtedit
