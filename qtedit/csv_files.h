// SPDX-License-Identifier: GPL-3.0-or-later
// The channel lists of export and import as files, or as standard input and output ("-").
#pragma once

#include <string>

namespace qtedit {

// How a list is named in messages: its path, or "standard input" / "standard output" for "-".
std::string list_name(const std::string& path, bool input);

// Reads the whole list at `path` ("-": standard input) into `text`. EXIT_DONE, or EXIT_FILE
// after a message.
int read_list(const std::string& path, std::string& text);

// Writes `text` to standard output ("-"), or as the file `path`, put in place only once it is
// complete on the disk. EXIT_DONE, or EXIT_FILE after a message.
int write_list(const std::string& path, const std::string& text);

// True when both paths name one existing file (through links, or two spellings of a path).
bool same_file(const std::string& a, const std::string& b);

}  // namespace qtedit
