/*
 * Serves directory and file calls to callers that hold paths in CP437. Their paths go through
 * system_path() to UTF-8 before a system call, and names the system gives back are turned into
 * CP437 before they leave. Results are 0 or an errno value.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/cp437.h"

namespace platform {

std::string system_path(const char* path) {
    return utf8_from_cp437(path);
}

int list_directory(const char* dir, std::vector<DirEntry>& out, size_t limit) {
    DIR* d = opendir(dir[0] != '\0' ? system_path(dir).c_str() : ".");
    if (!d) return errno;
    int fd = dirfd(d);
    int err = 0;
    // Entries already in out count towards the limit, and reaching it ends the listing with 0,
    // just as a complete one does.
    while (out.size() < limit) {
        // readdir() returns null both at the end and on failure; only errno, cleared beforehand,
        // tells the two apart.
        errno = 0;
        dirent* e = readdir(d);
        if (!e) {
            err = errno;
            break;
        }
        // Flags of 0 make fstatat() follow links, so a link to a directory is listed as a
        // directory.
        struct stat st {};
        if (fstatat(fd, e->d_name, &st, 0) != 0) continue;  // a broken link
        bool is_dir = S_ISDIR(st.st_mode);
        if (!is_dir && !S_ISREG(st.st_mode)) continue;
        DirEntry entry;
        if (!cp437_from_utf8(e->d_name, entry.name)) continue;  // no name to show it by
        entry.directory = is_dir;
        bool dots = entry.name == "." || entry.name == "..";
        entry.hidden = entry.name[0] == '.' && !dots;
        entry.read_only = faccessat(fd, e->d_name, W_OK, AT_EACCESS) != 0;
        entry.size = st.st_size;
        entry.mtime = st.st_mtime;
        out.push_back(std::move(entry));
    }
    closedir(d);
    return err;
}

int current_directory(char* buf, size_t size) {
    char cwd[PATH_MAX];
    std::string shown;
    int err = 0;
    if (getcwd(cwd, sizeof cwd) == nullptr)
        err = errno;
    else if (!cp437_from_utf8(cwd, shown))
        err = EILSEQ;
    else if (shown.size() >= size)
        err = ERANGE;
    // The size test leaves room for the NUL: a buffer of 10 takes at most 9 characters.
    if (err == 0)
        std::memcpy(buf, shown.c_str(), shown.size() + 1);
    else if (size > 0)
        buf[0] = '\0';
    return err;
}

int change_directory(const char* path) {
    return chdir(system_path(path).c_str()) == 0 ? 0 : errno;
}
int create_directory(const char* path) {
    return mkdir(system_path(path).c_str(), 0777) == 0 ? 0 : errno;
}
int delete_directory(const char* path) {
    return rmdir(system_path(path).c_str()) == 0 ? 0 : errno;
}
int delete_file(const char* path) {
    return unlink(system_path(path).c_str()) == 0 ? 0 : errno;
}

}  // namespace platform
