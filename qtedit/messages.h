// SPDX-License-Identifier: GPL-3.0-or-later
// qtedit's messages on standard error, one line each: "qtedit: <what>: <reason>".
#pragma once

#include <string>

namespace qtedit {

// A file's or a port's name as messages and results show it. A name that no terminal acts on
// is shown as it is. One that holds a control byte (a line feed, an escape, a bell, DEL, a C1
// control), a byte that is not UTF-8, or that begins with $' is shown as the shell's $'...'
// quoting writes it: such bytes as \n, \t, \r, \a, \b, \f, \v, \e or \xHH, a backslash as
// \\ and a ' as \'; pasted into a shell it is the name again.
std::string shown(const std::string& name);
// A text gathered from the system (a finding about a port, a USB adapter's own words) with
// every byte that a terminal would act on written as in shown(), the rest as it is.
std::string terminal_safe(const std::string& text);

void message(const std::string& what, const std::string& reason);
// A wrong command line: the message, and where the command's help is. Returns EXIT_USAGE.
int usage_error(const std::string& command, const std::string& reason);
// Why a file could not be read, from its error: `missing` when there is none of that name.
std::string read_failure(int err, const std::string& missing);

}  // namespace qtedit
