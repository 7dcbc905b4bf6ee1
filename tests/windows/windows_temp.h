// SPDX-License-Identifier: GPL-3.0-or-later
// A directory of the test's own under the system's temporary directory, made the program's
// current directory (through the platform, as the file selector makes one current), and
// removed afterwards with everything in it, however deep and whatever its attributes, the
// directory current before it made current again.
#pragma once

#include <windows.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/files.h"
#include "platform/windows/wide.h"

class WindowsTemp {
public:
    WindowsTemp() {
        platform::current_directory(old_cwd_);
        wchar_t base[MAX_PATH];
        GetTempPathW(MAX_PATH, base);
        for (unsigned n = GetTickCount();; ++n) {
            dir_ = std::filesystem::path(base) / (L"qtedit-test-" + std::to_wstring(n));
            if (CreateDirectoryW(dir_.c_str(), nullptr)) break;
            if (GetLastError() != ERROR_ALREADY_EXISTS) throw std::runtime_error("no temp dir");
        }
        path_ = platform::win::narrow(dir_.wstring());
        platform::change_directory(path_);
    }
    ~WindowsTemp() {
        platform::change_directory(old_cwd_.empty() ? "C:\\" : old_cwd_);
        remove_tree(L"\\\\?\\" + dir_.wstring());
    }
    WindowsTemp(const WindowsTemp&) = delete;
    WindowsTemp& operator=(const WindowsTemp&) = delete;

    // The directory, full, in UTF-8 as the program holds paths.
    const std::string& path() const { return path_; }
    const std::filesystem::path& dir() const { return dir_; }
    // `name` (UTF-8, "\\" between its parts) in the directory.
    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }
    // The system's long form of `name` in the directory, for calls beyond MAX_PATH.
    std::wstring system(const std::string& name) const {
        return L"\\\\?\\" + dir_.wstring() + L"\\" + platform::win::wide(name);
    }

    void write(const std::string& name, const std::string& bytes) const {
        HANDLE h = CreateFileW(system(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write " + name);
        DWORD n = 0;
        WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
        CloseHandle(h);
    }
    std::string read(const std::string& name) const {
        HANDLE h = CreateFileW(system(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                               OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE) return "";
        std::string out;
        char buf[4096];
        DWORD n = 0;
        while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n > 0) out.append(buf, n);
        CloseHandle(h);
        return out;
    }
    // Makes `name` and every directory above it in the test's directory.
    void mkdir(const std::string& name) const {
        for (size_t at = 0; at != std::string::npos;) {
            at = name.find('\\', at + 1);
            CreateDirectoryW(system(name.substr(0, at)).c_str(), nullptr);
        }
    }
    bool exists(const std::string& name) const {
        return GetFileAttributesW(system(name).c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    DWORD attributes(const std::string& name) const {
        return GetFileAttributesW(system(name).c_str());
    }
    void set_attributes(const std::string& name, DWORD attr) const {
        SetFileAttributesW(system(name).c_str(), attr);
    }

private:
    static void remove_tree(const std::wstring& dir) {
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((dir + L"\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                std::wstring name = found.cFileName;
                if (name == L"." || name == L"..") continue;
                std::wstring path = dir + L"\\" + name;
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    remove_tree(path);
                else
                    DeleteFileW(path.c_str());
            } while (FindNextFileW(search, &found));
            FindClose(search);
        }
        RemoveDirectoryW(dir.c_str());
    }

    std::filesystem::path dir_;
    std::string path_;
    std::string old_cwd_;
};
