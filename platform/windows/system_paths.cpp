// SPDX-License-Identifier: GPL-3.0-or-later
// The program's current directory and drives (system_paths.h), and the services of files.h
// that change and read them.
//
// The process's own current directory is kept the same as the program's wherever the system
// can make it current. Where it cannot (a directory deeper than MAX_PATH: Windows takes such a
// current directory only from a program that declares itself long-path aware, and then only
// where the machine's policy allows it), the program goes on in that directory by itself: no
// system call is given a relative path, so the process's directory, left where it was, is
// never used for one.
#include "platform/windows/system_paths.h"

#include <windows.h>

#include <cerrno>
#include <vector>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/windows/wide.h"

namespace platform {

namespace {

struct Place {
    // The program's current directory when the process could not be given it; "" while the
    // process's own is the program's.
    std::string deep;
    // A drive made current that cannot be read (its letter, upper case), and why; 0 for none.
    char unreadable = 0;
    int unreadable_error = 0;
    std::string drives[26];  // the directory last current on each drive
};
Place PLACE;
size_t PROCESS_DIRECTORY_LIMIT = static_cast<size_t>(-1);

int drive_index(char letter) {
    char up = static_cast<char>(letter & ~0x20);
    return up >= 'A' && up <= 'Z' ? up - 'A' : -1;
}

// The process's current directory (UTF-8); "" when it cannot be read.
std::string process_directory() {
    DWORD n = GetCurrentDirectoryW(0, nullptr);
    if (n == 0) return "";
    std::vector<wchar_t> buf(n);
    n = GetCurrentDirectoryW(n, buf.data());
    return n > 0 && n < buf.size() ? win::narrow(buf.data(), n) : "";
}

// The program's current directory, whether or not it can be read now; the top of the current
// drive while that has no disk.
std::string here() {
    if (PLACE.unreadable) return std::string(1, PLACE.unreadable) + ":\\";
    return PLACE.deep.empty() ? process_directory() : PLACE.deep;
}

// `path` absolute and in the system's own spelling (GetFullPathNameW on an absolute path
// depends on nothing that is current).
std::wstring full_form(const std::string& path) {
    std::wstring w = win::wide(absolute_in(here(), path));
    if (w.empty()) return w;
    DWORD n = GetFullPathNameW(w.c_str(), 0, nullptr, nullptr);
    if (n == 0) return w;
    std::wstring full(n, L'\0');
    n = GetFullPathNameW(w.c_str(), n, full.data(), nullptr);
    if (n == 0 || n >= full.size()) return w;
    full.resize(n);
    return full;
}

bool starts_with(const std::wstring& s, const wchar_t* prefix) {
    return s.rfind(prefix, 0) == 0;
}

DWORD attributes(const std::string& path) {
    return GetFileAttributesW(win::system_path(path).c_str());
}

// Why the drive of `letter` cannot be read; 0 when it can.
int drive_error(char letter) {
    wchar_t root[] = {static_cast<wchar_t>(letter), L':', L'\\', L'\0'};
    if (GetDriveTypeW(root) == DRIVE_NO_ROOT_DIR) return ENOENT;
    if (GetFileAttributesW(root) != INVALID_FILE_ATTRIBUTES) return 0;
    DWORD err = GetLastError();
    return err == ERROR_PATH_NOT_FOUND || err == ERROR_FILE_NOT_FOUND ? ENOENT : win::errno_of(err);
}

// Remembers `dir` (full) as the program's current directory, and as its drive's.
void now_in(const std::string& dir, bool process_has_it) {
    PLACE.unreadable = 0;
    PLACE.deep = process_has_it ? "" : dir;
    std::string drive = drive_part(dir);
    if (drive.empty()) return;
    PLACE.drives[drive_index(drive[0])] = dir;
    // The environment keeps it too, as cmd.exe and the C runtime do: the programs started from
    // here find the same directory on each drive.
    wchar_t name[] = {L'=', static_cast<wchar_t>(drive[0] & ~0x20), L':', L'\0'};
    SetEnvironmentVariableW(name, win::wide(dir).c_str());
}

}  // namespace

namespace win {

std::string kept_directory(char letter) {
    int i = drive_index(letter);
    if (i < 0) return "";
    if (!PLACE.drives[i].empty()) return PLACE.drives[i];
    wchar_t name[] = {L'=', static_cast<wchar_t>('A' + i), L':', L'\0'};
    std::string env = environment(name);
    return is_absolute_path(env) ? env : "";
}

void set_process_directory_limit(size_t units) {
    PROCESS_DIRECTORY_LIMIT = units;
}

std::wstring system_path(const std::string& path) {
    if (path.empty()) return L"";
    std::wstring w = wide(path);
    if (w.empty()) return w;
    if (starts_with(w, L"\\\\?\\") || starts_with(w, L"\\\\.\\")) return w;
    std::wstring full = full_form(path);
    if (full.size() < SHORT_PATH_MAX || starts_with(full, L"\\\\.\\")) return full;
    if (starts_with(full, L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

}  // namespace win

int current_directory(std::string& out) {
    out.clear();
    if (PLACE.unreadable) return PLACE.unreadable_error;
    if (PLACE.deep.empty()) {
        out = process_directory();
        if (out.empty()) return win::last_errno();
    } else {
        // Gone since it was made current: as getcwd on Unix, it cannot be read.
        DWORD attr = attributes(PLACE.deep);
        if (attr == INVALID_FILE_ATTRIBUTES || !(attr & FILE_ATTRIBUTE_DIRECTORY)) return ENOENT;
        out = PLACE.deep;
    }
    if (out.size() > static_cast<size_t>(PATH_TEXT_MAX)) {
        out.clear();
        return ENAMETOOLONG;
    }
    return 0;
}

int change_directory(const std::string& path) {
    if (path.empty()) return ENOENT;
    std::wstring sys = win::system_path(path);
    if (sys.empty()) return ENOENT;
    DWORD attr = GetFileAttributesW(sys.c_str());
    if (attr == INVALID_FILE_ATTRIBUTES) return win::last_errno();
    if (!(attr & FILE_ATTRIBUTE_DIRECTORY)) return ENOTDIR;
    std::string full = without_separator(win::narrow(full_form(path)));
    if (full.size() > static_cast<size_t>(PATH_TEXT_MAX)) return ENAMETOOLONG;
    std::wstring full_w = win::wide(full);
    bool process_has_it =
        full_w.size() < PROCESS_DIRECTORY_LIMIT && SetCurrentDirectoryW(full_w.c_str());
    if (!process_has_it && full_w.size() < win::SHORT_PATH_MAX) return win::last_errno();
    now_in(full, process_has_it);
    return 0;
}

int make_drive_current(const std::string& path) {
    std::string drive = drive_part(path);
    if (drive.empty()) return 0;
    char letter = static_cast<char>(drive[0] & ~0x20);
    std::string cur = here();
    if (!PLACE.unreadable && !cur.empty() && (cur[0] & ~0x20) == letter && cur[1] == ':')
        return 0;  // the drive is current already
    if (int err = drive_error(letter)) {
        PLACE.unreadable = letter;
        PLACE.unreadable_error = err;
        return err;
    }
    // In the directory it had last; the drive's top when that has gone.
    std::string kept = win::kept_directory(letter);
    if (kept.empty() || change_directory(kept) != 0) {
        if (int err = change_directory(std::string(1, letter) + ":\\")) {
            PLACE.unreadable = letter;
            PLACE.unreadable_error = err;
            return err;
        }
    }
    return 0;
}

std::string current_drive() {
    return drive_part(here());
}

void fail_critical_errors() {
    SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS);
}

}  // namespace platform
