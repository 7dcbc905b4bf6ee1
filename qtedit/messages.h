// SPDX-License-Identifier: GPL-3.0-or-later
// qtedit's messages on standard error, one line each: "qtedit: <what>: <reason>".
#pragma once

#include <string>

namespace qtedit {

void message(const std::string& what, const std::string& reason);
// A wrong command line: the message, and where the command's help is. Returns EXIT_USAGE.
int usage_error(const std::string& command, const std::string& reason);
// Why a file could not be read, from its error: `missing` when there is none of that name.
std::string read_failure(int err, const std::string& missing);

}  // namespace qtedit
