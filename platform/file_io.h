// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file reads and writes for the data files: reading a file without blocking on devices,
// replacing a file so that a failure never costs the old one, and writing a file that must not
// exist yet. Errors are errno values.
//
// Paths are the system's own bytes (see files.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// The system calls a save is made of. Tests replace them to make any step fail.
struct FileOps {
    int (*open)(const char* path, int flags, unsigned mode);  // descriptor, or -1 and errno
    long (*write)(int fd, const void* buf, size_t n);         // bytes written, or -1 and errno
    int (*fsync)(int fd);                                     // 0, or -1 and errno
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*fsync_dir)(const char* dir);  // flushes a directory's entries to the disk
    int (*unlink)(const char* path);
};
// The calls in use; a test may assign to it and must put system_file_ops() back.
FileOps& file_ops();
const FileOps& system_file_ops();

struct ReadResult {
    int error = 0;       // 0, or why the file could not be opened (a directory: EISDIR; else not a
                         // regular file: EINVAL)
    long long size = 0;  // the file's length
    size_t got = 0;      // bytes read into the buffer, at most its capacity
};
// Reads a regular file into buf; a directory is EISDIR, a device or pipe EINVAL.
ReadResult read_file(const char* path, uint8_t* buf, size_t cap);

// True when `path` names a regular file (or a link to one).
bool file_exists(const char* path);
// 0 when this user may write the existing file `path`, else the errno of trying
// (EACCES for a read-only file, EROFS on a read-only file system).
int check_writable(const char* path);

// What stands in the way of replace_file at `path` now, found before the data is
// there to write: nothing (error 0); a directory (EISDIR) or something else that is no regular
// file (EINVAL) in the file's place; the file there, which this user may not write (its errno);
// or its directory, missing or not to be written (its errno, and `directory` names it).
struct ReplaceCheck {
    int error = 0;
    std::string directory;  // the directory at fault, "" when it is the file itself
};
ReplaceCheck check_replaceable(const char* path);

enum class SaveStep { none, create, write, flush, close, rename, dir_flush };
struct SaveResult {
    SaveStep failed = SaveStep::none;
    int error = 0;
};
// Writes data to a new file beside `path` (a link is followed to its file, which is created
// when it does not exist yet), flushes it to the disk, gives it the old file's permissions (on
// Windows its attributes) and puts it in place of `path` in one rename (on Windows ReplaceFileW,
// else MoveFileExW), then flushes the directory. Until the rename `path` is untouched; on any
// failure the new file is removed again. A read-only file is refused before anything is written.
SaveResult replace_file(const char* path, const uint8_t* data, size_t len);

// How the saves stand, for a handler that ends the program in the middle of one (the quit
// watchdog's emergency copy); both are safe inside a signal handler. The number of files the
// saves have put in place so far: a save counts from its rename on, also when the handler
// comes right after the rename, before the save has gone on. And the removal of the new file
// of a save that is not in place (its old file stays as it was).
int files_put_in_place();
void drop_unfinished_save();

// Writes a file that must not exist yet (EEXIST when it does), flushed to the disk; a file
// that could not be written completely is removed again. Only plain system calls. The emergency
// copy puts the system's own directories in front of names.
int create_new_file(const char* path, const uint8_t* data, size_t len);

}  // namespace platform
