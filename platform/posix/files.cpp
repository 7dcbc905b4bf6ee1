// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace platform {

namespace {

// The kind of an entry the directory does not tell (a link, or a file system without types):
// true for a directory or a regular file, with `directory` set for the first, and for a link
// that leads nowhere (listed as a file, which will not be found).
bool directory_or_file(int dir_fd, const char* name, bool& directory) {
    struct stat st {};
    directory = false;
    if (fstatat(dir_fd, name, &st, 0) != 0)
        return fstatat(dir_fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
    directory = S_ISDIR(st.st_mode);
    return directory || S_ISREG(st.st_mode);
}

}  // namespace

int list_directory(const char* dir, const std::function<void(DirEntry&)>& each) {
    DIR* d = opendir(dir[0] != '\0' ? dir : ".");
    if (!d) return errno;
    int fd = dirfd(d);
    int err = 0;
    DirEntry entry;
    for (;;) {
        errno = 0;
        dirent* e = readdir(d);
        if (!e) {
            err = errno;
            break;
        }
        bool is_dir = e->d_type == DT_DIR;
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            if (!directory_or_file(fd, e->d_name, is_dir)) continue;
        } else if (!is_dir && e->d_type != DT_REG) {
            continue;
        }
        entry.name = e->d_name;
        entry.directory = is_dir;
        bool dots = entry.name == "." || entry.name == "..";
        entry.hidden = entry.name[0] == '.' && !dots;
        each(entry);
    }
    closedir(d);
    return err;
}

int entry_details(const std::string& dir, const std::string& name, EntryDetails& out) {
    std::string path = dir.empty() ? name : dir + "/" + name;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        // A link that leads nowhere: its own date, and no size; it is no file one could write.
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return errno;
        out = {};
        out.mtime = st.st_mtime;
        return 0;
    }
    out.read_only = faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
    out.size = st.st_size;
    out.mtime = st.st_mtime;
    return 0;
}

int current_directory(std::string& out) {
    out.clear();
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) == nullptr) return errno == ERANGE ? ENAMETOOLONG : errno;
    out = cwd;
    return 0;
}

int change_directory(const std::string& path) {
    return chdir(path.c_str()) == 0 ? 0 : errno;
}
int create_directory(const std::string& path) {
    return mkdir(path.c_str(), 0777) == 0 ? 0 : errno;
}
int delete_directory(const std::string& path) {
    return rmdir(path.c_str()) == 0 ? 0 : errno;
}
int delete_file(const std::string& path) {
    return unlink(path.c_str()) == 0 ? 0 : errno;
}
// No drives, and no system dialogs to keep away.
int make_drive_current(const std::string&) {
    return 0;
}
void fail_critical_errors() {}
std::string current_drive() {
    return "";
}

int check_write_access(const std::string& path) {
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

}  // namespace platform
