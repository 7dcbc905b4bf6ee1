// SPDX-License-Identifier: GPL-3.0-or-later
// Channel data files from the command line: read whole and checked, written whole and in one
// step (a new file put in the old one's place, as the editors save), with one-line messages.
// Paths are the system's own, as the shell gives them.
#pragma once

#include <string>

#include "qtedit/args.h"
#include "radio/image.h"

namespace qtedit {

// The one data file the command line names, into `path`: false after a usage message (none,
// or more than one).
bool one_data_file(const Args& args, std::string& path);

// Reads the data file at `path` into `image`. EXIT_DONE, or EXIT_FILE after a message saying
// why (it cannot be read, it is not a data file, its checksum is wrong).
int read_data_file(const std::string& path, radio::Image& image);

// Whether a file can be written at `path`, before there is anything to write: EXIT_DONE, or
// EXIT_FILE after a message saying why not (a directory there, a file there that may not be
// written, its directory missing or not to be written).
int check_file_to_write(const std::string& path);

// Writes `image` as the data file `path`, replacing any file there only once the new one is
// complete on the disk. EXIT_DONE, or EXIT_FILE after a message naming the step that failed.
int write_data_file(const std::string& path, const radio::Image& image);

// Writes any file's bytes the same way, with the same messages.
int write_whole_file(const std::string& path, const uint8_t* data, size_t size);

// The path made full, as the editor's file selector makes a name it is given: a relative one
// joined to the current directory ("/x.741" in the root); an absolute one, and any where the
// current directory cannot be read, as given. The printout names the file so, and the
// transfer log keeps it so, so that it still says which file from anywhere.
std::string absolute_path(const std::string& path);

}  // namespace qtedit
