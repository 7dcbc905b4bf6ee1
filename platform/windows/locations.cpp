// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/locations.h"

#include <windows.h>

#include <filesystem>
#include <vector>

#include "platform/files.h"
#include "platform/windows/system_paths.h"
#include "platform/windows/wide.h"

// Set by the build for this file alone: where the configured install puts the data, and the
// way there from its program directory.
#ifndef QTEDIT_DATA_DIR
#define QTEDIT_DATA_DIR "C:/Program Files/qtedit"
#endif
#ifndef QTEDIT_DATA_FROM_BIN
// Taken relative to the program's directory by data_directory_beside; "." puts the data in that
// directory itself.
#define QTEDIT_DATA_FROM_BIN "."
#endif

namespace platform {

namespace {

// The extensions a program file may have, from PATHEXT (.COM;.EXE;.BAT;.CMD unless set).
std::vector<std::string> program_extensions() {
    std::string list = win::environment(L"PATHEXT");
    if (list.empty()) list = ".COM;.EXE;.BAT;.CMD";
    std::vector<std::string> exts;
    size_t start = 0;
    for (;;) {
        size_t end = list.find(';', start);
        // With no further semicolon the count is npos, which takes the rest of the list. Empty
        // items are dropped: ".COM;;.EXE" gives .COM and .EXE.
        std::string ext = list.substr(start, end == std::string::npos ? end : end - start);
        if (!ext.empty()) exts.push_back(ext);
        if (end == std::string::npos) return exts;
        start = end + 1;
    }
}

// The dot is looked for in the last name only, so one in a directory's name does not count. The
// comparison ignores case: "run.exe" matches .EXE.
bool has_program_extension(const std::string& path) {
    std::string name = path.substr(last_name_at(path));
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot);
    for (const std::string& e : program_extensions())
        if (CompareStringOrdinal(win::wide(e).c_str(), -1, win::wide(ext).c_str(), -1, TRUE) ==
            CSTR_EQUAL)
            return true;
    return false;
}

}  // namespace

bool is_regular_file(const std::string& path) {
    // An empty path is refused before system_path and the system see it.
    if (path.empty()) return false;
    DWORD attr = GetFileAttributesW(win::system_path(path).c_str());
    return attr != INVALID_FILE_ATTRIBUTES &&
           !(attr & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

// A program file: a regular file with one of the extensions Windows runs.
bool is_runnable_file(const std::string& path) {
    return is_regular_file(path) && has_program_extension(path);
}

std::string find_in_path(const std::string& name) {
    // A name that carries a directory or a drive is not searched for.
    if (name.empty() || name.find_first_of("\\/:") != std::string::npos) return "";
    std::vector<std::string> candidates;
    // A name with a known extension is tried as it stands first, then with each one added:
    // "run.bat", "run.bat.COM" and so on. One without is tried only with them added, since
    // is_runnable_file would refuse it bare.
    if (has_program_extension(name)) candidates.push_back(name);
    for (const std::string& ext : program_extensions()) candidates.push_back(name + ext);
    std::string dirs = win::environment(L"PATH");
    size_t start = 0;
    for (;;) {
        size_t end = dirs.find(';', start);
        std::string dir = dirs.substr(start, end == std::string::npos ? end : end - start);
        // An empty item stands for the current directory; an unset PATH is one such item, so the
        // search then looks there alone.
        if (dir.empty()) dir = ".";
        if (!is_separator(dir.back())) dir += '\\';
        // All candidates are tried in one directory before the next, so the order of PATH outranks
        // that of the extensions.
        for (const std::string& c : candidates)
            if (is_runnable_file(dir + c)) return dir + c;
        if (end == std::string::npos) return "";
        start = end + 1;
    }
}

std::string program_in(const std::string& dir, const std::string& name) {
    if (dir.empty()) return "";
    std::string path = dir;
    if (!is_separator(path.back())) path += '\\';
    path += name;
    // Only .exe is added here, not the other extensions find_in_path tries.
    if (!has_program_extension(path)) path += ".exe";
    return is_runnable_file(path) ? path : "";
}

std::string home_directory() {
    std::string home = win::environment(L"USERPROFILE");
    // Only a path that begins with a drive, at least as long as "C:\", is taken; a network path
    // such as "\\server\share" gives "".
    return home.size() >= 3 && home[1] == ':' ? home : "";
}

// The program's own, with a directory of each drive (files.h).
std::string working_directory() {
    std::string cd;
    current_directory(cd);
    return cd;
}

int set_working_directory(const std::string& path) {
    return change_directory(path);
}

std::string own_executable(const char*) {
    std::vector<wchar_t> buf(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0) return "";
        // A result as long as the buffer means the name was cut short, so the buffer doubles (260,
        // 520, 1040) and the call is made again.
        if (n < buf.size()) return win::narrow(buf.data(), n);
        buf.resize(buf.size() * 2);
    }
}

std::string own_directory(const char* argv0) {
    return directory_part(own_executable(argv0));
}

std::string data_directory_beside(const std::string& program_dir) {
    if (program_dir.empty()) return "";
    namespace fs = std::filesystem;
    // Normalising works on the text alone, without the disk: "C:\qtedit\bin" with ".." becomes
    // "C:\qtedit".
    fs::path dir =
        (fs::path(win::wide(program_dir)) / fs::path(QTEDIT_DATA_FROM_BIN)).lexically_normal();
    // Joining "." leaves a separator at the end, which is taken off below; the limit of 3 keeps
    // the one in "C:\", without which it would mean the drive's current directory.
    std::string out = win::narrow(dir.make_preferred().wstring());
    while (out.size() > 3 && is_separator(out.back())) out.pop_back();
    return out;
}

std::string configured_data_directory() {
    // The build gives the path with forward slashes, which make_preferred turns into backslashes.
    std::filesystem::path dir(win::wide(QTEDIT_DATA_DIR));
    return win::narrow(dir.make_preferred().wstring());
}

}  // namespace platform
