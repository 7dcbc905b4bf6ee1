// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_io.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <string>

#include "platform/files.h"
#include "platform/locations.h"
#include "platform/windows/handle.h"
#include "platform/windows/system_paths.h"
#include "platform/windows/wide.h"

namespace platform {

namespace {

// The C runtime's descriptors over the wide-character calls, so that the steps of a save are
// those of the Unix half, and a test can make any of them fail the same way.
int sys_open(const char* path, int flags, unsigned mode) {
    return _wopen(win::system_path(path).c_str(), flags | _O_BINARY | _O_NOINHERIT,
                  static_cast<int>(mode));
}
long sys_write(int fd, const void* buf, size_t n) {
    return _write(fd, buf, static_cast<unsigned>(n));
}
int sys_fsync(int fd) {
    return _commit(fd);
}
int sys_close(int fd) {
    return _close(fd);
}
// The save under way, as the handler of a console control event (its own thread) reads it: the
// new file, from its creation until it is put in place or removed again, and the name the old
// file has for the moment it is put aside (its own name while that is "").
std::atomic<int> PLACED{0};
std::atomic<bool> WRITING{false};
wchar_t WRITING_NAME[32768];
wchar_t TARGET_NAME[32768];
std::atomic<bool> PUT_ASIDE{false};
wchar_t ASIDE_NAME[32768];

bool copy_name(wchar_t* to, const std::wstring& name) {
    if (name.size() >= 32768) return false;
    std::wmemcpy(to, name.c_str(), name.size() + 1);
    return true;
}

// The errors by which ReplaceFileW says the file system has no such call (some network
// shares): nothing has been done, and MoveFileExW does it instead.
bool no_replace_call(DWORD err) {
    return err == ERROR_NOT_SUPPORTED || err == ERROR_INVALID_FUNCTION ||
           err == ERROR_INVALID_PARAMETER || err == ERROR_CALL_NOT_IMPLEMENTED;
}

// The old file put aside by a replace that stopped half-way, given its name back.
void old_file_back(const wchar_t* aside, const wchar_t* target) {
    if (GetFileAttributesW(target) == INVALID_FILE_ATTRIBUTES &&
        GetFileAttributesW(aside) != INVALID_FILE_ATTRIBUTES)
        MoveFileExW(aside, target, MOVEFILE_WRITE_THROUGH);
}

// The new file takes the old one's place in one step. Over an old file that is ReplaceFileW,
// which gives the new file what Windows keeps of the old one (its security, its creation time,
// its short name), with the old file kept under a name of its own until the new one is in its
// place: a replace that stops half-way gives it its name back, so that the old file is never
// lost. A new name, or a file system without that call: MoveFileExW, replacing and flushed
// through to the disk. An old file another program holds so that it cannot go is EACCES.
int sys_rename(const char* from, const char* to) {
    std::wstring src = win::system_path(from), dst = win::system_path(to);
    DWORD attr = GetFileAttributesW(dst.c_str());
    if (attr != INVALID_FILE_ATTRIBUTES && !(attr & FILE_ATTRIBUTE_DIRECTORY)) {
        std::wstring aside = src + L"-old";
        PUT_ASIDE = copy_name(ASIDE_NAME, aside) && copy_name(TARGET_NAME, dst);
        BOOL done = ReplaceFileW(dst.c_str(), src.c_str(), aside.c_str(),
                                 REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
        DWORD err = done ? ERROR_SUCCESS : GetLastError();
        if (!done) old_file_back(aside.c_str(), dst.c_str());
        // The old file under that name only while it has none of its own (a copy of it
        // otherwise, as Wine makes one).
        if (GetFileAttributesW(dst.c_str()) != INVALID_FILE_ATTRIBUTES) DeleteFileW(aside.c_str());
        PUT_ASIDE = false;
        if (done) return 0;
        if (!no_replace_call(err)) {
            errno = err == ERROR_UNABLE_TO_REMOVE_REPLACED || err == ERROR_UNABLE_TO_MOVE_REPLACEMENT ||
                            err == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2
                        ? EACCES
                        : win::errno_of(err);
            return -1;
        }
    }
    if (MoveFileExW(src.c_str(), dst.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    errno = win::last_errno();
    return -1;
}
// Windows has no flush of a directory's entries: the write-through move made them stick.
int sys_fsync_dir(const char*) {
    return 0;
}
int sys_unlink(const char* path) {
    return _wunlink(win::system_path(path).c_str());
}

void writing(const std::string& temp) {
    WRITING = false;
    WRITING = copy_name(WRITING_NAME, win::system_path(temp));
}

const FileOps SYSTEM_OPS = {sys_open,   sys_write,     sys_fsync, sys_close,
                            sys_rename, sys_fsync_dir, sys_unlink};
FileOps current_ops = SYSTEM_OPS;

int write_all(int fd, const uint8_t* buf, size_t len) {
    size_t done = 0;
    while (done < len) {
        long n = file_ops().write(fd, buf + done, len - done);
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        done += static_cast<size_t>(n);
    }
    return 0;
}

// Opens a new file with a name of its own in `dir`.
int open_temp(const std::string& dir, std::string& name) {
    static unsigned counter = 0;
    for (int tries = 0; tries < 100; ++tries) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, "%06x",
                      (static_cast<unsigned>(GetCurrentProcessId()) * 7919u + ++counter * 104729u) &
                          0xFFFFFF);
        name = join_path(dir, std::string(".qtedit-save-") + suffix);
        int fd =
            file_ops().open(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL, _S_IREAD | _S_IWRITE);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The attributes of `path`; INVALID_FILE_ATTRIBUTES with `err` set when there is nothing.
DWORD attributes(const char* path, int& err) {
    DWORD attr = GetFileAttributesW(win::system_path(path).c_str());
    err = attr == INVALID_FILE_ATTRIBUTES ? win::last_errno() : 0;
    return attr;
}

}  // namespace

FileOps& file_ops() {
    return current_ops;
}
const FileOps& system_file_ops() {
    return SYSTEM_OPS;
}

// Only a file on a disk is read: a directory is EISDIR, a device (CON, NUL, COM1) or a pipe
// EINVAL, so that no name makes the program wait on one.
ReadResult read_file(const char* path, uint8_t* buf, size_t cap) {
    ReadResult r;
    int err = 0;
    DWORD attr = attributes(path, err);
    if (attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY)) {
        r.error = EISDIR;
        return r;
    }
    win::Handle f(CreateFileW(win::system_path(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!f) {
        r.error = win::last_errno();
        return r;
    }
    LARGE_INTEGER size;
    if (GetFileType(f.get()) != FILE_TYPE_DISK || !GetFileSizeEx(f.get(), &size)) {
        r.error = EINVAL;
        return r;
    }
    r.size = size.QuadPart;
    while (r.got < cap) {
        DWORD n = 0;
        DWORD want = static_cast<DWORD>(cap - r.got > 1u << 30 ? 1u << 30 : cap - r.got);
        if (!ReadFile(f.get(), buf + r.got, want, &n, nullptr) || n == 0) break;
        r.got += n;
    }
    return r;
}

bool file_exists(const char* path) {
    return is_regular_file(path);
}

// A file with the read-only attribute is read-only for everyone, as Windows has it.
int check_writable(const char* path) {
    int err = 0;
    DWORD attr = attributes(path, err);
    if (attr == INVALID_FILE_ATTRIBUTES) return err;
    if (attr & FILE_ATTRIBUTE_READONLY) return EACCES;
    win::Handle f(CreateFileW(win::system_path(path).c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return f ? 0 : win::last_errno();
}

ReplaceCheck check_replaceable(const char* path) {
    int err = 0;
    DWORD attr = attributes(path, err);
    if (attr != INVALID_FILE_ATTRIBUTES) {
        if (attr & FILE_ATTRIBUTE_DIRECTORY) return {EISDIR, {}};
        if (attr & FILE_ATTRIBUTE_DEVICE) return {EINVAL, {}};
        if (int e = check_writable(path)) return {e, {}};
    }
    // The new file is made beside it, and moved there.
    std::string dir = directory_of(path);
    DWORD dir_attr = attributes(dir.c_str(), err);
    if (dir_attr == INVALID_FILE_ATTRIBUTES) return {err, dir};
    if (!(dir_attr & FILE_ATTRIBUTE_DIRECTORY)) return {ENOTDIR, dir};
    return {};
}

SaveResult replace_file(const char* path, const uint8_t* data, size_t len) {
    int err = 0;
    DWORD attr = attributes(path, err);
    bool existed = attr != INVALID_FILE_ATTRIBUTES;
    if (existed && (attr & FILE_ATTRIBUTE_DIRECTORY)) return {SaveStep::create, EISDIR};
    if (existed && (attr & FILE_ATTRIBUTE_READONLY)) return {SaveStep::create, EACCES};

    std::string dir = directory_of(path), temp;
    int fd = open_temp(dir, temp);
    if (fd < 0) return {SaveStep::create, errno};
    writing(temp);

    SaveResult r;
    if (int e = write_all(fd, data, len)) {
        r = {SaveStep::write, e};
    } else if (file_ops().fsync(fd) != 0) {
        r = {SaveStep::flush, errno};
    }
    if (r.failed != SaveStep::none) {
        file_ops().close(fd);
        WRITING = false;
        file_ops().unlink(temp.c_str());
        return r;
    }
    if (file_ops().close(fd) != 0) {
        r = {SaveStep::close, errno};
    } else if (file_ops().rename(temp.c_str(), path) != 0) {
        r = {SaveStep::rename, errno};
    }
    if (r.failed != SaveStep::none) {
        WRITING = false;
        file_ops().unlink(temp.c_str());
        return r;
    }
    ++PLACED;
    WRITING = false;
    // The file keeps the old one's attributes (hidden, system ...), and is changed since the
    // last backup: archive.
    constexpr DWORD KEPT = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                           FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_OFFLINE;
    if (existed)
        SetFileAttributesW(win::system_path(path).c_str(), (attr & KEPT) | FILE_ATTRIBUTE_ARCHIVE);
    if (file_ops().fsync_dir(dir.c_str()) != 0) return {SaveStep::dir_flush, errno};
    return r;
}

int files_put_in_place() {
    // The new file gone while it is still being written: the move has been done.
    bool moved = WRITING && GetFileAttributesW(WRITING_NAME) == INVALID_FILE_ATTRIBUTES &&
                 GetLastError() == ERROR_FILE_NOT_FOUND;
    return PLACED + (moved ? 1 : 0);
}

void drop_unfinished_save() {
    if (!WRITING) return;
    if (PUT_ASIDE) old_file_back(ASIDE_NAME, TARGET_NAME);
    DeleteFileW(WRITING_NAME);
    WRITING = false;
}

int create_new_file(const char* path, const uint8_t* data, size_t len) {
    int fd = sys_open(path, _O_WRONLY | _O_CREAT | _O_EXCL, _S_IREAD | _S_IWRITE);
    if (fd < 0) return errno;
    int err = write_all(fd, data, len);
    if (err == 0 && _commit(fd) != 0) err = errno;
    if (_close(fd) != 0 && err == 0) err = errno;
    if (err != 0) _wunlink(win::system_path(path).c_str());
    return err;
}

}  // namespace platform
