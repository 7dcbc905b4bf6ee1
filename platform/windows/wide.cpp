// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windows/wide.h"

#include <cerrno>
#include <vector>

namespace platform::win {

// Text is converted between UTF-8 and UTF-16, and Win32 error codes become errno values. Each
// conversion calls the system twice, first without a buffer to learn the length, then to fill a
// string of that size. Invalid text gives the same empty result as empty text, so a caller who
// must tell them apart has to look at its input.
std::wstring wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                static_cast<int>(utf8.size()), nullptr, 0);
    if (n <= 0) return {};
    std::wstring out(static_cast<size_t>(n), L'\0');
    // The length is passed explicitly, so no terminator is counted and n is the exact size: the
    // two bytes of "é" give one unit.
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                        out.data(), n);
    return out;
}

std::string narrow(const wchar_t* text, size_t length) {
    // The system call fails for a length of 0, so empty text is answered before it.
    if (length == 0) return {};
    int n = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, static_cast<int>(length),
                                nullptr, 0, nullptr, nullptr);
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, static_cast<int>(length), out.data(),
                        n, nullptr, nullptr);
    return out;
}

std::string narrow(const std::wstring& text) {
    return narrow(text.data(), text.size());
}

int errno_of(DWORD error) {
    switch (error) {
        case ERROR_SUCCESS:
            return 0;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        // A file that another program holds open or locked looks the same to the caller as one it
        // has no right to.
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EACCES;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_DIR_NOT_EMPTY:
            return ENOTEMPTY;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_INVALID_PARAMETER:
            return EINVAL;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_NOT_READY:
            return ENXIO;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        default:
            return EIO;
    }
}

// Must come straight after the call that failed, as a later system call may replace the error.
int last_errno() {
    return errno_of(GetLastError());
}

std::string environment(const wchar_t* name) {
    DWORD n = GetEnvironmentVariableW(name, nullptr, 0);
    if (n == 0) return "";
    // The first call counts the terminator and the second does not: for the value "ab" n is 3,
    // then 2, so the terminator is left out of the result.
    std::vector<wchar_t> value(n);
    n = GetEnvironmentVariableW(name, value.data(), n);
    return narrow(value.data(), n);
}

}  // namespace platform::win
