// SPDX-License-Identifier: GPL-3.0-or-later
// The DOS directory services: directory search, the current drive and directory, making and
// removing directories and files. Results are 0 or the errno of the failing call.
//
// Paths and names are the system's own bytes, whatever they are: a name read from a directory
// opens that very entry again. How the screen shows them is cp437.h's business.
#pragma once

#include <climits>
#include <functional>
#include <string>

namespace platform {

// The longest path the system takes, in bytes: PATH_MAX less its NUL; on Windows the 32767
// UTF-16 units of a path in the "\\?\" form, at most three bytes each.
#ifdef _WIN32
constexpr int PATH_TEXT_MAX = 32767 * 3;
#else
constexpr int PATH_TEXT_MAX = PATH_MAX - 1;
#endif
// The longest name of one entry of a directory, in bytes of the system's form: 255 (NAME_MAX
// on Linux; Windows counts 255 UTF-16 units, and no unit takes less than a byte).
constexpr int NAME_SYSTEM_MAX = 255;

// One entry of a directory listing: its name and kind, as the directory itself tells them.
struct DirEntry {
    std::string name;        // as the system reports it, in its own case and bytes
    bool directory = false;  // a directory, or a link to one
    // Unix: the name begins with "." ("." and ".." are not hidden); Windows: the attribute.
    bool hidden = false;
};

// Hands every directory and regular file of `dir` ("" is the current directory) to `each`,
// "." and ".." included when the system reports them, and every link that leads nowhere (as a
// file, which cannot be opened). Other kinds of file (devices, pipes, sockets) are left out,
// and on Windows the files and directories marked system, as DOS left out system files. One pass
// over the directory: an entry is looked at on its own only when the directory does not tell its
// kind (links, some file systems), so that a directory of any size lists at once.
int list_directory(const char* dir, const std::function<void(DirEntry&)>& each);

// What the listing leaves to be looked up entry by entry, for the entries being shown. A link
// that leads nowhere has the date of the link itself, no size and is not read-only.
struct EntryDetails {
    bool read_only = false;  // this user may not write it (Windows: the attribute)
    bool archive = false;    // Windows: changed since it was backed up (never on Unix)
    bool system = false;     // Windows: the system's own
    long long size = 0;
    long long mtime = 0;  // seconds since the epoch
};
int entry_details(const std::string& dir, const std::string& name, EntryDetails& out);

// The current directory (on Windows with its drive); ENAMETOOLONG beyond what the system takes
// (PATH_TEXT_MAX), ENOENT when it has been removed, and on Windows why the current drive
// cannot be read. `out` is empty on failure.
int current_directory(std::string& out);
// On Windows also beyond MAX_PATH: the program goes on in such a directory by itself where the
// process cannot be given it.
int change_directory(const std::string& path);
// Makes the drive that `path` begins with current, in the directory it had last there (DOS
// kept one for each drive, and so does the program on Windows, where the system keeps one for
// the process): 0, or why the drive cannot be read (ENOENT: no such drive; ENXIO: no disk in
// it). Such a drive is current all the same: current_directory() fails until a directory is
// made current. A path without a drive (always on Unix) changes nothing.
int make_drive_current(const std::string& path);
// The drive that is current, as "C:", also while it cannot be read; "" on Unix, which has no
// drives, and where the current directory is on none (a server's share).
std::string current_drive();
// A disk that is not there or not ready makes the call that met it fail back to the program,
// which says so in its own words: never a system dialog (Windows: SEM_FAILCRITICALERRORS; Unix
// has no such dialog, and nothing to do).
void fail_critical_errors();
int create_directory(const std::string& path);
int delete_directory(const std::string& path);
int delete_file(const std::string& path);
// 0 when this user may write the existing file or directory `path`, else why not (EACCES,
// EROFS ...).
int check_write_access(const std::string& path);

}  // namespace platform
