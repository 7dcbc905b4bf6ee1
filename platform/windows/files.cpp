// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files.h"

#include <windows.h>

#include <cerrno>

#include "platform/paths.h"
#include "platform/windows/handle.h"
#include "platform/windows/system_paths.h"
#include "platform/windows/wide.h"

namespace platform {

namespace {

std::wstring wide_path(const std::string& path) {
    return win::system_path(path);
}

// Seconds since 1970 of a file time (100 ns steps since 1601).
long long unix_seconds(const FILETIME& t) {
    // The high half is widened before the shift, since shifting a 32-bit DWORD by 32 places is
    // undefined.
    unsigned long long ticks =
        (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    constexpr unsigned long long FROM_1601_TO_1970 = 116444736000000000ULL;
    // A time before 1970 gives 0, because the unsigned subtraction would wrap to a huge number.
    // 116444736010000000 ticks lie 10,000,000 past the start of 1970 and give 1; fractions of a
    // second are cut off.
    return ticks < FROM_1601_TO_1970
               ? 0
               : static_cast<long long>((ticks - FROM_1601_TO_1970) / 10'000'000ULL);
}

// Callers pass the system call itself as the argument: the temporary wide string lives until the
// whole expression ends, so freeing it cannot come between a failure and the reading of its error
// code.
int result(BOOL ok) {
    return ok ? 0 : win::last_errno();
}

}  // namespace

// Directories and files, as DOS listed them: devices are no files, and system files (the
// system's own, such as the page file) are left out as DOS left them out.
int list_directory(const char* dir, const std::function<void(DirEntry&)>& each) {
    // The pattern is made whole before it is given its long form: "\\?\" takes no "." or "..".
    std::wstring pattern = wide_path(join_path(dir[0] != '\0' ? dir : ".", "*"));
    if (pattern.empty()) return EINVAL;
    WIN32_FIND_DATAW found;
    win::FindHandle search(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                            FindExSearchNameMatch, nullptr,
                                            FIND_FIRST_EX_LARGE_FETCH));
    if (!search) {
        DWORD err = GetLastError();
        return err == ERROR_FILE_NOT_FOUND ? 0 : win::errno_of(err);  // an empty drive's top
    }
    // One entry serves the whole listing and is filled anew for each item, so a callback has to
    // copy or move out what it wants to keep.
    DirEntry entry;
    int err = 0;
    do {
        DWORD attr = found.dwFileAttributes;
        // In a do loop `continue` goes on to the condition, so the next item is still fetched.
        if (attr & (FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_SYSTEM)) continue;
        entry.name = win::narrow(found.cFileName, wcslen(found.cFileName));
        entry.directory = attr & FILE_ATTRIBUTE_DIRECTORY;
        entry.hidden = attr & FILE_ATTRIBUTE_HIDDEN;
        each(entry);
    } while (FindNextFileW(search.get(), &found));
    // The loop ends on a failed FindNextFileW, whose error is still the last one here. Running out
    // of items is the normal end; after another error the items before it have already gone to
    // `each`.
    if (GetLastError() != ERROR_NO_MORE_FILES) err = win::last_errno();
    return err;
}

int entry_details(const std::string& dir, const std::string& name, EntryDetails& out) {
    std::wstring path = wide_path(join_path(dir, name));
    WIN32_FILE_ATTRIBUTE_DATA data;
    // On failure `out` is left as it was.
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return win::last_errno();
    out.read_only = data.dwFileAttributes & FILE_ATTRIBUTE_READONLY;
    out.archive = data.dwFileAttributes & FILE_ATTRIBUTE_ARCHIVE;
    out.system = data.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM;
    out.size = static_cast<long long>((static_cast<unsigned long long>(data.nFileSizeHigh) << 32) |
                                      data.nFileSizeLow);
    out.mtime = unix_seconds(data.ftLastWriteTime);
    return 0;
}

int create_directory(const std::string& path) {
    return result(CreateDirectoryW(wide_path(path).c_str(), nullptr));
}
int delete_directory(const std::string& path) {
    return result(RemoveDirectoryW(wide_path(path).c_str()));
}
int delete_file(const std::string& path) {
    return result(DeleteFileW(wide_path(path).c_str()));
}
// Judges by the read-only attribute alone and does not open the file, unlike check_writable.
int check_write_access(const std::string& path) {
    DWORD attr = GetFileAttributesW(wide_path(path).c_str());
    if (attr == INVALID_FILE_ATTRIBUTES) return win::last_errno();
    return (attr & FILE_ATTRIBUTE_READONLY) ? EACCES : 0;
}

}  // namespace platform
