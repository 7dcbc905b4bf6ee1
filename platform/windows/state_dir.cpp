// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/state_dir.h"

#include <windows.h>

#include <cerrno>

#include "platform/windows/handle.h"
#include "platform/windows/wide.h"

namespace platform {

namespace {

bool is_absolute(const std::string& path) {
    return (path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/')) ||
           path.rfind("\\\\", 0) == 0;
}

}  // namespace

// On Windows the user's state is kept in the local application data (%LOCALAPPDATA%), the
// directory that stays on this machine, unless XDG_STATE_HOME names another, as on Unix.
std::string state_home() {
    for (const wchar_t* name : {L"XDG_STATE_HOME", L"LOCALAPPDATA"}) {
        std::string dir = win::environment(name);
        if (is_absolute(dir)) return dir;
    }
    return "";
}

int make_directories(const std::string& path) {
    if (path.empty()) return ENOENT;
    // Each directory from the top down, after the drive or the server and share; one that is
    // there already is passed.
    size_t from = 0;
    if (path.size() >= 2 && path[1] == ':') from = 3;
    if (path.rfind("\\\\", 0) == 0) {
        size_t share = path.find_first_of("\\/", 2);
        from = share == std::string::npos ? path.size() : path.find_first_of("\\/", share + 1);
        if (from == std::string::npos) from = path.size();
    }
    for (size_t at = from; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != '\\' && path[at] != '/') continue;
        std::string dir = path.substr(0, at);
        if (dir.empty() || dir.back() == '\\' || dir.back() == '/' || dir.back() == ':') continue;
        if (CreateDirectoryW(win::wide(dir).c_str(), nullptr)) continue;
        DWORD err = GetLastError();
        DWORD attr = GetFileAttributesW(win::wide(dir).c_str());
        if (err == ERROR_ALREADY_EXISTS && attr != INVALID_FILE_ATTRIBUTES &&
            (attr & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        return err == ERROR_ALREADY_EXISTS ? ENOTDIR : win::errno_of(err);
    }
    return 0;
}

int append_to_file(const std::string& path, const std::string& text) {
    win::Handle f(CreateFileW(win::wide(path).c_str(), FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!f) return win::last_errno();
    DWORD written = 0;
    int err = 0;
    if (!WriteFile(f.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr))
        err = win::last_errno();
    else if (written != text.size())
        err = ENOSPC;  // a short write: the disk took only part of it
    if (!f.close() && err == 0) err = win::last_errno();
    return err;
}

}  // namespace platform
