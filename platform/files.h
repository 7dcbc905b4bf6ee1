// The DOS directory services carried to POSIX: directory search, the current directory, making
// and removing directories and files. Results are 0 or the errno of the failing call.
//
// Paths and names here are the editor's text, CP437 as on the screen; the system is handed and
// gives back UTF-8, converted here (see cp437.h). A name read from the system that has no
// CP437 form (not valid UTF-8, or a character the code page lacks) is left out of a listing:
// shown in any other form it would open a different file, or none.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// One entry of a directory listing: what the DOS directory search reported, in Unix terms.
struct DirEntry {
    std::string name;        // as the system reports it, in its own case, in CP437
    bool directory = false;  // a directory, or a link to one
    bool hidden = false;     // the name begins with "." ("." and ".." are not hidden)
    bool read_only = false;  // this user may not write it
    long long size = 0;
    long long mtime = 0;  // seconds since the epoch
};

// Lists the directories and regular files of `dir` ("" is the current directory), "." and ".."
// included when the system reports them. Other kinds of file (devices, pipes, sockets, broken
// links) are left out, as DOS left out system files. Stops after `limit` entries.
int list_directory(const char* dir, std::vector<DirEntry>& out, size_t limit);

// The current directory into `buf`; ERANGE when it does not fit in `size` bytes, EILSEQ when
// it has no CP437 form.
int current_directory(char* buf, size_t size);
int change_directory(const char* path);
int create_directory(const char* path);
int delete_directory(const char* path);
int delete_file(const char* path);

// The system's form of a path the editor holds.
std::string system_path(const char* path);

}  // namespace platform
