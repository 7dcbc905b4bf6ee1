// SPDX-License-Identifier: GPL-3.0-or-later
// The DOS directory services carried to POSIX: directory search, the current directory, making
// and removing directories and files. Results are 0 or the errno of the failing call.
//
// Paths and names are the system's own bytes, whatever they are: a name read from a directory
// opens that very entry again. How the screen shows them is cp437.h's business.
#pragma once

#include <climits>
#include <functional>
#include <string>

namespace platform {

// The longest path the system takes, in bytes (PATH_MAX, less its NUL).
constexpr int PATH_TEXT_MAX = PATH_MAX - 1;
// The longest name of one entry of a directory, in bytes of the system's form: 255 (NAME_MAX
// on Linux; Windows counts 255 UTF-16 units, and no unit takes less than a byte).
constexpr int NAME_SYSTEM_MAX = 255;

// One entry of a directory listing: its name and kind, as the directory itself tells them.
struct DirEntry {
    std::string name;        // as the system reports it, in its own case and bytes
    bool directory = false;  // a directory, or a link to one
    bool hidden = false;     // the name begins with "." ("." and ".." are not hidden)
};

// Hands every directory and regular file of `dir` ("" is the current directory) to `each`,
// "." and ".." included when the system reports them, and every link that leads nowhere (as a
// file, which cannot be opened). Other kinds of file (devices, pipes, sockets) are left out,
// as DOS left out system files. One pass over the directory: an entry is looked at on its own
// only when the directory does not tell its kind (links, some file systems), so that a
// directory of any size lists at once.
int list_directory(const char* dir, const std::function<void(DirEntry&)>& each);

// What the listing leaves to be looked up entry by entry, for the entries being shown. A link
// that leads nowhere has the date of the link itself, no size and is not read-only.
struct EntryDetails {
    bool read_only = false;  // this user may not write it
    long long size = 0;
    long long mtime = 0;  // seconds since the epoch
};
int entry_details(const std::string& dir, const std::string& name, EntryDetails& out);

// The current directory; ENAMETOOLONG beyond what the system takes (PATH_MAX), ENOENT when it
// has been removed. `out` is empty on failure.
int current_directory(std::string& out);
int change_directory(const std::string& path);
int create_directory(const std::string& path);
int delete_directory(const std::string& path);
int delete_file(const std::string& path);
// 0 when this user may write the existing file or directory `path`, else why not (EACCES,
// EROFS ...).
int check_write_access(const std::string& path);

}  // namespace platform
